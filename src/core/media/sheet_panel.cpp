#include "core/media/sheet_panel.h"

#include "core/media/formula_painter.h"
#include "core/media/sheet_choices.h"
#include "core/math/key_points.h"
#include "core/math/key_words.h"
#include "core/view/mark_style.h"
#include "core/view/replay_drawing.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace quillon {
namespace {

// Key points to one line of the answer key, so that it stays legible in a narrow panel.
constexpr qsizetype PointsPerLine = 2;

// Each point or line of the answer key with its kinds: "最大值点 (π/2, 1)", a point of two
// kinds once ("零点、与 y 轴的交点 (0, 0)"), "渐近线 x = π/2".
QStringList answerItems(const std::vector<KeyPoint>& points)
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
    QStringList items;
    for (const auto& [point, words] : places)
        items << words.join(QStringLiteral("、")) + QLatin1Char(' ') + point->exact;
    return items;
}

} // namespace

void paintPanelPicture(QPainter& painter, const PanelDrawing& panel, const QRectF& target,
                       const ViewOptions& marks, PanelContent content, qreal curveWidth)
{
    if (target.isEmpty())
        return;
    const Canvas& canvas = *panel.canvas;
    const WorldFrame frame = canvas.view();
    const AxisUnit unit = xUnitOf(canvas.graphs());
    const MarkStyle style = markStyle(painter, Medium::Paper);
    painter.save();
    painter.setClipRect(target);
    paintGrid(painter, target, frame, unit, marks, Medium::Paper);
    paintReferenceCurve(painter, panel, target);
    const PenChoice pens = [&](std::optional<std::size_t> graph, QRgb) -> std::optional<QPen> {
        if (graph && content == PanelContent::AxesOnly)
            return std::nullopt;
        const qreal width = !graph || curveWidth <= 0 ? style.line : curveWidth;
        if (!graph || !marks.distinct)
            return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        return curvePen(*graph, Medium::Paper, width);
    };
    // One curve needs no legend: its caption is under it.
    const bool legend = content != PanelContent::AxesOnly && canvas.graphs().size() > 1;
    std::vector<QPolygonF> curves;
    std::vector<QPolygonF>* placed = legend ? &curves : nullptr;
    if (panel.replay) {
        paintReplay(painter, target, canvas, panel.replay, pens, placed);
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
            if (graph && placed)
                placed->push_back(line);
        }
    }
    paintTicks(painter, target, frame, unit, marks, Medium::Paper);
    if (legend)
        paintLegend(painter, target, canvas.graphs(), curves, marks, Medium::Paper);
    // The answer key marks the key points as the view's 关键点 does; the students' panels
    // never do, whatever the options say, or they would give the answers away.
    if (content == PanelContent::Answers) {
        ViewOptions answerMarks = marks;
        answerMarks.keyPoints = true;
        paintKeyPoints(painter, target, canvas, answerMarks, Medium::Paper);
    }
    painter.restore();
}

void paintCaptionLines(QPainter& painter, const std::vector<Formula>& lines, qreal centre,
                       qreal top, qreal width)
{
    painter.setPen(Qt::black);
    const QFont font = captionFont();
    qreal y = top;
    for (const Formula& line : lines) {
        FormulaBox box = measureFormula(line, font, painter.device());
        QFont fitted = font;
        if (box.width > width) {
            fitted.setPointSizeF(font.pointSizeF() * width / box.width);
            box = measureFormula(line, fitted, painter.device());
        }
        y += box.ascent;
        paintFormula(painter, line, fitted, QPointF(centre - box.width / 2, y));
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

std::vector<Formula> keyPointLines(const Canvas& canvas)
{
    std::vector<Formula> lines;
    const std::size_t graphs = canvas.graphs().size();
    for (std::size_t graph = 0; graph < graphs; ++graph) {
        const QStringList items = answerItems(keyPointsOf(canvas, graph));
        if (items.isEmpty())
            continue;
        // The lead takes the room of an item on its line.
        const QString lead = graphs > 1 ? QStringLiteral("第 %1 条：").arg(graph + 1) : QStringLiteral("关键点：");
        lines.emplace_back(lead + items.front());
        for (qsizetype first = 1; first < items.size(); first += PointsPerLine)
            lines.emplace_back(items.mid(first, PointsPerLine).join(QStringLiteral("，")));
    }
    return lines;
}

} // namespace quillon
