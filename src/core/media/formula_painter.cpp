#include "core/media/formula_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <unordered_map>

namespace quillon {
namespace {

// The font of a raised or lowered part, and of a fraction's parts.
QFont scaled(const QFont& font, qreal factor)
{
    QFont smaller(font);
    smaller.setPointSizeF(font.pointSizeF() * factor);
    return smaller;
}

constexpr qreal ScriptScale = 0.7;
constexpr qreal FractionScale = 0.85;
// A raised part's lowest point stays this many x-heights above the base's line, a lowered
// part's highest this many below the top of the base's x.
constexpr qreal ScriptClearance = 0.35;

// Text in the painter's font and pen, or, outlined, its glyphs filled as shapes that a
// PDF's text does not hold.
void drawRun(QPainter& painter, QPointF at, const QString& text, bool outlined)
{
    if (!outlined) {
        painter.drawText(at, text);
        return;
    }
    QPainterPath glyphs;
    glyphs.addText(at, painter.font(), text);
    painter.fillPath(glyphs, painter.pen().color());
}

// A PDF's text reads a stacked fraction's two lines apart, and its brackets and a stacked
// exponent off the line; there their glyphs are drawn as outlines over the same written on
// one line in unseen text ("x²/5²"), squeezed into their width, so that the text copies
// and searches as written.
bool writesUnseen(const QPainter* painter, bool outlined)
{
    return painter && !outlined && painter->paintEngine() &&
           painter->paintEngine()->type() == QPaintEngine::Pdf;
}

void writeUnseen(QPainter& painter, const QString& text, const QFont& font, QPointF at, qreal width)
{
    const qreal written = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    if (written <= 0)
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::transparent);
    painter.translate(at);
    painter.scale(width / written, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

// A row of plain text in the font's super- or subscript characters, or nothing when it is
// more than text or the font lacks one of them.
QString fontScript(const Formula& row, bool up, const QFontMetricsF& metrics)
{
    if (row.pieces().size() != 1 || row.pieces().front().kind != Formula::Kind::Text)
        return {};
    const QString glyphs = shifted(row.pieces().front().text, up);
    for (const QChar c : glyphs) {
        if (!metrics.inFont(c))
            return {};
    }
    return glyphs;
}

// The piece as a formula of its own, to be written on one line.
Formula alone(const Formula::Piece& piece)
{
    switch (piece.kind) {
    case Formula::Kind::Text:
        return Formula(piece.text);
    case Formula::Kind::Raised:
        return Formula().raised(piece.rows.front());
    case Formula::Kind::Lowered:
        return Formula().lowered(piece.rows.front());
    case Formula::Kind::Fraction:
        break;
    }
    return Formula().fraction(piece.rows[0], piece.rows[1]);
}

bool isFraction(const std::vector<Formula::Piece>& pieces, std::size_t i)
{
    return i < pieces.size() && pieces[i].kind == Formula::Kind::Fraction;
}

// A bracket beside a fraction, stretched to the fraction's height about its middle.
FormulaBox setBracket(QChar bracket, const FormulaBox& fraction, const QFont& font,
                      QPaintDevice* device, QPainter* painter, QPointF at, bool outlined)
{
    const QFontMetricsF metrics(font, device);
    const QRectF glyph = metrics.tightBoundingRect(QString(bracket));
    const qreal stretch = std::max<qreal>(1, fraction.height() / glyph.height());
    const qreal middle = (fraction.descent - fraction.ascent) / 2;
    const qreal baseline = middle - glyph.center().y() * stretch;
    if (painter) {
        painter->save();
        painter->setFont(font);
        painter->translate(at + QPointF(0, baseline));
        painter->scale(1, stretch);
        drawRun(*painter, QPointF(0, 0), QString(bracket), outlined);
        painter->restore();
    }
    return {metrics.horizontalAdvance(bracket), -(baseline + glyph.top() * stretch),
            baseline + glyph.bottom() * stretch};
}

// Lays out a formula's rows; with a painter it also draws them. One walk for both, so that
// what is measured is what is drawn. A row is measured once and its room kept, since a
// raised part or a fraction needs its parts' room before it draws them: measured anew at
// each level, a tower of exponents would cost twice as much with each floor. The walk
// recurses once for each level the formula nests, so each kind of piece is set apart and
// the row's own walk keeps little on the stack.
class RowSetter {
public:
    explicit RowSetter(QPaintDevice* device) : device_(device) {}

    FormulaBox set(const Formula& row, const QFont& font, QPainter* painter, QPointF origin, bool inScript,
                   bool outlined);

private:
    // Every row of a formula is set in one font, so the row alone names its room.
    FormulaBox measured(const Formula& row, const QFont& font, bool inScript);
    // The room of each piece from its start at `at`, its width the advance.
    FormulaBox text(const Formula& row, std::size_t i, const QFont& font, QPainter* painter, QPointF at,
                    bool inScript, bool outlined);
    FormulaBox script(const Formula::Piece& piece, const QFont& font, QPainter* painter, QPointF at,
                      bool outlined);
    FormulaBox fraction(const Formula::Piece& piece, const QFont& font, QPainter* painter, QPointF at,
                        bool inScript, bool outlined);

    QPaintDevice* device_;
    std::unordered_map<const Formula*, FormulaBox> measured_;
};

// Room for b beside a, on the same baseline.
FormulaBox beside(const FormulaBox& a, const FormulaBox& b)
{
    return {a.width + b.width, std::max(a.ascent, b.ascent), std::max(a.descent, b.descent)};
}

// A fraction stacked over its bar on the middle of the line, its parts smaller except in a
// script, which is small enough already.
FormulaBox RowSetter::fraction(const Formula::Piece& piece, const QFont& font, QPainter* painter,
                               QPointF at, bool inScript, bool outlined)
{
    const QFontMetricsF metrics(font, device_);
    const QFont parts = inScript ? font : scaled(font, FractionScale);
    const FormulaBox top = measured(piece.rows[0], parts, inScript);
    const FormulaBox bottom = measured(piece.rows[1], parts, inScript);
    const qreal pad = metrics.horizontalAdvance(QLatin1Char(' ')) * 0.3;
    const qreal width = std::max(top.width, bottom.width) + 2 * pad;
    const qreal bar = -metrics.xHeight() / 2; // the middle of the line
    const qreal gap = metrics.lineWidth() * 1.5;
    const qreal topBaseline = bar - gap - top.descent;
    const qreal bottomBaseline = bar + gap + bottom.ascent;
    if (painter) {
        set(piece.rows[0], parts, painter, at + QPointF((width - top.width) / 2, topBaseline), inScript,
            outlined);
        set(piece.rows[1], parts, painter, at + QPointF((width - bottom.width) / 2, bottomBaseline),
            inScript, outlined);
        painter->save();
        painter->setPen(QPen(painter->pen().color(), metrics.lineWidth()));
        painter->drawLine(at + QPointF(pad / 2, bar), at + QPointF(width - pad / 2, bar));
        painter->restore();
    }
    return {width, top.ascent - topBaseline, bottomBaseline + bottom.descent};
}

FormulaBox RowSetter::measured(const Formula& row, const QFont& font, bool inScript)
{
    if (const auto known = measured_.find(&row); known != measured_.end())
        return known->second;
    const FormulaBox box = set(row, font, nullptr, {}, inScript, false);
    measured_.emplace(&row, box);
    return box;
}

FormulaBox RowSetter::text(const Formula& row, std::size_t i, const QFont& font, QPainter* painter,
                           QPointF at, bool inScript, bool outlined)
{
    const QFontMetricsF metrics(font, device_);
    const std::vector<Formula::Piece>& pieces = row.pieces();
    const bool unseen = writesUnseen(painter, outlined);
    FormulaBox box{0, metrics.ascent(), metrics.descent()};
    const auto bracket = [&](QChar glyph, std::size_t fractionAt) {
        const QPointF where = at + QPointF(box.width, 0);
        const FormulaBox stacked = fraction(pieces[fractionAt], font, nullptr, {}, inScript, false);
        const FormulaBox b = setBracket(glyph, stacked, font, device_, painter, where, outlined || unseen);
        if (unseen)
            writeUnseen(*painter, QString(glyph), font, where, b.width);
        box = beside(box, b);
    };
    QString written = pieces[i].text;
    // The brackets that hold a fraction are as tall as it.
    const bool closes = i > 0 && isFraction(pieces, i - 1) && written.startsWith(QLatin1Char(')'));
    const bool opens = isFraction(pieces, i + 1) && written.endsWith(QLatin1Char('('));
    if (closes) {
        bracket(QLatin1Char(')'), i - 1);
        written.remove(0, 1);
    }
    if (opens && !written.isEmpty())
        written.chop(1);
    if (painter) {
        painter->setFont(font);
        drawRun(*painter, at + QPointF(box.width, 0), written, outlined);
    }
    box.width += metrics.horizontalAdvance(written);
    if (opens)
        bracket(QLatin1Char('('), i + 1);
    return box;
}

FormulaBox RowSetter::script(const Formula::Piece& piece, const QFont& font, QPainter* painter, QPointF at,
                             bool outlined)
{
    const QFontMetricsF metrics(font, device_);
    const bool unseen = writesUnseen(painter, outlined);
    const QFont script = scaled(font, ScriptScale);
    const bool up = piece.kind == Formula::Kind::Raised;
    const FormulaBox natural = measured(piece.rows.front(), script, true);
    // An exponent's baseline near the middle of a capital, a base's below the line; a
    // stacked part further, so that an exponent stands above the base's line and a
    // base below its x.
    const qreal clearance = ScriptClearance * metrics.xHeight();
    const bool stacked = std::any_of(piece.rows.front().pieces().begin(), piece.rows.front().pieces().end(),
                                     [](const Formula::Piece& p) { return p.kind == Formula::Kind::Fraction; });
    qreal shift = up ? -metrics.ascent() * 0.45 : metrics.ascent() * 0.25;
    if (stacked && up)
        shift = std::min(shift, -(natural.descent + clearance));
    else if (stacked)
        shift = std::max(shift, natural.ascent - metrics.xHeight() + clearance);
    // Digits and signs go out as the font's own super- and subscripts where it has
    // them, so that a PDF's text copies as written (x², log₂x); the room kept is a
    // script's.
    const QString glyphs = fontScript(piece.rows.front(), up, metrics);
    const bool drawn = painter && glyphs.isEmpty();
    const FormulaBox part = drawn ? set(piece.rows.front(), script, painter, at + QPointF(0, shift), true,
                                        outlined || (unseen && stacked))
                                  : natural;
    if (unseen && stacked)
        writeUnseen(*painter, alone(piece).linear(), font, at, part.width);
    if (!glyphs.isEmpty() && painter) {
        painter->setFont(font);
        drawRun(*painter, at, glyphs, outlined);
    }
    const qreal width = glyphs.isEmpty() ? part.width : metrics.horizontalAdvance(glyphs);
    return {width, part.ascent - shift, part.descent + shift};
}

FormulaBox RowSetter::set(const Formula& row, const QFont& font, QPainter* painter, QPointF origin,
                          bool inScript, bool outlined)
{
    FormulaBox box;
    {
        const QFontMetricsF metrics(font, device_);
        box = {0, metrics.ascent(), metrics.descent()}; // an empty row still has a line's room
    }
    const std::vector<Formula::Piece>& pieces = row.pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Formula::Piece& piece = pieces[i];
        const QPointF at = origin + QPointF(box.width, 0);
        switch (piece.kind) {
        case Formula::Kind::Text:
            box = beside(box, text(row, i, font, painter, at, inScript, outlined));
            break;
        case Formula::Kind::Raised:
        case Formula::Kind::Lowered:
            box = beside(box, script(piece, font, painter, at, outlined));
            break;
        case Formula::Kind::Fraction: {
            const bool unseen = writesUnseen(painter, outlined);
            const FormulaBox part = fraction(piece, font, painter, at, inScript, outlined || unseen);
            if (unseen)
                writeUnseen(*painter, alone(piece).linear(), font, at, part.width);
            box = beside(box, part);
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

MissingText missingText()
{
    // Without any font the database still lists fontconfig's generic names; the digits
    // tell, in the face they are set in or whatever stands in for it.
    if (!QFontMetricsF(formulaFont(12)).inFont(QLatin1Char('0')))
        return MissingText::All;
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return MissingText::Chinese;
    return MissingText::None;
}

FormulaBox measureFormula(const Formula& formula, const QFont& font, QPaintDevice* device)
{
    if (formula.depth() > MaxNesting)
        return measureFormula(Formula(formula.linear()), font, device);
    return RowSetter(device).set(formula, font, nullptr, {}, false, false);
}

void paintFormula(QPainter& painter, const Formula& formula, const QFont& font, QPointF origin)
{
    if (formula.depth() > MaxNesting) {
        paintFormula(painter, Formula(formula.linear()), font, origin);
        return;
    }
    painter.save();
    RowSetter(painter.device()).set(formula, font, &painter, origin, false, false);
    painter.restore();
}

} // namespace quillon
