#pragma once

#include "core/math/graph_math.h"

#include <memory>

namespace quillon {

// The key points and facts of each conic, centred on the origin as the dialogs draw them;
// none for semi-axes too small (or too large) to divide by.
// x² + y² = r²: the centre, the vertices on the axes, the eccentricity 0.
std::shared_ptr<const GraphMath> circleMath(double r);
// x²/a² + y²/b² = 1: the centre, the vertices on the axes, the foci, the eccentricity.
std::shared_ptr<const GraphMath> ellipseMath(double a, double b);
// x²/a² − y²/b² = 1 (alongX) or y²/a² − x²/b² = 1, traced for |t| up to reach in
// (a / cos t, b · tan t): the vertices, the foci, the asymptotes, the eccentricity.
std::shared_ptr<const GraphMath> hyperbolaMath(double a, double b, bool alongX, double reach);
// y² = p·x (alongX) or x² = p·y, over from..to of the variable along the axis: the vertex
// where the range holds it, the focus, the directrix, the axis.
std::shared_ptr<const GraphMath> parabolaMath(double p, bool alongX, double from, double to);

} // namespace quillon
