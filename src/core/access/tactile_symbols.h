#pragma once

#include "core/math/key_point.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace quillon {

// The symbols that mark key points on a tactile page, one for each kind a finger tells
// apart: open outlines, crossed lines and a filled disc, all SymbolSize across.
enum class TactileSymbol { TriangleUp, TriangleDown, Ring, Square, Cross, Diamond, Plus, Disc };

namespace tactile {
inline constexpr double SymbolSize = 6;      // across, outline included
inline constexpr double SymbolLineWidth = 1; // of an outline or a cross
inline constexpr double Clearance = 3;       // between two symbols or labels, edge to edge
} // namespace tactile

// The kinds of point that have a symbol, in the order they are placed where two would
// crowd each other (the first kept) and listed in the key.
const std::vector<KeyKind>& symbolKinds();
// The symbol of a kind of point; nothing for a line (asymptote, directrix).
std::optional<TactileSymbol> symbolOf(KeyKind kind);
// What the symbol is called, in Chinese: 尖朝上的三角形, 圆圈, 实心圆点 ...
QString symbolWord(TactileSymbol symbol);

// A symbol centred there as lines SymbolLineWidth wide (empty for the ring and the disc,
// which are circles).
std::vector<QPolygonF> symbolLines(TactileSymbol symbol, QPointF centre);
// The box a symbol centred there covers.
QRectF symbolBox(QPointF centre);

// The distance between two boxes' nearest edges; 0 where they meet or overlap.
double boxGap(const QRectF& a, const QRectF& b);

} // namespace quillon
