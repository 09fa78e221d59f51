#pragma once

#include "core/plot/field_members.h"
#include "core/plot/plot_procedure.h"
#include "core/plot/plot_state.h"
#include "trig/trig_fields.h"

#include <QString>

namespace quillon {

// The texts of an angle dialog's fields, named after its text boxes.
struct AngleFields {
    QString txtStartAngle;
    QString txtEndAngle;
    QString txtA;
    QString txtW;
    QString txtFi;
};

inline constexpr FieldMembers<AngleFields, 5> AngleMembers = {{
    {"txtStartAngle", &AngleFields::txtStartAngle},
    {"txtEndAngle", &AngleFields::txtEndAngle},
    {"txtA", &AngleFields::txtA},
    {"txtW", &AngleFields::txtW},
    {"txtFi", &AngleFields::txtFi},
}};

// The texts a dialog opens with, from its fields.
AngleFields defaultFields(AngleCurve curve);

// Degrees to radians, with the program's value of pi, multiplied first.
double radiansOf(double degrees);

// The frame around the angle range S..E (radians) and the amplitude A, written into
// state: SpanX (kept when S and E are both 0), SpanY and the four frame edges.
void FitAngleFrame(PlotState& state, double S, double E, double A);

// One press of OK on an angle dialog. Returns true when it drew, false when it refused
// with one message; a refusal leaves the plot state as it was.
bool plotAngleCurve(AngleCurve curve, const AngleFields& fields, const PlotContext& context);

} // namespace quillon
