/*
 * Turns the --vary and --fps words of a command line into frames. The flag handlers only collect:
 * addVary keeps the raw text, setFps a checked number. Once every word is read, checkVary expands
 * each text through valuesOf and combines the lists into frames, one map of field texts per
 * picture. Without a sheet they go to request.frames after checkFrameOutput has accepted the
 * output; with one, each becomes a panel. isNumberedName and numberedName handle file names that
 * carry a number.
 */
#include "cli/vary_flags.h"

#include "cli/access_flags.h"
#include "cli/draw_session.h"
#include "cli/request_words.h"
#include "core/media/gif_export.h"
#include "core/media/picture_export.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace quillon::cli {
namespace {

std::optional<QString> addVary(Request& request, const QString& value)
{
    // Kept as written, since the plot it applies to is the last one given and may still follow on
    // the command line.
    request.varies << value;
    return std::nullopt;
}

std::optional<QString> setFps(Request& request, const QString& value)
{
    bool ok = false;
    const int fps = value.toInt(&ok);
    if (!ok || fps < 1 || fps > MaxGifFps)
        return QStringLiteral("--fps takes a whole number of frames a second from 1 to %1, not '%2'")
            .arg(MaxGifFps)
            .arg(value);
    request.fps = fps;
    return std::nullopt;
}

constexpr RequestFlag VaryFlags[] = {
    {"vary", true, &addVary},
    {"fps", true, &setFps},
};

// The number in a numbered name: %d or %0Nd.
QRegularExpression numberPattern()
{
    return QRegularExpression(QStringLiteral("%(0[1-9])?d"));
}

// One field's values, from FROM to TO by STEP, as the frames' texts.
struct FieldValues {
    QString field;
    QStringList texts;
};

// A value as a field's text: to 15 digits, so the sums of steps read as they were meant
// (0.1 × 3 is 0.3).
QString fieldText(double value)
{
    return QString::number(value, 'g', 15);
}

// Reads one --vary into values; a usage error's message when it cannot be.
std::optional<QString> valuesOf(const QString& vary, const PlotRequest& last, FieldValues* values)
{
    const PlotKind& plot = *last.kind;
    parsing::FieldSteps read;
    if (std::optional<QString> problem =
            parsing::readFieldSteps("--vary", vary, plot, parametersOf(pressOf(last)), &read))
        return problem;
    const QString& field = read.field;
    const QStringList& parts = read.written;
    const double from = read.from, to = read.to, step = read.step;
    // Refused ahead of the division below, which a zero step would turn into infinity or NaN.
    if (step == 0)
        return QStringLiteral("--vary %1: the step is 0").arg(vary);
    // The sign tells the direction: 5:1:-2 gives 2 and passes, 5:1:2 gives -2 and is refused.
    // Equal ends give 0, hence one frame.
    const double steps = (to - from) / step;
    if (steps < 0)
        return QStringLiteral("--vary %1: the step %2 does not lead from %3 to %4")
            .arg(vary, parts[2], parts[0], parts[1]);
    // A value within a billionth of a step of TO is TO, so 0:1:0.1 ends at 1.
    const double count = std::floor(steps + 1e-9) + 1;
    // Tested while count is still a double: a huge one would not fit the int that the loop casts
    // it to.
    if (count > MaxFrames)
        return QStringLiteral("--vary %1 makes %2 frames; at most %3").arg(vary).arg(count).arg(MaxFrames);
    values->field = field;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        double value = from + i * step;
        // -0.3:0.3:0.1 reaches about 5.6e-17 at its fourth value, which 15 digits would print as
        // such; it becomes 0.
        if (std::abs(value) < std::abs(step) * 1e-9)
            value = 0;
        values->texts << fieldText(i == count - 1 && std::abs(value - to) < std::abs(step) * 1e-9 ? to : value);
    }
    return std::nullopt;
}

// Where the frames may go, unless on a sheet.
std::optional<QString> checkFrameOutput(const Request& request)
{
    if (request.points || request.table || writesAccessible(request) || request.soundAsked ||
        request.writesSession())
        return QStringLiteral("--vary makes pictures: -o FILE.gif, -o NAME-%03d.png or a --sheet");
    const bool gif = QFileInfo(request.output).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    if (request.fps && !gif)
        return QStringLiteral("--fps is the speed of a GIF: -o FILE.gif");
    if (gif || (isNumberedName(request.output) && pictureFormatOf(request.output)))
        return std::nullopt;
    return QStringLiteral("--vary makes a GIF (-o FILE.gif), numbered pictures (-o NAME-%03d.png) "
                          "or a --sheet, not '%1'")
        .arg(request.output);
}

} // namespace

