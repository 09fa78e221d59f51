#pragma once

#include "conics/conic_fields.h"
#include "core/plot/field_members.h"
#include "core/plot/plot_procedure.h"

#include <QString>

namespace quillon {

// The texts of the circle dialog's field.
struct CircleFields {
    QString txtR = circleDialog().defaultText("txtR");
};

inline constexpr FieldMembers<CircleFields, 1> CircleMembers = {{{"txtR", &CircleFields::txtR}}};

// The texts of the ellipse dialog's fields: the semi-axes along x and y.
struct EllipseFields {
    QString txtA = ellipseDialog().defaultText("txtA");
    QString txtB = ellipseDialog().defaultText("txtB");
};

inline constexpr FieldMembers<EllipseFields, 2> EllipseMembers = {{
    {"txtA", &EllipseFields::txtA},
    {"txtB", &EllipseFields::txtB},
}};

// The hyperbola dialog: x²/a² − y²/b² = 1 from txtA1 and txtB1 when Option1 is
// selected, else y²/a² − x²/b² = 1 from txtA2 and txtB2.
struct HyperbolaFields {
    QString txtA1 = hyperbolaDialog().defaultText("txtA1");
    QString txtB1 = hyperbolaDialog().defaultText("txtB1");
    QString txtA2 = hyperbolaDialog().defaultText("txtA2");
    QString txtB2 = hyperbolaDialog().defaultText("txtB2");
    bool Option1 = true;
};

inline constexpr FieldMembers<HyperbolaFields, 4> HyperbolaMembers = {{
    {"txtA1", &HyperbolaFields::txtA1},
    {"txtB1", &HyperbolaFields::txtB1},
    {"txtA2", &HyperbolaFields::txtA2},
    {"txtB2", &HyperbolaFields::txtB2},
}};

// The parabola dialog: y² = p·x from txtP1 when Option1 is selected, else x² = p·y from
// txtP2, over the range txtMin to txtMax of the variable along the axis.
struct ParabolaFields {
    QString txtP1 = parabolaDialog().defaultText("txtP1");
    QString txtP2 = parabolaDialog().defaultText("txtP2");
    QString txtMin = parabolaDialog().defaultText("txtMin");
    QString txtMax = parabolaDialog().defaultText("txtMax");
    bool Option1 = true;
};

inline constexpr FieldMembers<ParabolaFields, 4> ParabolaMembers = {{
    {"txtP1", &ParabolaFields::txtP1},
    {"txtP2", &ParabolaFields::txtP2},
    {"txtMin", &ParabolaFields::txtMin},
    {"txtMax", &ParabolaFields::txtMax},
}};

// One press of OK on each conic dialog. True when it drew; false when it refused with
// one message. The circle, ellipse and hyperbola leave the plot state alone when they
// refuse; the parabola has written the entered range into FrameLeft and FrameRight.
bool plotCircle(const CircleFields& fields, const PlotContext& context);
bool plotEllipse(const EllipseFields& fields, const PlotContext& context);
bool plotHyperbola(const HyperbolaFields& fields, const PlotContext& context);
bool plotParabola(const ParabolaFields& fields, const PlotContext& context);

} // namespace quillon
