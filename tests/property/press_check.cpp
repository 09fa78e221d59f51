/*
 * Runs one press of a plot and reports the first rule it broke. pressChecked resets the
 * CanvasWatch, copies the state and calls the kind's plot function, then holds the canvas, the
 * messages and the state against the returned flag. The watch gets its counts and its fault from
 * the canvas's callbacks, so they cover what happened since the last reset. plotMessages gathers
 * from the sources the texts a refusal may show, and describePress puts a press into one line.
 */
#include "property/press_check.h"

#include "core/plot/messages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace quillon::test {
namespace {

class CollectedMessages : public MessageSink {
public:
    void showMessage(const QString& text) override { shown.push_back(text); }
    QStringList shown;
};

// The texts of `constexpr const char* Name = "...";` in one source file.
QStringList messageConstants(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // To be collected, a message must be one literal without a quote inside, followed by the
    // semicolon. The literal may stand on the line after the equals sign, since \s matches line
    // breaks.
    static const QRegularExpression constant(
        QStringLiteral(R"re(constexpr\s+const\s+char\s*\*\s*\w+\s*=\s*"([^"]+)"\s*;)re"));
    QStringList texts;
    const QString source = QString::fromUtf8(file.readAll());
    for (const QRegularExpressionMatch& match : constant.globalMatch(source))
        texts.push_back(match.captured(1));
    return texts;
}

bool sameState(const PlotState& a, const PlotState& b, bool rangeMayChange)
{
    // Bitwise, so that a NaN left in a field still compares equal to itself.
    const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    // A field added to PlotState must be added here too, or a refused press could change it
    // unnoticed. Comparing bits also tells 0 from -0.
    return (rangeMayChange || (same(a.FrameLeft, b.FrameLeft) && same(a.FrameRight, b.FrameRight))) &&
           same(a.FrameBottom, b.FrameBottom) && same(a.FrameTop, b.FrameTop) &&
           same(a.LoopX, b.LoopX) && same(a.PrevX, b.PrevX) && same(a.PrevY, b.PrevY) &&
           same(a.CurX, b.CurX) && same(a.CurY, b.CurY) && same(a.Margin, b.Margin) &&
           same(a.SpanX, b.SpanX) && same(a.SpanY, b.SpanY);
}

// The dialogs that read their range into FrameLeft and FrameRight before any check.
bool keepsEnteredRange(const PlotKind& kind)
{
    for (const char* command : {"power", "exp", "log", "parabola"}) {
        if (qstrcmp(kind.command, command) == 0)
            return true;
    }
    return false;
}

// Control characters as \xNN, so that a failure message prints the text as typed.
QString printable(const QString& text)
{
    QString shown;
    for (QChar c : text) {
        // Two hex digits padded with 0: a tab becomes \x09.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace

// sourceDir is the folder that holds src. Besides messages.h, only the *_plots.cpp files in
// folders directly under src are read, not deeper ones.
QStringList plotMessages(const QString& sourceDir)
{
    const QDir src(sourceDir + QStringLiteral("/src"));
    QStringList texts = messageConstants(src.filePath(QStringLiteral("core/plot/messages.h")));
    // Taken out so that a refused press showing this text is reported as a fault.
    texts.removeAll(QString::fromUtf8(messages::SaveFailed));
    for (const QString& group : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(src.filePath(group));
        for (const QString& file : folder.entryList({QStringLiteral("*_plots.cpp")}, QDir::Files))
            texts += messageConstants(folder.filePath(file));
    }
    texts.removeDuplicates();
    return texts;
}

// Returns the allowed text that `shown` was made from, with its placeholders still in it. An empty
// result means that none fits.
QString allowedMessage(const QString& shown, const QStringList& allowed)
{
    if (allowed.contains(shown))
        return shown;
    static const QRegularExpression place(QStringLiteral(R"(\\%\d)"));
    for (const QString& text : allowed) {
        if (!text.contains(QLatin1Char('%')))
            continue;
        // escape() turns %1 into \%1, which is why `place` looks for the backslash as well. "at
        // %1: no" then fits "at 5: no" but not "at : no", as .+ needs at least one character.
        const QString pattern = QRegularExpression::escape(text).replace(place, QStringLiteral(".+"));
        // Anchored at both ends, so a message that merely contains an allowed text does not pass.
        if (QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(shown).hasMatch())
            return text;
    }
    return {};
}

// The canvas must outlive the watch, because the destructor still calls it.
CanvasWatch::CanvasWatch(Canvas& canvas) : canvas_(canvas)
{
    canvas_.addObserver(this);
}

CanvasWatch::~CanvasWatch()
{
    canvas_.removeObserver(this);
}

// Clearing counts as an operation, so a press that clears the canvas and then refuses is caught.
void CanvasWatch::cleared()
{
    ++operations_;
}

void CanvasWatch::scaled(float x1, float y1, float x2, float y2)
{
    see("Scale", {x1, y1, x2, y2});
}

void CanvasWatch::lineDrawn(float x1, float y1, float x2, float y2, QRgb)
{
    ++lines_;
    see("Line", {x1, y1, x2, y2});
}

// Keeps only the first fault but goes on counting, because the check on refused presses needs the
// number of operations.
void CanvasWatch::see(const char* operation, std::initializer_list<float> coordinates)
{
    ++operations_;
    if (!fault_.isEmpty())
        return;
    for (float c : coordinates) {
        if (!std::isfinite(c)) {
            QStringList values;
            for (float v : coordinates)
                values.push_back(QString::number(double(v), 'g', 9));
            fault_ = QStringLiteral("%1 (%2) has a coordinate that is not finite")
                         .arg(QLatin1String(operation), values.join(QStringLiteral(", ")));
            return;
        }
    }
}

// Without this, the lines and the fault of one press would be charged to the next.
void CanvasWatch::reset()
{
    operations_ = 0;
    lines_ = 0;
    fault_.clear();
}

PressOutcome pressChecked(const PlotKind& kind, const PlotInput& input, PlotState& state,
                          CanvasWatch& watch, PlotOptions options, const QStringList& allowed)
{
    watch.reset();
    CollectedMessages messages;
    // Copied before the press, which works on `state` itself.
    const PlotState before = state;
    PressOutcome outcome;
    outcome.drawn = kind.plot(input, PlotContext{state, watch.canvas(), messages, options});
    // value(0) gives an empty text when no message was shown.
    outcome.message = messages.shown.value(0);

    // The six strokes of the axes come on top of the trace.
    constexpr long AxisStrokes = 6;
    // Only the first broken rule is kept, so a bad coordinate hides whatever follows. A drawn
    // press must show no message. A refused one must show exactly one allowed message, leave the
    // canvas untouched and keep the state, except for the range in the kinds that
    // keepsEnteredRange names.
    if (!watch.fault().isEmpty())
        outcome.fault = watch.fault();
    else if (outcome.drawn && !messages.shown.isEmpty())
        outcome.fault = QStringLiteral("drew and showed \"%1\"").arg(outcome.message);
    else if (!outcome.drawn && messages.shown.size() != 1)
        outcome.fault = QStringLiteral("refused with %1 messages").arg(messages.shown.size());
    else if (!outcome.drawn && allowedMessage(outcome.message, allowed).isEmpty())
        outcome.fault = QStringLiteral("showed \"%1\", not one of the program's messages")
                            .arg(outcome.message);
    else if (!outcome.drawn && watch.operations() != 0)
        outcome.fault = QStringLiteral("refused after %1 canvas operations").arg(watch.operations());
    else if (!outcome.drawn && !sameState(before, state, keepsEnteredRange(kind)))
        outcome.fault = QStringLiteral("refused and changed the plot state");
    else if (watch.lines() > MaxSegmentsPerPress + AxisStrokes)
        outcome.fault = QStringLiteral("drew %1 lines").arg(watch.lines());
    return outcome;
}

QString describePress(const PlotKind& kind, const PlotInput& input, PlotOptions options)
{
    QStringList parts{QLatin1String(kind.command)};
    if (!input.option.isEmpty())
        parts.push_back(input.option);
    if (options.overlay)
        parts.push_back(QStringLiteral("overlay"));
    if (options.noAxes)
        parts.push_back(QStringLiteral("no axes"));
    for (const auto& [field, text] : input.texts) {
        // A text over 40 characters is cut to its length and its first 12 characters, so that the
        // line stays readable: 500 ones show as <500 characters from "111111111111…">.
        const QString shown = text.size() > 40
                                  ? QStringLiteral("<%1 characters from \"%2…\">")
                                        .arg(text.size())
                                        .arg(printable(text.left(12)))
                                  : QStringLiteral("\"%1\"").arg(printable(text));
        parts.push_back(field + QLatin1Char('=') + shown);
    }
    return parts.join(QStringLiteral(" "));
}

} // namespace quillon::test
