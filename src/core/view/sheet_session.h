#pragma once

#include "core/view/session_file.h"
#include "core/view/sheet_document.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillon {

inline constexpr int SheetSessionVersion = 1;

// A sheet as a .quillon file keeps it (JSON with a format of its own beside the window's
// sessions): every panel's presses and frame, the grid, the paper and every choice, so
// that opening it makes the same sheet.
QByteArray sheetSessionJson(const SheetDocument& sheet);
// The sheet in the text, or nothing with the reason in a sentence of the program's
// messages when it is not a valid sheet session of this version.
std::optional<SheetDocument> readSheetSession(const QByteArray& json, const PressCheck& check,
                                              QString* problem);

// Whether the text is a sheet session rather than the window's session (its format says
// so), whatever else it holds.
bool isSheetSession(const QByteArray& json);

// Writes and reads a sheet session file through saveFile and the checks of session files;
// on failure false or nothing, with the reason set.
bool SaveSheetSession(const SheetDocument& sheet, const QString& path, QString* reason);
std::optional<SheetDocument> LoadSheetSession(const QString& path, const PressCheck& check,
                                              QString* problem);
// Whether the file at path is a sheet session: false for anything else, or what cannot be
// read (whose problem its reader then tells).
bool IsSheetSessionFile(const QString& path);

} // namespace quillon
