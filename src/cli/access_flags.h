#pragma once

#include "cli/request_flag.h"

#include <QString>

#include <optional>

class QTextStream;

namespace quillon::cli {

// The flags of tactile graphics, braille and sound (--tactile, --braille, --cells,
// --speak, --sound-speed, --sound-reference, --sound-steps).
const RequestFlag* findAccessFlag(const QString& word);

// The checks of those flags once every word is read: what they apply to; the tactile
// graph's page is looked up into request.layout. A usage error's message, or nothing.
std::optional<QString> checkAccess(Request& request);

// Whether the request writes a tactile graph or the braille view rather than a picture.
inline bool writesAccessible(const Request& request)
{
    return request.tactile || request.braille;
}

// Writes the tactile graph or the braille view of the canvas with the view's marks (its
// key points).
bool writeAccessible(const Request& request, const Canvas& canvas, const ViewOptions& marks,
                     QString* reason);

// Their part of --help.
void printAccessHelp(QTextStream& out);

} // namespace quillon::cli
