/*
 * Carries a press of OK from its checks to the strokes on the canvas. The guards come first: they
 * show a message or use up the budget and return false, so a refused press can stop before
 * anything is cleared. Then the canvas is cleared and scaled, the axes are drawn, the curve is
 * recorded and its segments follow. PlotState holds doubles while the canvas takes single
 * precision, so every coordinate passes through toSingle on its way.
 */
#include "core/plot/plot_procedure.h"

#include "core/plot/messages.h"
#include "core/plot/single.h"

#include <utility>

namespace quillon {

std::optional<long> totalSegments(std::initializer_list<std::optional<long>> chains)
{
    long total = 0;
    for (const std::optional<long>& chain : chains) {
        if (!chain)
            return std::nullopt;
        total += *chain;
        // Checked after each chain, so the sum stays small as long as each chain is itself
        // bounded: 600,000 and 500,000 are refused together though either would pass alone.
        if (total > MaxSegmentsPerPress)
            return std::nullopt;
    }
    return total;
}

bool PlotProcedure::refuse(const QString& message) const
{
    context_.messages.showMessage(message);
    return false;
}

bool PlotProcedure::valuesFit(std::initializer_list<double> values) const
{
    for (double value : values) {
        if (!fitsSingle(value))
            return refuse(QString::fromUtf8(messages::ValueOutOfRange));
    }
    return true;
}

bool PlotProcedure::frameFits() const
{
    const PlotState& s = state();
    return valuesFit({s.FrameLeft, s.FrameRight, s.FrameBottom, s.FrameTop});
}

bool PlotProcedure::traceFits(std::optional<long> segments) const
{
    if (!segments)
        return refuse(QString::fromUtf8(messages::RangeTooLarge));
    // Spending comes last, so a trace that is too long costs nothing. Without a budget only the
    // segment limit applies.
    return !context_.budget || context_.budget->spend(static_cast<std::uint64_t>(*segments));
}

void PlotProcedure::prepareCanvas() const
{
    if (options().overlay)
        return;
    const PlotState& s = state();
    context_.canvas.Cls();
    // The zeros only replace edges that have no single-precision form; frameFits refuses those, so
    // it has to run before this.
    context_.canvas.Scale(toSingle(s.FrameLeft).value_or(0), toSingle(s.FrameTop).value_or(0),
                          toSingle(s.FrameRight).value_or(0), toSingle(s.FrameBottom).value_or(0));
}

void PlotProcedure::prepareSquareCanvas(bool onWidth) const
{
    if (options().overlay)
        return;
    const PlotState& s = state();
    const double low = onWidth ? s.FrameLeft : s.FrameBottom;
    const double high = onWidth ? s.FrameRight : s.FrameTop;
    const float lowSingle = toSingle(low).value_or(0);
    const float highSingle = toSingle(high).value_or(0);
    context_.canvas.Cls();
    // Both axes get the same two bounds, so a frame from -10.5 to 10.5 gives a square of side 21.
    context_.canvas.Scale(lowSingle, highSingle, highSingle, lowSingle);
}

double PlotProcedure::arrowLen() const
{
    const PlotState& s = state();
    return s.FrameRight > s.FrameTop ? s.FrameTop / 30 : s.FrameRight / 30;
}

void PlotProcedure::drawAxes(double arrowLen) const
{
    if (options().noAxes || options().overlay)
        return;
    const PlotState& s = state();
    segment(s.FrameLeft, 0, s.FrameRight, 0);
    segment(0, s.FrameBottom, 0, s.FrameTop);
    segment(s.FrameRight - arrowLen, arrowLen, s.FrameRight, 0);
    segment(s.FrameRight - arrowLen, -arrowLen, s.FrameRight, 0);
    segment(arrowLen, s.FrameTop - arrowLen, 0, s.FrameTop);
    segment(-arrowLen, s.FrameTop - arrowLen, 0, s.FrameTop);
}

void PlotProcedure::beginCurve(GraphDescription description) const
{
    // The flag repeats the condition in drawAxes; the two must change together, or the record
    // would disagree with the axes drawn.
    context_.canvas.beginGraph(std::move(description),
                               !options().noAxes && !options().overlay);
}

void PlotProcedure::segment(double x1, double y1, double x2, double y2,
                            std::optional<QRgb> color) const
{
    const auto sx1 = toSingle(x1), sy1 = toSingle(y1), sx2 = toSingle(x2), sy2 = toSingle(y2);
    if (sx1 && sy1 && sx2 && sy2)
        context_.canvas.Line(*sx1, *sy1, *sx2, *sy2, color);
}

void PlotProcedure::segmentTo(double x, double y, QRgb color) const
{
    const auto sx = toSingle(x), sy = toSingle(y);
    if (sx && sy)
        context_.canvas.LineTo(*sx, *sy, color);
}

} // namespace quillon
