#pragma once

#include "core/plot_procedure.h"

#include <QString>

namespace quillon {

// The texts of the circle dialog's field.
struct CircleFields {
    QString txtR = QStringLiteral("3");
};

// The texts of the ellipse dialog's fields: the semi-axes along x and y.
struct EllipseFields {
    QString txtA = QStringLiteral("5");
    QString txtB = QStringLiteral("4");
};

// The hyperbola dialog: x²/a² − y²/b² = 1 from txtA1 and txtB1 when Option1 is
// selected, else y²/a² − x²/b² = 1 from txtA2 and txtB2.
struct HyperbolaFields {
    QString txtA1 = QStringLiteral("2");
    QString txtB1 = QStringLiteral("2");
    QString txtA2 = QStringLiteral("2");
    QString txtB2 = QStringLiteral("2");
    bool Option1 = true;
};

// The parabola dialog: y² = p·x from txtP1 when Option1 is selected, else x² = p·y from
// txtP2, over the range txtMin to txtMax of the variable along the axis.
struct ParabolaFields {
    QString txtP1 = QStringLiteral("4");
    QString txtP2 = QStringLiteral("4");
    QString txtMin = QStringLiteral("0");
    QString txtMax = QStringLiteral("4");
    bool Option1 = true;
};

// One press of OK on each conic dialog. True when it drew; false when it refused with
// one message. The circle, ellipse and hyperbola leave the plot state alone when they
// refuse; the parabola has written the entered range into FrameLeft and FrameRight.
bool plotCircle(const CircleFields& fields, const PlotContext& context);
bool plotEllipse(const EllipseFields& fields, const PlotContext& context);
bool plotHyperbola(const HyperbolaFields& fields, const PlotContext& context);
bool plotParabola(const ParabolaFields& fields, const PlotContext& context);

} // namespace quillon
