#pragma once

#include <cstdint>

namespace quillon {

// Whether a condition holds on a whole box of the plane, fails on all of it, or either.
enum class Truth : std::uint8_t { False, True, Unknown };

// The values a formula takes over a box, enclosed by at most two intervals (a pole or a
// jump leaves a gap between them), each end rounded outward so that no value is left
// out. `partial`: somewhere in the box the formula may have no value; `jump`: it may not
// be continuous there. An empty range (no piece) has no value anywhere in the box.
struct Range {
    struct Piece {
        double low;
        double high;
    };
    Piece pieces[2] = {};
    std::uint8_t count = 0;
    bool partial = false;
    bool jump = false;

    static Range point(double v);
    static Range of(double low, double high);
    static Range whole();
    bool empty() const { return count == 0; }
    bool holds(double v) const;
    double low() const { return count ? pieces[0].low : 0; }
    double high() const { return count ? pieces[count - 1].high : 0; }
    // Defined everywhere in the box and continuous there: what the intermediate value
    // theorem asks before a change of sign may stand for a zero.
    bool continuous() const { return !partial && !jump && count == 1; }
    // Adds a piece, keeping at most two: the closest neighbours are joined.
    void add(double low, double high);
};

} // namespace quillon
