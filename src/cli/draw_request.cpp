#include "cli/draw_request.h"

#include "cli/draw_session.h"

#include "core/media/formula_painter.h"
#include "core/media/sheet_heading.h"
#include "core/media/unsaved_messages.h"
#include "core/plot/messages.h"
#include "core/plot/plot_state.h"
#include "core/view/document_view.h"
#include "core/view/view_option_names.h"

#include <QDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quillon::cli {
namespace {

// A refused plot's message, on standard error after where it came from and the command
// that refused.
class ErrorSink : public MessageSink {
public:
    ErrorSink(QTextStream& err, const QString& where, const char* command)
        : err_(err), where_(where), command_(command)
    {
    }
    void showMessage(const QString& text) override
    {
        err_ << where_ << command_ << ": " << text << '\n';
    }

private:
    QTextStream& err_;
    const QString& where_;
    const char* command_;
};

// The frame widened across its narrower side, about its centre, so that both axes have the
// same units on a square panel.
WorldFrame squared(const WorldFrame& frame)
{
    const double width = frame.right - frame.left, height = frame.top - frame.bottom;
    const double side = std::max(std::abs(width), std::abs(height));
    const double cx = (frame.left + frame.right) / 2, cy = (frame.bottom + frame.top) / 2;
    const double sx = std::copysign(side / 2, width), sy = std::copysign(side / 2, height);
    return {cx - sx, cx + sx, cy - sy, cy + sy};
}

bool sameUnits(const WorldFrame& frame)
{
    const double width = std::abs(frame.right - frame.left);
    const double height = std::abs(frame.top - frame.bottom);
    return std::abs(width - height) <= 1e-9 * std::max(width, height);
}

// A sheet's panel as the window's document shows it: the plots run as presses, then
// redrawn in the frame given for the panel, else in the one that fits their stated ranges,
// so that no curve stops short of what its caption says; a circle stays round, for a
// frame with the same units both ways keeps them. Its vectors are the document's replay.
// No canvas when a plot refuses. A panel is drawn each time it is painted; its warnings
// are said the first time only.
PanelDrawing drawSheetPanel(const std::vector<PlotRequest>& plots,
                            const std::optional<WorldFrame>& view, int size, QTextStream& err,
                            const QString& where, bool warn)
{
    auto canvas = std::make_unique<Canvas>(QSize(size, size));
    PlotState state;
    DocumentView document(*canvas, state, runPress);
    WorkBudget budget(DocumentWorkLimit);
    document.setBudget(&budget);
    const auto tooMuch = [&] {
        refuseTooMuchWork(err, where);
        return PanelDrawing{};
    };
    for (const PlotRequest& plot : plots) {
        const Press press = pressOf(plot);
        ErrorSink messages(err, where, plot.kind->command);
        const bool drawn = document.press(press, messages);
        if (budget.exhausted())
            return tooMuch();
        if (!drawn)
            return {};
        if (warn)
            warnOfReadings(err, where, plot, *canvas);
    }
    if (view) {
        if (!document.setViewFrame(view))
            return tooMuch();
    } else {
        const std::optional<WorldFrame> fitted =
            fittedFrame(document.document(), runPress, canvas->Image().size(), &budget);
        if (budget.exhausted())
            return tooMuch();
        if (fitted && !document.setViewFrame(sameUnits(canvas->view()) ? squared(*fitted) : *fitted))
            return tooMuch();
    }
    // The replay keeps its own copy of the presses and the frame: the view goes with this call.
    return {std::move(canvas), [presses = document.document(), frame = document.viewFrame()](Canvas& again) {
                SilentSink silent;
                PlotState fresh;
                again.setViewFrame(frame);
                presses.replay(runPress, again, fresh, silent);
            }};
}

// The sheet's options as the request gives them: the view options on unless --plain.
SheetOptions sheetOptionsOf(const Request& request)
{
    SheetOptions options = request.sheetOptions;
    options.numbered = true;
    options.linePoints = request.lineWidth.value_or(0);
    options.marks = request.marks;
    if (!request.plain) {
        for (const ViewOptionName& mark : ViewOptionNames)
            options.marks.*mark.member = true;
    }
    return options;
}

} // namespace

void warnOfMissingText(QTextStream& err, const QString& where)
{
    switch (missingText()) {
    case MissingText::All:
        err << where << "warning: no fonts found; the picture's text will be missing\n";
        break;
    case MissingText::Chinese:
        err << where << "warning: no Chinese font found; the picture's Chinese text will be missing\n";
        break;
    case MissingText::None:
        break;
    }
}

// Draws the request and writes its file; where begins every message.
int draw(const Request& request, QTextStream& err, const QString& where, Flush flush)
{
    // Every single picture, sound or page is the replay of its document, options or not.
    if (!request.sheet)
        return drawDocument(request, err, where, flush);
    warnOfMissingText(err, where);
    std::vector<bool> warned(request.panels.size(), false);
    const SheetPanels panels{request.panels.size(), [&](std::size_t i) {
                                 const bool warn = !warned[i];
                                 warned[i] = true;
                                 return drawSheetPanel(request.panels[i], request.views[i],
                                                       request.size, err, where, warn);
                             }};
    QString reason;
    SheetFault fault = SheetFault::NotWritten;
    const SheetOptions options = sheetOptionsOf(request);
    const bool written = ExportSheet(panels, *request.sheet, *request.layout, request.output,
                                     &reason, &fault, options);
    // Written all the same, with the title as far as it goes.
    if (written) {
        if (const std::optional<QString> cut = sheetTitleCut(options, *request.layout))
            err << where << *cut << '\n';
    }
    if (!written && fault == SheetFault::PanelRefused)
        return Refused;
    if (!written && fault == SheetFault::PanelTooSmall) {
        err << where << reason << '\n';
        return BadUsage;
    }
    if (!written) {
        reportNotSaved(err, where, request, reason);
        return Refused;
    }
    return Written;
}

void reportNotSaved(QTextStream& err, const QString& where, const Request& request,
                    const QString& reason)
{
    const char* what = request.writesSession() ? messages::SessionNotSaved
                       : request.braille        ? messages::BrailleNotSaved
                                                : messages::SaveFailed;
    err << where << QString::fromUtf8(what) << '\n'
        << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
}


} // namespace quillon::cli
