/*
 * Sets up plots without a window and compares the states and numbers they leave.
 */
#include "support/plot_fixture.h"

#include <cmath>

namespace quillon::test {

// The recorder takes the canvas, which is declared before it and so built first.
PlotFixture::PlotFixture() : canvas(QSize(196, 196)), recorder(canvas) {}

PlotState markedState()
{
    PlotState s;
    // No two fields share a value, so a mix-up between two of them shows.
    s.FrameLeft = -11;
    s.FrameRight = 12;
    s.FrameBottom = -13;
    s.FrameTop = 14;
    s.LoopX = 15;
    s.PrevX = 16;
    s.PrevY = 17;
    s.CurX = 18;
    s.CurY = 19;
    s.Margin = 20;
    s.SpanX = 21;
    s.SpanY = 22;
    return s;
}

bool sameState(const PlotState& a, const PlotState& b, bool withFrame)
{
    const bool frame = a.FrameLeft == b.FrameLeft && a.FrameRight == b.FrameRight &&
                       a.FrameBottom == b.FrameBottom && a.FrameTop == b.FrameTop;
    return (frame || !withFrame) && a.LoopX == b.LoopX && a.PrevX == b.PrevX &&
           a.PrevY == b.PrevY && a.CurX == b.CurX && a.CurY == b.CurY && a.Margin == b.Margin &&
           a.SpanX == b.SpanX && a.SpanY == b.SpanY;
}

bool near(double actual, double expected, double tolerance)
{
    // An expected 1000 allows 1000 times the tolerance, an expected 0 the tolerance itself; a NaN
    // is near nothing.
    return std::fabs(actual - expected) <= tolerance * std::fmax(1, std::fabs(expected));
}

} // namespace quillon::test
