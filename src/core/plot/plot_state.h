#pragma once

namespace quillon {

// The frame and tracing values that the plots of one document share. Whoever owns the
// document owns its record and never resets it: what one plot leaves is what the next
// one finds.
struct PlotState {
    double FrameLeft = 0;
    double FrameRight = 0;
    double FrameBottom = 0;
    double FrameTop = 0;
    double LoopX = 0;
    double PrevX = 0;
    double PrevY = 0;
    double CurX = 0;
    double CurY = 0;
    double Margin = 0;
    double SpanX = 0;
    double SpanY = 0;
};

// The larger and the smaller of two values; for equal arguments both give the second.
constexpr double MaxOf(double a, double b)
{
    return a > b ? a : b;
}
constexpr double MinOf(double a, double b)
{
    return a < b ? a : b;
}

// A frame is widened on each side by Int(width / 10) + 0.5.
double marginFor(double width);

} // namespace quillon
