/*
 * Collects the key points of one graph on a canvas: those recorded in its GraphMath that lie in
 * its frame, joined on request by its meetings with neighbouring graphs, all sorted by x. The
 * public functions differ only in which neighbours they consider: none, those drawn before, or
 * those on both sides. A graph index out of range, or a graph without math, gives an empty list.
 */
#include "core/math/key_points.h"

#include "core/plot/canvas.h"
#include "core/math/curve_meeting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

// A point on the frame's edge, to rounding, is inside it.
bool inFrame(const KeyPoint& point, const WorldFrame& frame)
{
    // The slack grows with the frame: one 10 units wide lets a point lie 1e−8 outside.
    const double slackX = 1e-9 * std::fabs(frame.right - frame.left);
    const double slackY = 1e-9 * std::fabs(frame.top - frame.bottom);
    const auto within = [](double v, double a, double b, double slack) {
        return v >= std::min(a, b) - slack && v <= std::max(a, b) + slack;
    };
    // A missing coordinate sets no limit: y = c is tested by its height alone, x = c by its x
    // alone, and a slanted line always passes. The frame's sides may come in either order.
    const bool xIn = std::isnan(point.x) || within(point.x, frame.left, frame.right, slackX);
    const bool yIn = std::isnan(point.y) || within(point.y, frame.bottom, frame.top, slackY);
    return xIn && yIn;
}

} // namespace

bool samePlace(const KeyPoint& a, const KeyPoint& b)
{
    // Comparisons with NaN are false, so a line matches nothing, not even itself.
    const auto close = [](double u, double v) { return std::fabs(u - v) <= 1e-9 * std::max(1.0, std::fabs(u)); };
    return close(a.x, b.x) && close(a.y, b.y);
}

const char* keyKindName(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Zero:
        return "zero";
    case KeyKind::YIntercept:
        return "y-intercept";
    case KeyKind::Maximum:
        return "maximum";
    case KeyKind::Minimum:
        return "minimum";
    case KeyKind::LocalMaximum:
        return "local maximum";
    case KeyKind::LocalMinimum:
        return "local minimum";
    case KeyKind::Vertex:
        return "vertex";
    case KeyKind::Centre:
        return "centre";
    case KeyKind::Focus:
        return "focus";
    case KeyKind::Asymptote:
        return "asymptote";
    case KeyKind::Directrix:
        return "directrix";
    case KeyKind::Intersection:
        return "intersection";
    case KeyKind::Tangent:
        return "tangent";
    case KeyKind::Normal:
        return "normal";
    case KeyKind::Secant:
        return "secant";
    case KeyKind::Area:
        return "area";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

namespace {

// In order of x, then of y; lines without an x (y = c, y = kx) come last.
void sortByX(std::vector<KeyPoint>& points)
{
    // NaN compares false with everything, which would break the ordering std::stable_sort relies
    // on; infinity gives such lines a definite place. A vertical line thus follows the points that
    // share its x, and equal entries keep the order they came in.
    const auto order = [](double v) { return std::isnan(v) ? std::numeric_limits<double>::infinity() : v; };
    std::stable_sort(points.begin(), points.end(), [&](const KeyPoint& a, const KeyPoint& b) {
        if (order(a.x) != order(b.x))
            return order(a.x) < order(b.x);
        return order(a.y) < order(b.y);
    });
}

std::vector<KeyPoint> ownInFrame(const Canvas& canvas, std::size_t graph)
{
    const std::vector<Graph>& graphs = canvas.graphs();
    if (graph >= graphs.size() || !graphs[graph].description.math)
        return {};
    const Graph& own = graphs[graph];
    std::vector<KeyPoint> points;
    for (const KeyPoint& point : own.description.math->points) {
        if (inFrame(point, own.frame))
            points.push_back(point);
    }
    return points;
}

} // namespace

std::vector<KeyPoint> ownKeyPointsOf(const Canvas& canvas, std::size_t graph)
{
    std::vector<KeyPoint> points = ownInFrame(canvas, graph);
    sortByX(points);
    return points;
}

namespace {

// Its own points and where its curve meets the curves from..end (none of them itself).
std::vector<KeyPoint> withMeetings(const Canvas& canvas, std::size_t graph, std::size_t from, std::size_t end)
{
    const std::vector<Graph>& graphs = canvas.graphs();
    if (graph >= graphs.size() || !graphs[graph].description.math)
        return {};
    const Graph& own = graphs[graph];
    std::vector<KeyPoint> points = ownInFrame(canvas, graph);
    std::vector<KeyPoint> meetings;
    // The range is half-open and cut to the graphs there are, so a caller may pass an end beyond
    // the last one. It may also include the graph itself, which is skipped.
    for (std::size_t other = from; other < std::min(end, graphs.size()); ++other) {
        if (other == graph || !graphs[other].description.math)
            continue;
        for (const KeyPoint& meeting : curveMeetings(*own.description.math, *graphs[other].description.math)) {
            // Where it meets two curves at once (the same curve drawn twice), one point.
            if (inFrame(meeting, own.frame) && !std::any_of(meetings.begin(), meetings.end(), [&](const KeyPoint& m) {
                    return samePlace(m, meeting);
                }))
                meetings.push_back(meeting);
        }
    }
    // Duplicates are removed among the meetings only. A zero where another curve also passes stays
    // listed twice, once as a zero and once as an intersection.
    points.insert(points.end(), meetings.begin(), meetings.end());
    sortByX(points);
    return points;
}

} // namespace

std::vector<KeyPoint> keyPointsOf(const Canvas& canvas, std::size_t graph)
{
    // The test keeps the unsigned subtraction from wrapping round: graph 25 looks at 5 to 24,
    // graph 3 at 0 to 2.
    return withMeetings(canvas, graph, graph > MeetingCurves ? graph - MeetingCurves : 0, graph);
}

std::vector<KeyPoint> tracedKeyPointsOf(const Canvas& canvas, std::size_t graph)
{
    // The end is exclusive, hence the + 1: graph 25 looks at 5 to 45, itself left out.
    return withMeetings(canvas, graph, graph > MeetingCurves ? graph - MeetingCurves : 0,
                        graph + MeetingCurves + 1);
}

} // namespace quillon
