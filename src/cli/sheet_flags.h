#pragma once

#include "cli/request_flag.h"
#include "core/view/sheet_document.h"

#include <QString>

#include <optional>

class QTextStream;

namespace quillon::cli {

// A teacher's choices for a sheet (--radians, --facts, --reference PLOT) and the ticks'
// steps (--x-step STEP, --y-step STEP), which a single picture with --ticks or --grid
// takes too.
const RequestFlag* findSheetFlag(const QString& word);

// The checks of those flags once every word is read: what they apply to. A usage error's
// message, or nothing.
std::optional<QString> checkSheetFlags(const Request& request);

// The sheet the request asks for, as the window's 作业 dialog would set it.
SheetDocument sheetDocumentOf(const Request& request);

// Where a sheet's messages go: a refused plot after where and its command, too much work
// as a document's.
SheetVoice sheetVoice(QTextStream& err, const QString& where);

} // namespace quillon::cli