const RequestFlag* findVaryFlag(const QString& word)
{
    return findFlag(VaryFlags, word);
}

std::optional<QString> checkVary(Request& request)
{
    if (request.varies.isEmpty()) {
        if (request.fps)
            return QStringLiteral("--fps is the speed of the frames of --vary");
        if (QFileInfo(request.output).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("a GIF holds the frames of --vary FIELD=FROM:TO:STEP: give one");
        return std::nullopt;
    }
    if (request.panels.back().empty())
        return QStringLiteral("--vary changes a field of the last plot: give a plot");
    const PlotRequest& last = request.panels.back().back();
    // Starts as one frame with nothing varied, so the first --vary multiplies 1 by its count.
    // valuesOf gives at least one text when it succeeds, so front() below stays valid.
    std::vector<std::map<QString, QString>> frames{{}};
    for (const QString& vary : request.varies) {
        FieldValues values;
        if (const std::optional<QString> problem = valuesOf(vary, last, &values))
            return problem;
        // The first frame speaks for all: each round gives every frame the same fields.
        if (frames.front().count(values.field))
            return QStringLiteral("--vary %1: %2 is varied twice").arg(vary, values.field);
        // Each at most MaxFrames: the product is far from overflowing.
        const qsizetype total = static_cast<qsizetype>(frames.size()) * values.texts.size();
        if (total > MaxFrames)
            return QStringLiteral("the --vary ranges make %1 frames together; at most %2").arg(total).arg(MaxFrames);
        // The earlier fields change slowest: a=1:2:1 then b=0:1:1 gives (1,0), (1,1), (2,0),
        // (2,1).
        std::vector<std::map<QString, QString>> more;
        for (const std::map<QString, QString>& frame : frames) {
            for (const QString& text : values.texts) {
                more.push_back(frame);
                more.back()[values.field] = text;
            }
        }
        frames = std::move(more);
    }
    if (!request.sheet) {
        if (const std::optional<QString> problem = checkFrameOutput(request))
            return problem;
        request.frames = std::move(frames);
        return std::nullopt;
    }
    if (request.fps)
        return QStringLiteral("--fps is the speed of a GIF: -o FILE.gif");
    // One panel a frame, in the last panel's place.
    const std::vector<PlotRequest> panel = request.panels.back();
    const std::optional<WorldFrame> view = request.views.back();
    // last refers into the panel dropped here and must not be read after this; the copies above
    // replace it. Panels and views are shortened and refilled together so that their indexes keep
    // matching.
    request.panels.pop_back();
    request.views.pop_back();
    for (const std::map<QString, QString>& frame : frames) {
        request.panels.push_back(panel);
        // Only the panel's last plot takes the frame's texts; the plots before it repeat unchanged
        // in every panel.
        for (const auto& [field, text] : frame)
            request.panels.back().back().input.texts[field] = text;
        request.views.push_back(view);
    }
    return std::nullopt;
}

bool isNumberedName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Exactly one percent sign, because numberedName fills a single place: a%d-%d.png is refused.
    // Only the file name is looked at, so one in the folder does not count.
    return name.count(QLatin1Char('%')) == 1 && numberPattern().match(name).hasMatch();
}

// Expects a path that isNumberedName accepts, as the match is used untested.
QString numberedName(const QString& path, int number)
{
    const QFileInfo file(path);
    QString name = file.fileName();
    const QRegularExpressionMatch match = numberPattern().match(name);
    // %03d captures 03, which gives width 3, so 7 becomes 007 and 1000 stays 1000; %d captures
    // nothing and pads nothing.
    const int width = match.captured(1).isEmpty() ? 0 : match.captured(1).mid(1).toInt();
    name.replace(match.capturedStart(), match.capturedLength(),
                 QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')));
    const QString folder = path.left(path.size() - file.fileName().size());
    return folder + name;
}

} // namespace quillon::cli
