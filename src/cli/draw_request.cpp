#include "cli/draw_request.h"

#include "cli/access_flags.h"
#include "cli/draw_session.h"
#include "cli/math_files.h"

#include "core/graph_sound.h"
#include "core/messages.h"
#include "core/plot_state.h"

#include <QDir>
#include <QTextStream>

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
    for (const PlotRequest& plot : plots) {
        ErrorSink messages(err, where, plot.kind->command);
        if (!plot.kind->plot(plot.input, PlotContext{state, *canvas, messages, plot.options}))
            return nullptr;
    }
    return canvas;
}


} // namespace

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
        const SheetPanels panels{request.panels.size(), [&](std::size_t i) {
                                     return drawPanel(request.panels[i], request.size, err, where);
                                 }};
        SheetFault fault = SheetFault::NotWritten;
        written = ExportSheet(panels, *request.sheet, *request.layout, request.output, &reason, &fault);
        if (!written && fault == SheetFault::PanelRefused)
            return Refused;
        if (!written && fault == SheetFault::PanelTooSmall) {
            err << where << reason << '\n';
            return BadUsage;
        }
    } else if (writesAccessible(request)) {
        written = writeAccessible(request, *canvases.front(), &reason);
    } else if (isSoundFile(request.output)) {
        if (ExportSound(*canvases.front(), request.output, &reason, request.sound))
            return Written;
        err << where << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
        return Refused;
    } else {
        written = ExportPicture(*canvases.front(), request.output, &reason, flush);
    }
    if (!written) {
        err << where << QString::fromUtf8(messages::SaveFailed) << '\n'
            << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
        return Refused;
    }
    return Written;
}


} // namespace quillon::cli
