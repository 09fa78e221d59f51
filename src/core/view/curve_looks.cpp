/*
 * Gives each curve a colour and a dash pattern from its index alone, and paints the legend that
 * shows them beside the formulas. Curves and legend samples get the same look because both can
 * take their pen from one function, which uses the colour on screen and black dashes elsewhere.
 * The legend first measures its rows, shrinks the font if needed and counts what fits, then asks a
 * label placer for a spot. Nothing is painted until that spot is found.
 */
#include "core/view/label_placer.h"
#include "core/view/mark_style.h"

#include "core/media/formula_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillon {
namespace {

// Black, then blue, vermilion, bluish green, reddish purple, orange and sky blue: the
// colour-blind-safe set of Okabe and Ito without its yellow, which is lost on white.
constexpr std::array<QRgb, 7> Colors = {qRgb(0, 0, 0),     qRgb(0, 114, 178), qRgb(213, 94, 0),
                                        qRgb(0, 158, 115), qRgb(204, 121, 167),
                                        qRgb(230, 159, 0), qRgb(86, 180, 233)};

// Solid, dashed, dotted, dash-dot, long dashes, dash-dot-dot, short dashes.
const std::array<QVector<qreal>, 7>& dashPatterns()
{
    // Qt counts dash lengths in pen widths, so {12, 6} with a pen 2 wide draws 24 and skips 12. An
    // empty pattern stands for a solid line, which curvePen tests for.
    static const std::array<QVector<qreal>, 7> patterns = {
        QVector<qreal>{},           {12, 6},     {2, 5}, {12, 5, 2, 5}, {24, 8}, {12, 5, 2, 5, 2, 5},
        QVector<qreal>{5, 5}};
    return patterns;
}

// One curve's entry. The box holds only for the font it was measured with, so a change of font
// means measuring again.
struct LegendRow {
    std::size_t index;
    Formula formula;
    FormulaBox box;
};

} // namespace

CurveLook curveLook(std::size_t index)
{
    // Both tables have seven entries, so colour and dashes repeat together: curve 7 looks like
    // curve 0.
    return {Colors[index % Colors.size()], dashPatterns()[index % dashPatterns().size()]};
}

QPen curvePen(std::size_t index, Medium medium, qreal width)
{
    const CurveLook look = curveLook(index);
    if (medium == Medium::Screen)
        return QPen(QColor::fromRgb(look.color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (!look.dashes.isEmpty()) {
        pen.setDashPattern(look.dashes);
        // Round caps would lengthen each dash by half a pen width at both ends: {2, 5} would show
        // as 3 on and 4 off.
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

std::optional<QRectF> paintLegend(QPainter& painter, const QRectF& target,
                                  const std::vector<Graph>& graphs, const ViewOptions& options,
                                  Medium medium, LabelPlacer* placer)
{
    if (!options.distinct || graphs.empty() || target.isEmpty())
        return std::nullopt;
    LabelPlacer own(target, {}, 0);
    LabelPlacer& labels = placer ? *placer : own;
    const MarkStyle style = markStyle(painter, medium);
    QFont font = style.font;
    QFontMetricsF metrics(font, painter.device());
    // All spacing derives from half a digit's width: with a digit 8 wide, pad is 4 and the line
    // sample 48.
    const qreal pad = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
    const qreal sample = 12 * pad;
    const qreal margin = pad;

    std::vector<LegendRow> rows;
    qreal widest = 0;
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        const GraphDescription& d = graphs[i].description;
        Formula formula = d.formula.isEmpty() ? Formula(d.function) : d.formula;
        const FormulaBox box = measureFormula(formula, font, painter.device());
        widest = std::max(widest, box.width);
        rows.push_back({i, std::move(formula), box});
    }
    // The four pads are one at each side and two between sample and formula. In a target 300 wide
    // with pad 4 that leaves 300 - 8 - 16 - 48 = 228, so a formula 304 wide scales the font by
    // 0.75.
    const qreal room = target.width() - 2 * margin - 4 * pad - sample;
    if (widest > room && room > 0) {
        // Too wide for the picture: smaller rather than cut off, as a sheet's captions.
        font.setPointSizeF(font.pointSizeF() * room / widest);
        // Metrics keep the font they were made from, so they are rebuilt; the row heights and the
        // sample's position below depend on them.
        metrics = QFontMetricsF(font, painter.device());
        widest = 0;
        for (LegendRow& row : rows) {
            row.box = measureFormula(row.formula, font, painter.device());
            widest = std::max(widest, row.box.width);
        }
    }
    // As many rows as the height holds; the rest left to the picture's description.
    const qreal leading = pad / 2;
    // Starts with the padding above and below. Rows are taken in order up to the first that
    // doesn't fit, so the curves left out are the last ones.
    qreal height = 2 * pad;
    std::size_t shown = 0;
    for (const LegendRow& row : rows) {
        const qreal next = height + std::max(row.box.height(), metrics.height()) + leading;
        if (next > target.height() - 2 * margin)
            break;
        height = next;
        ++shown;
    }
    const QSizeF size(4 * pad + sample + widest, height);
    if (shown == 0 || size.width() > target.width() - 2 * margin)
        return std::nullopt; // no room for it in so small a picture

    // A corner, else a place along the edges or further in, that covers no curve.
    const QRectF free = target.adjusted(margin, margin, -margin - size.width(), -margin - size.height());
    // The free rectangle holds the possible top left corners of the box, not the box itself: in a
    // width of 300 with margin 4 and a box 100 wide, they run from 4 to 196.
    std::vector<QRectF> places = {QRectF(free.topRight(), size), QRectF(free.topLeft(), size),
                                  QRectF(free.bottomRight(), size), QRectF(free.bottomLeft(), size)};
    constexpr int Steps = 6;
    // A grid of 7 by 7 further places, from the top down and from right to left.
    for (int row = 0; row <= Steps; ++row) {
        for (int column = Steps; column >= 0; --column)
            places.emplace_back(QPointF(free.left() + free.width() * column / Steps,
                                        free.top() + free.height() * row / Steps),
                                size);
    }
    const std::optional<QRectF> placed = labels.place(places);
    if (!placed)
        return std::nullopt;
    const QRectF box = *placed;

    painter.save();
    // A light ground keeps the formulas readable over the grid and the curves.
    painter.setPen(QPen(QColor(160, 160, 160), style.line / 2));
    painter.setBrush(medium == Medium::Screen ? QColor(255, 255, 255, 230) : QColor(Qt::white));
    painter.drawRect(box);
    qreal top = box.top() + pad;
    for (std::size_t r = 0; r < shown; ++r) {
        const LegendRow& row = rows[r];
        const qreal line = std::max(row.box.height(), metrics.height());
        const qreal baseline = top + (line - row.box.height()) / 2 + row.box.ascent;
        const qreal middle = baseline - metrics.xHeight() / 2;
        const qreal curveWidth = medium == Medium::Screen ? 1.5 : style.line;
        painter.setPen(curvePen(row.index, medium, curveWidth));
        painter.drawLine(QPointF(box.left() + pad, middle), QPointF(box.left() + pad + sample, middle));
        painter.setPen(Qt::black);
        paintFormula(painter, row.formula, font, QPointF(box.left() + 3 * pad + sample, baseline));
        // The same advance as in the counting loop, so the painted rows fill the height the box
        // was given.
        top += line + leading;
    }
    painter.restore();
    return box;
}

} // namespace quillon
