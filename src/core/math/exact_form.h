#pragma once

#include "core/math/exact_text.h"

#include <optional>

namespace quillon {

// A value in one of the forms a textbook writes exactly: (whole + root·√radicand)/denominator,
// or (whole/denominator)·π. Whole numbers, fractions (81/16), roots (2√3/9), sums of the two
// (1 + √3, (1 − √5)/2) and multiples of π with a denominator up to 60 (5π/18).
struct ExactForm {
    long long whole = 0;
    long long root = 0;      // 0: no root term
    long long radicand = 1;  // square-free, at least 2 when there is a root term
    long long denominator = 1;
    bool timesPi = false;    // then root is 0 and the value is whole·π/denominator
    bool decimal = false;    // a fraction written as the decimal it ends in: 3.91, not 391/100

    double value() const;
};

// The simplest form the value has within a relative 1e−12 (or 1e−12 of zero); an angle is
// tried as a multiple of π first. Nothing for a value in none of the forms.
std::optional<ExactForm> exactFormOf(double value, ExactStyle style);

// The form as it is written: "81/16", "−2√3/9", "1 + √3", "(1 − √5)/2", "5π/18", "−3.91".
QString writtenForm(const ExactForm& form);

// The largest denominator of a multiple of π that is written exactly.
inline constexpr long long MostPiDenominator = 60;

} // namespace quillon
