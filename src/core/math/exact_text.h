#pragma once

#include <QString>

namespace quillon {

// How a value is written exactly: a plain number (whole numbers, fractions, square roots
// and sums of the two: "81/16", "√2/2", "2√3", "1 + √3"), or an angle in radians (multiples
// of π with a denominator up to 60: "π/4", "−3π/2", "5π/18", else as a plain number).
// A value that is none of these is written to four significant digits after "≈".
enum class ExactStyle { Plain, Angle };

// The one writer of exact values: key points, their labels, their words and the table.
// A value counts as exact within a relative 1e−12 of the form it is written in (or 1e−12
// of zero), which rounding in computing it does not exceed.
QString exactNumber(double value, ExactStyle style = ExactStyle::Plain);
// Whether exactNumber writes the value in one of its exact forms, not as a decimal.
bool isExact(double value, ExactStyle style = ExactStyle::Plain);
// The value of the form exactNumber writes it in, rounding taken off (1 for
// 0.9999999999999989, 0 for 6e−15); a value not exact stays as it is.
double snapped(double value, ExactStyle style = ExactStyle::Plain);

// An angle with its degrees in brackets, as the trigonometric plots speak of x:
// "π/2（90°）", "5π/12（75°）", "1/2（≈ 28.65°）"; plain "0" for zero.
QString exactAngleWithDegrees(double radians);

// kπ/d in lowest terms: "π/2", "−3π/2", "2π", "0".
QString piMultiple(long long k, long long d);
// The same with its degrees in brackets: "π/2（90°）".
QString piMultipleWithDegrees(long long k, long long d);

// The value to four significant digits, as a formula writes numbers: "2.417", "−0.0125".
QString fourDigits(double value);
// A value not written exactly: four significant digits, trailing zeros kept, after "≈":
// "≈ 11.00", "≈ 0.5774", "≈ −2.417".
QString approximately(double value);

// A coordinate as it is said: "x = π/2", and "x ≈ 3.448" for one written approximately.
QString stated(const QString& name, const QString& written);

// A point "(π/2, 1)"; x as an angle when xStyle says so, y always plain.
QString exactPoint(double x, double y, ExactStyle xStyle);
// A line: "x = π/2" (y not a number), "y = 0" (x not a number), "y = (3/4)x" (a slope).
QString exactLine(double x, double y, double slope, ExactStyle xStyle);

} // namespace quillon
