#pragma once

#include "algebra/algebra_fields.h"
#include "core/plot/field_members.h"
#include "core/plot/plot_procedure.h"
#include "core/plot/plot_state.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quillon {

// The texts of the power dialog's fields, named after its text boxes, and its form:
// y = x^k with Option1, y = x^(n/m) with Option2.
struct PowerFields {
    QString txtK = powerDialog().defaultText("txtK");
    QString txtN = powerDialog().defaultText("txtN");
    QString txtM = powerDialog().defaultText("txtM");
    QString txtMin = powerDialog().defaultText("txtMin");
    QString txtMax = powerDialog().defaultText("txtMax");
    bool Option2 = false;
};

inline constexpr FieldMembers<PowerFields, 5> PowerMembers = {{
    {"txtK", &PowerFields::txtK},
    {"txtN", &PowerFields::txtN},
    {"txtM", &PowerFields::txtM},
    {"txtMin", &PowerFields::txtMin},
    {"txtMax", &PowerFields::txtMax},
}};

// The exponential dialog's fields: y = d^x with Option1, y = (n/m)^x with Option2.
struct ExponentialFields {
    QString txtD = exponentialDialog().defaultText("txtD");
    QString txtN = exponentialDialog().defaultText("txtN");
    QString txtM = exponentialDialog().defaultText("txtM");
    QString txtMin = exponentialDialog().defaultText("txtMin");
    QString txtMax = exponentialDialog().defaultText("txtMax");
    bool Option2 = false;
};

// The logarithm dialog's fields: base d with Option1, base n/m with Option2.
struct LogarithmFields {
    QString txtD = logarithmDialog().defaultText("txtD");
    QString txtN = logarithmDialog().defaultText("txtN");
    QString txtM = logarithmDialog().defaultText("txtM");
    QString txtMin = logarithmDialog().defaultText("txtMin");
    QString txtMax = logarithmDialog().defaultText("txtMax");
    bool Option2 = false;
};

// The exponential's and the logarithm's fields alike.
template <typename Fields>
inline constexpr FieldMembers<Fields, 5> BaseMembers = {{
    {"txtD", &Fields::txtD},
    {"txtN", &Fields::txtN},
    {"txtM", &Fields::txtM},
    {"txtMin", &Fields::txtMin},
    {"txtMax", &Fields::txtMax},
}};

// The square frame around xmin..xmax (xmin <= xmax) that always shows the origin, with
// equal scales on both axes: writes SpanX, Margin and the four frame edges.
void FitRangeFrame(PlotState& state, double xmin, double xmax);

// A 16-bit whole number, halves rounded to the even neighbour; nothing when it does not
// fit in -32768..32767.
std::optional<std::int16_t> toWhole16(double value);

// One press of OK on each dialog. Each returns true when it drew, false when it refused
// with one message and drew nothing.
bool plotPower(const PowerFields& fields, const PlotContext& context);
bool plotExponential(const ExponentialFields& fields, const PlotContext& context);
bool plotLogarithm(const LogarithmFields& fields, const PlotContext& context);

} // namespace quillon
