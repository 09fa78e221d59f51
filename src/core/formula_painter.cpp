/*
 * Measures and paints a formula made of text, raised and lowered parts and fractions. Both public
 * functions run setRow, which walks the pieces from left to right and calls itself in a smaller
 * font for scripts and fraction parts. It returns the width, and the ascent and descent about the
 * baseline; the origin is the baseline's left end. For a measured box to fit the painting, both
 * calls need the same font and matching devices.
 */
#include "core/formula_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace quillon {
namespace {

// The font of a raised or lowered part, and of a fraction's parts.
QFont scaled(const QFont& font, qreal factor)
{
    QFont smaller(font);
    // The font must be sized in points: pointSizeF is -1 for one sized in pixels.
    smaller.setPointSizeF(font.pointSizeF() * factor);
    return smaller;
}

// Scales multiply with nesting: a script within a script is 0.7 × 0.7 = 0.49 of the size.
constexpr qreal ScriptScale = 0.7;
constexpr qreal FractionScale = 0.85;

// Lays out one row; with a painter it also draws it. One walk for both, so that what
// is measured is what is drawn.
FormulaBox setRow(const Formula& row, const QFont& font, QPaintDevice* device, QPainter* painter,
                  QPointF origin)
{
    const QFontMetricsF metrics(font, device);
    FormulaBox box;
    const auto extend = [&box](qreal ascent, qreal descent) {
        box.ascent = std::max(box.ascent, ascent);
        box.descent = std::max(box.descent, descent);
    };
    extend(metrics.ascent(), metrics.descent()); // an empty row still has a line's room
    for (const Formula::Piece& piece : row.pieces()) {
        const QPointF at = origin + QPointF(box.width, 0);
        switch (piece.kind) {
        case Formula::Kind::Text:
            if (painter) {
                // Set for each text, because a nested row may have left its smaller font on the
                // painter.
                painter->setFont(font);
                painter->drawText(at, piece.text);
            }
            box.width += metrics.horizontalAdvance(piece.text);
            break;
        case Formula::Kind::Raised:
        case Formula::Kind::Lowered: {
            const QFont script = scaled(font, ScriptScale);
            const bool up = piece.kind == Formula::Kind::Raised;
            // An exponent's baseline near the middle of a capital; a base's below the line.
            const qreal shift = up ? -metrics.ascent() * 0.45 : metrics.ascent() * 0.25;
            const FormulaBox part =
                setRow(piece.rows.front(), script, device, painter, at + QPointF(0, shift));
            // y runs down, so a raise is a negative shift: with shift -9, ascent 10 and descent 3
            // the part reaches 19 above the baseline and -6 below, which leaves the row's descent
            // as it was.
            extend(part.ascent - shift, part.descent + shift);
            box.width += part.width;
            break;
        }
        case Formula::Kind::Fraction: {
            const QFont parts = scaled(font, FractionScale);
            // Measured without drawing first, since centring needs the width of both parts.
            const FormulaBox top = setRow(piece.rows[0], parts, device, nullptr, {});
            const FormulaBox bottom = setRow(piece.rows[1], parts, device, nullptr, {});
            const qreal pad = metrics.horizontalAdvance(QLatin1Char(' ')) * 0.3;
            const qreal width = std::max(top.width, bottom.width) + 2 * pad;
            const qreal bar = -metrics.xHeight() / 2; // the middle of the line
            const qreal gap = metrics.lineWidth() * 1.5;
            // With bar -4, gap 1.5, a top descent of 3 and a bottom ascent of 10, the baselines
            // lie at -8.5 and 7.5, so each part ends one gap from the bar.
            const qreal topBaseline = bar - gap - top.descent;
            const qreal bottomBaseline = bar + gap + bottom.ascent;
            if (painter) {
                setRow(piece.rows[0], parts, device, painter,
                       at + QPointF((width - top.width) / 2, topBaseline));
                setRow(piece.rows[1], parts, device, painter,
                       at + QPointF((width - bottom.width) / 2, bottomBaseline));
                // The bar's pen width must not stay on the painter for the pieces that follow.
                painter->save();
                painter->setPen(QPen(painter->pen().color(), metrics.lineWidth()));
                painter->drawLine(at + QPointF(pad / 2, bar), at + QPointF(width - pad / 2, bar));
                painter->restore();
            }
            // topBaseline is normally negative, so subtracting it adds the height above the line:
            // ascent 10 at -8.5 gives 18.5.
            extend(top.ascent - topBaseline, bottomBaseline + bottom.descent);
            box.width += width;
            break;
        }
        }
    }
    return box;
}

} // namespace

QFont formulaFont(qreal pointSize)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(pointSize);
    return font;
}

FormulaBox measureFormula(const Formula& formula, const QFont& font, QPaintDevice* device)
{
    return setRow(formula, font, device, nullptr, {});
}

void paintFormula(QPainter& painter, const Formula& formula, const QFont& font, QPointF origin)
{
    // setRow changes the painter's font; the caller gets its own back.
    painter.save();
    setRow(formula, font, painter.device(), &painter, origin);
    painter.restore();
}

} // namespace quillon
