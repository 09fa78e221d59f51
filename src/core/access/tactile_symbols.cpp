/*
 * Gives each pointed kind of key point a shape that a finger can tell from the others, with the
 * words that name that shape and the geometry to draw and space it. A kind goes through symbolOf
 * to a symbol, and the symbol then yields its words from symbolWord and its strokes from
 * symbolLines. The box and gap helpers at the end measure the room between things on the page.
 * Nothing here keeps state that changes, so the calls can come in any order.
 */
#include "core/access/tactile_symbols.h"

#include <algorithm>
#include <cmath>

namespace quillon {

using namespace tactile;

// Holds exactly the kinds for which symbolOf gives a symbol, so a kind added to one belongs in the
// other too. The list is built on the first call and the reference stays valid afterwards.
const std::vector<KeyKind>& symbolKinds()
{
    // The extremes and where curves meet first, as a lesson asks for them. A turn feels
    // as a turn whether or not it is the greatest value: the key's words tell them apart.
    static const std::vector<KeyKind> kinds = {KeyKind::Maximum,      KeyKind::Minimum,      KeyKind::LocalMaximum,
                                               KeyKind::LocalMinimum, KeyKind::Zero,         KeyKind::YIntercept,
                                               KeyKind::Intersection, KeyKind::Vertex,       KeyKind::Focus,
                                               KeyKind::Centre};
    return kinds;
}

std::optional<TactileSymbol> symbolOf(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Maximum:
    case KeyKind::LocalMaximum:
        return TactileSymbol::TriangleUp;
    case KeyKind::Minimum:
    case KeyKind::LocalMinimum:
        return TactileSymbol::TriangleDown;
    case KeyKind::Zero:
        return TactileSymbol::Ring;
    case KeyKind::YIntercept:
        return TactileSymbol::Square;
    case KeyKind::Intersection:
        return TactileSymbol::Cross;
    case KeyKind::Vertex:
        return TactileSymbol::Diamond;
    case KeyKind::Focus:
        return TactileSymbol::Plus;
    case KeyKind::Centre:
        return TactileSymbol::Disc;
    // These kinds are lines or regions rather than single points, so no symbol can stand at their
    // place.
    case KeyKind::Asymptote:
    case KeyKind::Directrix:
    case KeyKind::Tangent:
    case KeyKind::Normal:
    case KeyKind::Secant:
    case KeyKind::Area:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can still
    // warn of a kind left out above.
    return std::nullopt;
}

QString symbolWord(TactileSymbol symbol)
{
    switch (symbol) {
    case TactileSymbol::TriangleUp:
        return QStringLiteral("尖朝上的三角形");
    case TactileSymbol::TriangleDown:
        return QStringLiteral("尖朝下的三角形");
    case TactileSymbol::Ring:
        return QStringLiteral("圆圈");
    case TactileSymbol::Square:
        return QStringLiteral("方框");
    case TactileSymbol::Cross:
        return QStringLiteral("叉");
    case TactileSymbol::Diamond:
        return QStringLiteral("菱形");
    case TactileSymbol::Plus:
        return QStringLiteral("十字");
    case TactileSymbol::Disc:
        return QStringLiteral("实心圆点");
    }
    return {};
}

// Page y grows downwards, so a corner at -h is above the centre. An empty result means the symbol
// has no strokes, not that it failed.
std::vector<QPolygonF> symbolLines(TactileSymbol symbol, QPointF c)
{
    // The lines' middles half a line inside the box, so that their round ends stay in it.
    const double h = (SymbolSize - SymbolLineWidth) / 2;
    const auto closed = [&](std::initializer_list<QPointF> corners) {
        QPolygonF line;
        for (const QPointF& corner : corners)
            line << c + corner;
        // The first corner again, since the strokes are open polylines and the last side would be
        // missing.
        line << line.constFirst();
        return std::vector<QPolygonF>{line};
    };
    // Makes the cross's arms as long as the plus's: with h = 2, d is about 1.41 and the arm from
    // the centre is again 2.
    const double d = h / std::sqrt(2.0); // a diagonal's reach along each axis
    switch (symbol) {
    case TactileSymbol::TriangleUp:
        return closed({{0, -h}, {h, h}, {-h, h}});
    case TactileSymbol::TriangleDown:
        return closed({{0, h}, {-h, -h}, {h, -h}});
    case TactileSymbol::Square:
        return closed({{-h, -h}, {h, -h}, {h, h}, {-h, h}});
    case TactileSymbol::Diamond:
        return closed({{0, -h}, {h, 0}, {0, h}, {-h, 0}});
    case TactileSymbol::Cross:
        return {QPolygonF{c + QPointF(-d, -d), c + QPointF(d, d)}, QPolygonF{c + QPointF(-d, d), c + QPointF(d, -d)}};
    case TactileSymbol::Plus:
        return {QPolygonF{c + QPointF(-h, 0), c + QPointF(h, 0)}, QPolygonF{c + QPointF(0, -h), c + QPointF(0, h)}};
    case TactileSymbol::Ring:
    // Round symbols are given by their centres alone, in a shape's rings or discs.
    case TactileSymbol::Disc:
        return {};
    }
    return {};
}

QRectF symbolBox(QPointF centre)
{
    return {centre - QPointF(SymbolSize / 2, SymbolSize / 2), QSizeF(SymbolSize, SymbolSize)};
}

// Zero when the boxes touch or overlap. With b 3 to the right of a and 4 below it, the gap is the
// corner distance, 5.
double boxGap(const QRectF& a, const QRectF& b)
{
    // At most one of the two differences is positive; both are negative where the spans overlap,
    // and the 0.0 then wins.
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

} // namespace quillon
