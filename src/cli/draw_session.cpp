#include "cli/draw_session.h"

#include "catalog/plot_catalog.h"
#include "cli/access_flags.h"
#include "cli/derivative_flags.h"
#include "cli/draw_request.h"
#include "cli/math_files.h"
#include "core/sound/graph_sound.h"
#include "core/sound/sound_option_names.h"
#include "core/plot/derivative_press.h"
#include "core/plot/frame_limits.h"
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

// %1 is the limit, in ten thousands of points.
constexpr const char* TooMuchWork = "计算量过大！要计算的点超过 %1 万个，请减少图形或简化公式。";

// The messages of one source of presses, after where they came from.
class Said : public MessageSink {
public:
    Said(QTextStream& err, QString where) : err_(err), where_(std::move(where)) {}
    void showMessage(const QString& text) override { err_ << where_ << ": " << text << '\n'; }

private:
    QTextStream& err_;
    QString where_;
};

} // namespace

Drawing documentPicture(const Request& request, const DocumentView& document, const Canvas& canvas,
                        const ViewOptions& marks, bool raster)
{
    Drawing drawing = replayDrawing(document, canvas, marks, replayedPicture(document, canvas, marks));
    if (request.lineWidth) // the vectors' pixels are a 96-dpi screen's
        drawing.lineWidth = raster ? *request.lineWidth : *request.lineWidth * 96 / 72;
    if (request.scale > 1 || (raster && request.lineWidth))
        drawing.image = scaledImage(drawing, request.scale);
    return drawing;
}

namespace {

// The sliders a written session keeps: the opened session's, then those of --slider on
// the last of the document's steps.
std::vector<SliderSetting> keptSliders(const Request& request, std::size_t steps)
{
    std::vector<SliderSetting> kept;
    QString problem;
    if (request.open) {
        if (const std::optional<Session> opened = LoadSession(*request.open, pressProblem, &problem))
            kept = opened->sliders;
    }
    for (SliderSetting slider : request.keptSliders) {
        slider.step = steps - 1;
        kept.push_back(slider);
    }
    return kept;
}

// note: what the written file leaves out, said beside it; empty when nothing.
bool write(const Request& request, const DocumentView& document, const Canvas& canvas,
           const ViewOptions& marks, const SoundOptions& sound, QString* reason, QString* note,
           Flush flush)
{
    if (request.writesSession()) {
        Session session = sessionOf(document.document(), document.viewFrame(), marks, sound);
        session.sliders = keptSliders(request, document.document().size());
        return SaveSession(session, request.output, reason);
    }
    // The braille view reads the replay, the tactile page every stroke.
    if (writesAccessible(request))
        return writeAccessible(request, request.braille ? *replayedCanvas(document, canvas)
                                                        : EveryStroke(document, canvas).canvas(),
                               marks, reason);
    if (isSoundFile(request.output))
        return ExportSound(EveryStroke(document, canvas).canvas(), request.output, reason, sound, note);
    if (isTikzFile(request.output))
        return ExportTikz(EveryStroke(document, canvas).canvas(), marks, request.output, reason);
    const std::optional<PictureFormat> format = pictureFormatOf(request.output);
    const bool raster = format == PictureFormat::Png || format == PictureFormat::Bmp;
    return ExportPicture(documentPicture(request, document, canvas, marks, raster), request.output, reason, flush);
}

} // namespace

namespace {

void warnOf(QTextStream& err, const QString& where, const char* command, const QStringList& readings)
{
    for (const QString& reading : readings)
        err << where << command << ": warning: " << reading << '\n';
}

// Each press of an opened session says how it read its fields, as it would have pressed
// on its own.
void warnOfSessionReadings(QTextStream& err, const QString& where, const PressDocument& document)
{
    for (std::size_t i = 0; i < document.size(); ++i) {
        const DocumentEntry& entry = document.entry(i);
        if (const PlotKind* kind = entry.press ? findPlot(entry.press->plot) : nullptr)
            warnOf(err, where, kind->command, entry.readings);
    }
}

} // namespace

void warnOfReadings(QTextStream& err, const QString& where, const PlotRequest& plot, const Canvas& canvas)
{
    if (!canvas.graphs().empty())
        warnOf(err, where, plot.kind->command, canvas.graphs().back().description.readings);
}

int refuseTooMuchWork(QTextStream& err, const QString& where)
{
    err << where
        << QString::fromUtf8(TooMuchWork).arg(DocumentWorkLimit / 10'000) << '\n';
    return Refused;
}

Press pressOf(const PlotRequest& plot)
{
    return {QLatin1String(plot.kind->window), plot.input.texts, plot.input.option, plot.options};
}

int drawDocument(const Request& request, QTextStream& err, const QString& where, Flush flush)
{
    return drawDocument(request, err, where,
                        [&request, flush](const DocumentView& document, const Canvas& canvas, const ViewOptions& marks,
                                          const SoundOptions& sound, QString* reason, QString* note) {
                            return write(request, document, canvas, marks, sound, reason, note, flush);
                        });
}

int drawDocument(const Request& request, QTextStream& err, const QString& where, const DocumentWriter& writer)
{
    Canvas canvas(QSize(request.size, request.size));
    PlotState state;
    DocumentView document(canvas, state, runPress);
    // The presses and every replay of the document spend from one budget; what is
    // written replays the last one again.
    WorkBudget budget(DocumentWorkLimit);
    document.setBudget(&budget);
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
        if (!document.open(session->presses, session->view, said))
            return refuseTooMuchWork(err, where + QDir::toNativeSeparators(*request.open) + QLatin1String(": "));
        warnOfSessionReadings(err, where, document.document());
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
    // Text needs fonts, which only a GUI application brings; the grid is spaced as the
    // ticks' numbers are.
    if (marks.anyMark() && !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << where << "--ticks, --grid, --distinct and --key-points are not available here (in a --batch)\n";
        return Refused;
    }
    if ((marks.ticks || marks.distinct || marks.keyPoints) && pictureFormatOf(request.output))
        warnOfMissingText(err, where);
    for (const PlotRequest& plot : request.panels.front()) {
        Said said(err, where + QLatin1String(plot.kind->command));
        for (const Press& press : pressesOf(plot)) {
            const bool drawn = document.press(press, said);
            if (budget.exhausted())
                return refuseTooMuchWork(err, where);
            if (!drawn)
                return Refused;
            if (press.plot != QLatin1String(DerivativePlot))
                warnOfReadings(err, where, plot, canvas);
        }
    }
    // Past what can be shown the fit takes the nearest frame that can be, and says so.
    if (request.fit) {
        if (!document.fit() && !budget.stopped())
            err << where << "--fit: " << QString::fromUtf8(messages::FitBeyondLimits) << '\n';
    } else if (view) {
        document.setViewFrame(view);
    }
    if (budget.stopped())
        return refuseTooMuchWork(err, where);
    if ((request.points || request.table || request.monotonicity) && !writeMathFiles(request, *replayedCanvas(document, canvas), err, where))
        return Refused;
    if (request.output.isEmpty())
        return Written;
    QString reason;
    QString note;
    if (!writer(document, canvas, marks, sound, &reason, &note)) {
        // A sound that cannot be made says why itself: it is no picture.
        if (isSoundFile(request.output)) {
            err << where << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
            return Refused;
        }
        reportNotSaved(err, where, request, reason);
        return Refused;
    }
    if (!note.isEmpty())
        err << where << QDir::toNativeSeparators(request.output) << ": " << note << '\n';
    return Written;
}

} // namespace quillon::cli
