#pragma once

#include "core/plot_procedure.h"
#include "core/plot_state.h"

#include <QString>

namespace quillon {

// The four curves over an angle range.
enum class AngleCurve { Sine, Cosine, Tangent, Cotangent };

// The texts of an angle dialog's fields, named after its text boxes.
struct AngleFields {
    QString txtStartAngle;
    QString txtEndAngle;
    QString txtA;
    QString txtW;
    QString txtFi;
};

// The curve's name, as its dialog's caption and the main window's button say it.
QString curveName(AngleCurve curve);

// The texts a dialog opens with.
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
