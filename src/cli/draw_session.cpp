#include "cli/draw_session.h"

#include "catalog/plot_catalog.h"
#include "cli/access_flags.h"
#include "cli/draw_request.h"
#include "cli/math_files.h"
#include "core/sound/graph_sound.h"
#include "core/sound/sound_option_names.h"
#include "core/plot/messages.h"
#include "core/media/tikz_export.h"
#include "core/view/document_view.h"
#include "core/view/replay_drawing.h"
#include "core/view/session_file.h"
#include "core/view/view_option_names.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

namespace quillon::cli {
namespace {

// The messages of one source of presses, after where they came from.
class Said : public MessageSink {
public:
    Said(QTextStream& err, QString where) : err_(err), where_(std::move(where)) {}
    void showMessage(const QString& text) override { err_ << where_ << ": " << text << '\n'; }

private:
    QTextStream& err_;
    QString where_;
};

bool isSession(const QString& path)
{
    return path.endsWith(QLatin1String(".quillon"), Qt::CaseInsensitive);
}

bool write(const Request& request, const DocumentView& document, const Canvas& canvas,
           const ViewOptions& marks, const SoundOptions& sound, QString* reason, Flush flush)
{
    if (isSession(request.output))
        return SaveSession(sessionOf(document.document(), document.viewFrame(), marks, sound),
                           request.output, reason);
    if (writesAccessible(request))
        return writeAccessible(request, canvas, reason);
    if (isSoundFile(request.output))
        return ExportSound(canvas, request.output, reason, sound);
    if (isTikzFile(request.output))
        return ExportTikz(canvas, marks, request.output, reason);
    Drawing drawing = replayDrawing(document, canvas, marks, markedPicture(canvas, marks));
    const std::optional<PictureFormat> format = pictureFormatOf(request.output);
    const bool raster = format == PictureFormat::Png || format == PictureFormat::Bmp;
    if (request.lineWidth) // the vectors' pixels are a 96-dpi screen's
        drawing.lineWidth = raster ? *request.lineWidth : *request.lineWidth * 96 / 72;
    if (request.scale > 1 || (raster && request.lineWidth))
        drawing.image = scaledImage(drawing, request.scale);
    return ExportPicture(drawing, request.output, reason, flush);
}

} // namespace

Press pressOf(const PlotRequest& plot)
{
    return {QLatin1String(plot.kind->window), plot.input.texts, plot.input.option, plot.options};
}

int drawDocument(const Request& request, QTextStream& err, const QString& where, Flush flush)
{
    Canvas canvas(QSize(request.size, request.size));
    PlotState state;
    DocumentView document(canvas, state, runPress);
    ViewOptions marks = request.marks;
    SoundOptions sound = request.sound;
    std::optional<WorldFrame> view = request.view();
    if (request.open) {
        QString problem;
        const std::optional<Session> session = LoadSession(*request.open, pressProblem, &problem);
        if (!session) {
            err << where << QDir::toNativeSeparators(*request.open) << ": " << problem << '\n';
            return Refused;
        }
        // A refused press of the session says so and draws nothing, as in the window.
        Said said(err, where + QDir::toNativeSeparators(*request.open));
        document.open(session->presses, session->view, said);
        for (const ViewOptionName& mark : ViewOptionNames)
            marks.*mark.member = marks.*mark.member || session->options.*mark.member;
        // The sound flags add to the session's, and --sound-speed is over its pace.
        for (const SoundOptionName& option : SoundOptionNames)
            sound.*option.member = sound.*option.member || session->sound.*option.member;
        if (!request.speedAsked)
            sound.secondsAcross = session->sound.secondsAcross;
        if (!view && !request.fit)
            view = session->view;
    }
    // Text needs fonts, which only a GUI application brings.
    if ((marks.ticks || marks.distinct || marks.keyPoints) &&
        !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << where << "--ticks, --distinct and --key-points are not available here (in a --batch)\n";
        return Refused;
    }
    for (const PlotRequest& plot : request.panels.front()) {
        const Press press = pressOf(plot);
        Said said(err, where + QLatin1String(plot.kind->command));
        if (!document.press(press, said))
            return Refused;
    }
    if (request.fit)
        document.fit();
    else if (view)
        document.setViewFrame(view);
    if (!writeMathFiles(request, canvas, err, where))
        return Refused;
    if (request.output.isEmpty())
        return Written;
    QString reason;
    if (!write(request, document, canvas, marks, sound, &reason, flush)) {
        err << where << QString::fromUtf8(messages::SaveFailed) << '\n'
            << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
        return Refused;
    }
    return Written;
}

} // namespace quillon::cli
