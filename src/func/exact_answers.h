#pragma once

#include "core/math/exact_text.h"
#include "core/math/key_point.h"
#include "func/exact_engine.h"
#include "func/expression.h"

#include <memory>
#include <vector>

namespace quillon {

// How a typed formula y = f(x) is answered: its turns found on the exact derivative to
// full double precision and each point written exactly where the exact module verifies
// the form, else to four digits after "≈". Without the module (or for a formula it does
// not read: floor, pieces) the turns are found on f itself and the forms are not verified.
class TypedAnswers {
public:
    explicit TypedAnswers(std::shared_ptr<const Expression> f);

    // x in multiples of π when the formula takes a sine, cosine, tangent or cotangent.
    ExactStyle xStyle() const { return style_; }
    bool exact() const { return exact_ != nullptr; }
    double operator()(double x) const { return (*f_)(x); }

    // The turn in a..b (direction +1 a maximum, −1 a minimum).
    double turnBetween(double a, double b, double direction) const;
    // Where the formula starts (or stops) having a value between a and b, one of which has
    // none; to full double precision.
    double domainEdge(double a, double b) const;

    // What a point at x is checked as: a turn (f′ = 0 or a corner), a zero, or a value.
    enum class Check { Turn, Zero, Value };
    struct Answer {
        KeyPoint point;
        bool verified; // its x in an exact form the module confirmed
    };
    Answer point(KeyKind kind, double x, Check check) const;

    // The table's values: none where f has no value; at an exact x (π/2) that is the exact
    // module's say, so that tan has none at its pole.
    std::vector<double> valuesAt(double x) const;

private:
    double flatTurn(double a, double b, double mid) const;

    std::shared_ptr<const Expression> f_;
    std::shared_ptr<const ExactFunction> exact_;
    ExactStyle style_;
};

} // namespace quillon
