#pragma once

#include "core/plot/formula.h"

#include <QFont>
#include <QPointF>

class QPainter;
class QPaintDevice;

namespace quillon {

// The room a formula takes when it is set: its width and how far it reaches above and
// below the baseline, in the device's units.
struct FormulaBox {
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    qreal height() const { return ascent + descent; }
};

// The face formulas and numbers are set in beside a picture: captions, the axes' numbers,
// legends.
QFont formulaFont(qreal pointSize);

// What of that text this system cannot show, as its font database tells (a GUI
// application's): every letter without any font, the Chinese ones without a font that has
// them.
enum class MissingText { None, Chinese, All };
MissingText missingText();

// Measures the formula as paintFormula sets it in the font on the device.
FormulaBox measureFormula(const Formula& formula, const QFont& font, QPaintDevice* device);

// Sets the formula with its baseline starting at origin: exponents raised and smaller,
// a logarithm's base lowered, fractions stacked over a bar on the middle of the line.
void paintFormula(QPainter& painter, const Formula& formula, const QFont& font, QPointF origin);

} // namespace quillon
