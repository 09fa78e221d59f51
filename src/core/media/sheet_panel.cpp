#include "core/media/sheet_panel.h"

#include "core/media/formula_painter.h"
#include "core/media/sheet_choices.h"
#include "core/math/key_points.h"
#include "core/math/key_words.h"
#include "core/view/mark_style.h"
#include "core/view/replay_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace quillon {
namespace {

// Each point or line of the answer key with its kinds: "最大值点 (π/2, 1)", a point of two
// kinds once ("零点、与 y 轴的交点 (0, 0)"), "渐近线 x = π/2"; a point the panel shows by
// its number has it in front ("① 最大值点 (π/2, 1)").
struct AnswerItem {
    KeyPoint point;
    QString text;
};
std::vector<AnswerItem> answerItems(const std::vector<KeyPoint>& points, const std::vector<KeyPoint>& numbered)
{
    std::vector<std::pair<const KeyPoint*, QStringList>> places;
    for (const KeyPoint& point : points) {
        const QString word = keyKindWord(point.kind);
        const auto same = std::find_if(places.begin(), places.end(), [&point](const auto& place) {
            return samePlace(*place.first, point);
        });
        if (same == places.end())
            places.emplace_back(&point, QStringList{word});
        else if (!same->second.contains(word))
            same->second << word;
    }
    std::vector<AnswerItem> items;
    for (const auto& [point, words] : places) {
        const auto number = std::find_if(numbered.begin(), numbered.end(), [&](const KeyPoint& shown) {
            return samePlace(shown, *point);
        });
        const QString mark = number == numbered.end()
                                 ? QString()
                                 : keyNumber(static_cast<std::size_t>(number - numbered.begin()) + 1) + QLatin1Char(' ');
        items.push_back({*point, mark + words.join(QStringLiteral("、")) + QLatin1Char(' ') + point->exact});
    }
    return items;
}

} // namespace

namespace {

// The axes across the whole panel, each with its arrowhead at its positive end, where
// the frame holds it: drawn for the panel rather than taken from the canvas, whose axes
// end where the first plot's frame did, short of a fitted panel's edges.
void paintPanelAxes(QPainter& painter, const QRectF& target, const WorldFrame& frame, qreal width)
{
    const FrameMap map(target, frame);
    if (!map.valid())
        return;
    const QRectF inside = target.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    // As the plots size their arrowheads: a thirtieth of the half side.
    const qreal arrow = std::max(target.width(), target.height()) / 60;
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (std::min(frame.bottom, frame.top) <= 0 && 0 <= std::max(frame.bottom, frame.top)) {
        const qreal y = map.y(0);
        const qreal end = frame.right > frame.left ? inside.right() : inside.left();
        const qreal back = frame.right > frame.left ? -arrow : arrow;
        painter.drawLine(QPointF(inside.left(), y), QPointF(inside.right(), y));
        painter.drawPolyline(QPolygonF({QPointF(end + back, y - arrow), QPointF(end, y), QPointF(end + back, y + arrow)}));
    }
    if (std::min(frame.left, frame.right) <= 0 && 0 <= std::max(frame.left, frame.right)) {
        const qreal x = map.x(0);
        const qreal end = frame.top > frame.bottom ? inside.top() : inside.bottom();
        const qreal back = frame.top > frame.bottom ? arrow : -arrow;
        painter.drawLine(QPointF(x, inside.top()), QPointF(x, inside.bottom()));
        painter.drawPolyline(QPolygonF({QPointF(x - arrow, end + back), QPointF(x, end), QPointF(x + arrow, end + back)}));
    }
}

} // namespace

