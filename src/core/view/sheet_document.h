#pragma once

#include "core/media/sheet.h"
#include "core/plot/canvas.h"
#include "core/view/press_document.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quillon {

// One panel of a sheet as its presses: run from the program's start (an empty press is
// 清屏), shown in its own frame when it has one, else in the frame that fits its plots.
struct SheetPanelPresses {
    std::vector<std::optional<Press>> presses;
    std::optional<WorldFrame> view;
    QString note{}; // a line under the panel's caption, such as a transformation step's
};

// A whole sheet as a teacher sets it, from the command line or the window's 作业 dialog:
// the panels, the grid and the paper, what the sheet adds to the panels, and the reference
// curve drawn on every panel. A sheet session keeps exactly this.
struct SheetDocument {
    std::vector<SheetPanelPresses> panels;
    SheetGrid grid;
    QString page = QStringLiteral("a4");
    SheetOptions options;            // as drawn: the marks, headings, answers and choices
    std::optional<Press> reference;  // a thin grey curve on every panel
    int canvasSize = PictureInteriorPixels; // each panel's canvas, in pixels
};

// The options a sheet has unless told otherwise: numbered panels with ticks, a grid and
// the curves told apart (plain: none of them).
SheetOptions handoutOptions(bool plain);

// Where the messages of a sheet's presses go: a plot's refusal with its press, the
// refusal of a panel whose work is more than a document may take, and how a press read
// the fields it could not read as written (said the first time its panel is drawn).
struct SheetVoice {
    std::function<void(const Press& press, const QString& message)> refused;
    std::function<void()> tooMuchWork;
    std::function<void(const Press& press, const QStringList& readings)> readings = {};
};

// Why the sheet cannot be laid out (no panel, an unknown paper, panels too small for
// it), as a sentence for the teacher; nothing when it can.
std::optional<QString> sheetLayoutProblem(const SheetDocument& sheet);

// Writes the sheet as a PDF or PNG (ExportSheet), every panel and the reference drawn
// through the runner; a refused press says so through voice and sets fault to
// PanelRefused, reason empty.
bool writeSheet(const SheetDocument& sheet, const PressRunner& runner, const QString& path,
                QString* reason, SheetFault* fault, const SheetVoice& voice);

// The sheet's pages as images at that resolution (sheetPageImages), for a preview.
std::optional<std::vector<QImage>> sheetPreview(const SheetDocument& sheet, const PressRunner& runner,
                                                qreal resolution, QString* reason, SheetFault* fault,
                                                const SheetVoice& voice);

} // namespace quillon
