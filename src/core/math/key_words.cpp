/*
 * Puts key points into Chinese words and steps between them for the trace point. For text, the
 * points from keyPointsOf are grouped by kind into one sentence per graph, the curve's facts are
 * added, and keyPointNotes gathers the sentences of the whole canvas. For stepping,
 * walkableKeyPoints gives a list sorted by x without lines, and keyPointStep finds the next index
 * in such a list.
 */
#include "core/math/key_words.h"

#include "core/plot/canvas.h"
#include "core/math/exact_text.h"
#include "core/math/key_points.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillon {

QString keyKindWord(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Zero:
        return QStringLiteral("零点");
    case KeyKind::YIntercept:
        return QStringLiteral("与 y 轴的交点");
    case KeyKind::Maximum:
        return QStringLiteral("最大值点");
    case KeyKind::Minimum:
        return QStringLiteral("最小值点");
    case KeyKind::LocalMaximum:
        return QStringLiteral("极大值点");
    case KeyKind::LocalMinimum:
        return QStringLiteral("极小值点");
    case KeyKind::Vertex:
        return QStringLiteral("顶点");
    case KeyKind::Centre:
        return QStringLiteral("中心");
    case KeyKind::Focus:
        return QStringLiteral("焦点");
    case KeyKind::Asymptote:
        return QStringLiteral("渐近线");
    case KeyKind::Directrix:
        return QStringLiteral("准线");
    case KeyKind::Intersection:
        return QStringLiteral("交点");
    case KeyKind::Tangent:
        return QStringLiteral("切线");
    case KeyKind::Normal:
        return QStringLiteral("法线");
    case KeyKind::Secant:
        return QStringLiteral("割线");
    case KeyKind::Area:
        return QStringLiteral("面积");
    }
    return {};
}

QString keyPointsSentence(const Canvas& canvas, std::size_t graph)
{
    // The graph must be one on the canvas: keyPointsOf answers a bad index with an empty list, but
    // the lookup after it uses the index directly.
    const std::vector<KeyPoint> points = keyPointsOf(canvas, graph);
    const GraphMath* math = canvas.graphs()[graph].description.math.get();
    // Grouped by kind, the extremes first as a lesson names them; zeros by x alone.
    static constexpr std::array<KeyKind, 16> order = {
        KeyKind::Maximum,   KeyKind::Minimum, KeyKind::LocalMaximum, KeyKind::LocalMinimum,
        KeyKind::Zero,      KeyKind::YIntercept, KeyKind::Vertex,    KeyKind::Centre,
        KeyKind::Focus,     KeyKind::Asymptote,  KeyKind::Directrix, KeyKind::Intersection,
        KeyKind::Tangent,   KeyKind::Normal,     KeyKind::Secant,    KeyKind::Area};
    const ExactStyle xStyle = math ? math->xStyle : ExactStyle::Plain;
    QStringList groups;
    // A kind has to be in the order array to be said at all; one left out would drop its points
    // silently. Within a group the points keep their order by x.
    for (KeyKind kind : order) {
        QStringList texts;
        for (const KeyPoint& point : points) {
            // A zero's y is known, so its x is enough: "零点 0、π" rather than two full points.
            if (point.kind == kind)
                texts << (kind == KeyKind::Zero ? exactNumber(point.x, xStyle) : point.exact);
        }
        if (!texts.isEmpty())
            groups << keyKindWord(kind) + QLatin1Char(' ') + texts.join(QStringLiteral("、"));
    }
    QString sentence = groups.join(QStringLiteral("，"));
    // The semicolon is written only between points and facts, so facts alone start the sentence.
    // With neither, the text stays empty and gets no full stop, which is how keyPointNotes knows
    // to leave a graph out.
    if (const QString facts = curveFacts(canvas, graph); !facts.isEmpty())
        sentence += (sentence.isEmpty() ? QString() : QStringLiteral("；")) + facts;
    return sentence.isEmpty() ? sentence : sentence + QStringLiteral("。");
}

QStringList keyPointNotes(const Canvas& canvas)
{
    QStringList notes;
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        const QString sentence = keyPointsSentence(canvas, graph);
        const GraphDescription& d = canvas.graphs()[graph].description;
        // Graphs with nothing to say are skipped, so a note's place in the list need not be its
        // graph's index.
        if (!sentence.isEmpty())
            notes << d.function + QLatin1Char(' ') + d.formula.linear() + QStringLiteral(" 的关键点：") + sentence;
    }
    return notes;
}

QString keyPointSentence(const KeyPoint& point, bool xInRadians)
{
    const QString word = keyKindWord(point.kind);
    // The derivative unit's points are said by what they state: the line's equation,
    // the area's values.
    if (point.isLine() || point.kind == KeyKind::Tangent || point.kind == KeyKind::Normal ||
        point.kind == KeyKind::Secant || point.kind == KeyKind::Area)
        return word + QLatin1Char(' ') + point.exact;
    // Lines have returned by now, so x and y are both numbers. A maximum at π/2 in radians reads
    // "最大值点 x = π/2（90°），y = 1".
    const QString x = xInRadians ? exactAngleWithDegrees(point.x) : exactNumber(point.x);
    return word + QLatin1Char(' ') + stated(QStringLiteral("x"), x) + QStringLiteral("，") +
           stated(QStringLiteral("y"), exactNumber(point.y));
}

QString curveFacts(const Canvas& canvas, std::size_t graph)
{
    if (graph >= canvas.graphs().size() || !canvas.graphs()[graph].description.math)
        return {};
    return canvas.graphs()[graph].description.math->facts.join(QStringLiteral("，"));
}

std::vector<KeyPoint> walkableKeyPoints(const Canvas& canvas, std::size_t graph)
{
    std::vector<KeyPoint> points = tracedKeyPointsOf(canvas, graph);
    // A line lacks an x or a y, so there is no place on it to stop at. Removal keeps the order by
    // x that keyPointStep depends on.
    points.erase(std::remove_if(points.begin(), points.end(), [](const KeyPoint& p) { return p.isLine(); }),
                 points.end());
    return points;
}

std::optional<std::size_t> keyPointStep(const std::vector<KeyPoint>& points,
                                        std::optional<std::size_t> on, double x, bool forward)
{
    // Standing on a key point, it steps by index and not by x, so that points sharing one x are
    // each reached in turn. An index past the end of the list is ignored and the search by x takes
    // over.
    if (on && *on < points.size()) {
        if (forward)
            return *on + 1 < points.size() ? std::optional<std::size_t>(*on + 1) : std::nullopt;
        return *on > 0 ? std::optional<std::size_t>(*on - 1) : std::nullopt;
    }
    // A key point where the trace point stands counts as passed.
    const double slack = std::isfinite(x) ? 1e-9 * std::max(1.0, std::fabs(x)) : 0;
    // With x infinite the slack is 0, because an infinite one would make the sum or difference
    // NaN: from −infinity, forward finds the first point. At x = 2 a point has to lie more than
    // 2e−9 further on to count as next.
    if (forward) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].x > x + slack)
                return i;
        }
        return std::nullopt;
    }
    // Counts down from the last index to 0; the test comes before the decrement takes effect, so
    // the unsigned index is never used below zero. The first hit is the nearest point to the left.
    for (std::size_t i = points.size(); i-- > 0;) {
        if (points[i].x < x - slack)
            return i;
    }
    return std::nullopt;
}

} // namespace quillon