PlacedLabels paintPanelPicture(QPainter& painter, const PanelDrawing& panel, const QRectF& target,
                               const ViewOptions& marks, PanelContent content, qreal curveWidth,
                               qreal roomBelow, const std::vector<KeyPoint>* numberable)
{
    if (target.isEmpty())
        return {};
    const Canvas& canvas = *panel.canvas;
    const WorldFrame frame = canvas.view();
    const AxisUnit unit = xUnitOf(canvas.graphs());
    const MarkStyle style = markStyle(painter, Medium::Paper);
    // The canvas's axes give way to the panel's own, which reach its edges.
    const bool ownAxes = !canvas.graphs().empty();
    painter.save();
    painter.setClipRect(target);
    paintGrid(painter, target, frame, unit, marks, Medium::Paper);
    paintReferenceCurve(painter, panel, target);
    if (ownAxes && canvas.graphs().front().axesDrawn)
        paintPanelAxes(painter, target, frame, style.line);
    const PenChoice pens = [&](std::optional<std::size_t> graph, QRgb) -> std::optional<QPen> {
        if ((graph && content == PanelContent::AxesOnly) || (!graph && ownAxes))
            return std::nullopt;
        const qreal width = !graph || curveWidth <= 0 ? style.line : curveWidth;
        if (!graph || !marks.distinct)
            return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        return curvePen(*graph, Medium::Paper, width);
    };
    // One curve needs no legend: its caption is under it.
    const bool legend = content != PanelContent::AxesOnly && canvas.graphs().size() > 1;
    std::vector<QPolygonF> curves;
    if (panel.replay) {
        paintReplay(painter, target, canvas, panel.replay, pens, &curves);
    } else {
        const QSizeF image = canvas.Image().size();
        const QTransform toTarget(target.width() / image.width(), 0, 0,
                                  target.height() / image.height(), target.left(), target.top());
        const std::vector<Stroke>& strokes = canvas.strokes();
        const std::vector<Graph>& graphs = canvas.graphs();
        std::size_t next = 0; // the first graph whose curve starts after the stroke
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            while (next < graphs.size() && graphs[next].firstStroke <= i)
                ++next;
            // The axes' strokes come before the first graph's.
            const std::optional<std::size_t> graph =
                next > 0 ? std::optional<std::size_t>(next - 1) : std::nullopt;
            const std::optional<QPen> pen = pens(graph, strokes[i].color);
            if (!pen)
                continue;
            const QPolygonF line = toTarget.map(strokes[i].points);
            painter.setPen(*pen);
            painter.drawPolyline(line);
            if (graph)
                curves.push_back(line);
        }
    }
    painter.restore();
    // The labels may reach below the panel, into the room left there for the numbers of
    // an axis along its bottom edge. The answer key marks the key points as the view's
    // 关键点 does; the students' panels never do, whatever the options say, or they would
    // give the answers away.
    ViewOptions labelMarks = marks;
    labelMarks.keyPoints = content == PanelContent::Answers;
    const QRectF bounds = target.adjusted(0, 0, 0, roomBelow);
    painter.save();
    painter.setClipRect(bounds);
    const PlacedLabels placed = paintLabels(painter, target, canvas, curves, labelMarks, Medium::Paper,
                                            bounds, legend, numberable);
    painter.restore();
    return placed;
}

void paintCaptionLines(QPainter& painter, const std::vector<Formula>& lines, qreal centre,
                       qreal top, qreal width, const std::vector<std::optional<std::size_t>>& looks)
{
    const QFont font = captionFont();
    const MarkStyle style = markStyle(painter, Medium::Paper);
    // A curve's sample after its formula, as in a legend: the legend under the panel.
    const qreal sample = 6 * style.millimetre;
    const qreal sampleGap = 1.5 * style.millimetre;
    qreal y = top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Formula& line = lines[i];
        const bool sampled = i < looks.size() && looks[i].has_value();
        const std::size_t look = sampled ? *looks[i] : 0;
        const qreal room = sampled ? width - sample - sampleGap : width;
        FormulaBox box = measureFormula(line, font, painter.device());
        QFont fitted = font;
        if (box.width > room && room > 0) {
            fitted.setPointSizeF(font.pointSizeF() * room / box.width);
            box = measureFormula(line, fitted, painter.device());
        }
        y += box.ascent;
        const qreal whole = box.width + (sampled ? sampleGap + sample : 0);
        const qreal left = centre - whole / 2;
        painter.setPen(Qt::black);
        paintFormula(painter, line, fitted, QPointF(left, y));
        if (sampled) {
            const qreal middle = y - QFontMetricsF(fitted, painter.device()).xHeight() / 2;
            const qreal start = left + box.width + sampleGap;
            painter.setPen(curvePen(look, Medium::Paper, style.line));
            painter.drawLine(QPointF(start, middle), QPointF(start + sample, middle));
        }
        y += box.descent + (CaptionLeading - 1) * box.height();
    }
}

qreal captionLinesHeight(const std::vector<Formula>& lines, QPaintDevice* device)
{
    qreal height = 0;
    for (const Formula& line : lines)
        height += measureFormula(line, captionFont(), device).height() * CaptionLeading;
    return height;
}

QFont captionFont()
{
    return formulaFont(CaptionPoints);
}

std::vector<KeyLine> keyPointLines(const Canvas& canvas, const std::vector<KeyPoint>& numbered,
                                   qreal width, QPaintDevice* device)
{
    const QFont font = captionFont();
    const auto fits = [&](const QString& text) {
        return measureFormula(Formula(text), font, device).width <= width;
    };
    std::vector<KeyLine> lines;
    const std::size_t graphs = canvas.graphs().size();
    for (std::size_t graph = 0; graph < graphs; ++graph) {
        const std::vector<AnswerItem> items = answerItems(keyPointsOf(canvas, graph), numbered);
        if (items.empty())
            continue;
        // The lead takes the room of an item on its line; the items follow as far as
        // the line holds them.
        KeyLine line{(graphs > 1 ? QStringLiteral("第 %1 条：").arg(graph + 1) : QStringLiteral("关键点：")) +
                         items.front().text,
                     {items.front().point}};
        for (std::size_t i = 1; i < items.size(); ++i) {
            const QString longer = line.text + QStringLiteral("，") + items[i].text;
            if (fits(longer)) {
                line.text = longer;
                line.points.push_back(items[i].point);
            } else {
                lines.push_back(line);
                line = {items[i].text, {items[i].point}};
            }
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace quillon
