#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace quillon {

class CurveCalculus;

// The area between a curve and the x axis from a to b: signed (∫ f dx) and unsigned
// (∫ |f| dx), exact through an antiderivative the exact module finds and confirms to 40
// digits, else numerically to 10 significant digits after "≈".
struct CurveArea {
    double a;
    double b;
    double signedValue;
    double value;
    QString signedText; // "−1/4", "2", "≈ 0.7468241328"
    QString text;
    // The zeros of f between a and b, where the region changes side.
    std::vector<double> crossings;

    // "S = 1/4，有向面积 −1/4", "S ≈ 0.7468241328，有向面积 ≈ 0.7468241328".
    QString stated() const;
};

// Why there is no area from a to b, in the program's words; empty where there is.
QString areaProblem(const CurveCalculus& curve, double a, double b);
CurveArea areaOf(const CurveCalculus& curve, double a, double b);

} // namespace quillon
