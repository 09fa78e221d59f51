#include "cli/draw_request.h"

#include "cli/access_flags.h"
#include "cli/draw_session.h"
#include "cli/math_files.h"

#include "core/media/formula_painter.h"
#include "core/media/sheet_heading.h"
#include "core/media/unsaved_messages.h"
#include "core/sound/graph_sound.h"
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

// The plots of one panel on a fresh canvas and plot state; nullptr when one refuses.
std::unique_ptr<Canvas> drawPanel(const std::vector<PlotRequest>& plots, int size,
                                  QTextStream& err, const QString& where)
{
    auto canvas = std::make_unique<Canvas>(QSize(size, size));
    PlotState state;
    WorkBudget budget(DocumentWorkLimit);
    for (const PlotRequest& plot : plots) {
        ErrorSink messages(err, where, plot.kind->command);
        const Press press = pressOf(plot);
        const bool drawn = runPress(press, PlotContext{state, *canvas, messages, press.options, &budget});
        if (budget.exhausted()) {
            refuseTooMuchWork(err, where);
            return nullptr;
        }
        if (!drawn)
            return nullptr;
    }
    return canvas;
}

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
// frame with the same units both ways keeps them. nullptr when a plot refuses.
std::unique_ptr<Canvas> drawSheetPanel(const std::vector<PlotRequest>& plots,
                                       const std::optional<WorldFrame>& view, int size,
                                       QTextStream& err, const QString& where)
{
    auto canvas = std::make_unique<Canvas>(QSize(size, size));
    PlotState state;
    DocumentView document(*canvas, state, runPress);
    WorkBudget budget(DocumentWorkLimit);
    document.setBudget(&budget);
    const auto tooMuch = [&] {
        refuseTooMuchWork(err, where);
        return nullptr;
    };
    for (const PlotRequest& plot : plots) {
        const Press press = pressOf(plot);
        ErrorSink messages(err, where, plot.kind->command);
        const bool drawn = document.press(press, messages);
        if (budget.exhausted())
            return tooMuch();
        if (!drawn)
            return nullptr;
    }
    if (view)
        return document.setViewFrame(view) ? std::move(canvas) : tooMuch();
    const std::optional<WorldFrame> fitted =
        fittedFrame(document.document(), runPress, canvas->Image().size(), &budget);
    if (budget.exhausted())
        return tooMuch();
    if (fitted && !document.setViewFrame(sameUnits(canvas->view()) ? squared(*fitted) : *fitted))
        return tooMuch();
    return canvas;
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
    if (request.asDocument())
        return drawDocument(request, err, where, flush);
    std::vector<std::unique_ptr<Canvas>> canvases;
    for (const std::vector<PlotRequest>& panel : request.panels) {
        if (request.sheet)
            break; // a sheet draws each of its panels as it writes them, one at a time
        canvases.push_back(drawPanel(panel, request.size, err, where));
        if (!canvases.back())
            return Refused;
    }
    if (!request.sheet) {
        if (!writeMathFiles(request, *canvases.front(), err, where))
            return Refused;
        if (request.output.isEmpty())
            return Written;
    }
    QString reason;
    bool written = false;
    if (request.sheet) {
        warnOfMissingText(err, where);
        const SheetPanels panels{request.panels.size(), [&](std::size_t i) {
                                     return drawSheetPanel(request.panels[i], request.views[i],
                                                           request.size, err, where);
                                 }};
        SheetFault fault = SheetFault::NotWritten;
        const SheetOptions options = sheetOptionsOf(request);
        written = ExportSheet(panels, *request.sheet, *request.layout, request.output, &reason, &fault,
                              options);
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
    } else if (writesAccessible(request)) {
        written = writeAccessible(request, *canvases.front(), &reason);
    } else if (isSoundFile(request.output)) {
        QString note;
        const bool sounded = ExportSound(*canvases.front(), request.output, &reason, request.sound, &note);
        if (!sounded || !note.isEmpty())
            err << where << QDir::toNativeSeparators(request.output) << ": " << (sounded ? note : reason) << '\n';
        return sounded ? Written : Refused;
    } else {
        written = ExportPicture(*canvases.front(), request.output, &reason, flush);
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
