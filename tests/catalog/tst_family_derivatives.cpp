/*
 * Checks the symbolic derivatives of the curve families against expected formulas. Each row calls
 * a family's builder for a GraphMath and pairs it with an equation; derivatives() turns the first
 * branch into a CurveCalculus and compares the equation as text, so an equal formula written
 * another way fails.
 */
#include "algebra/algebra_math.h"
#include "conics/conic_math.h"
#include "core/math/curve_calculus.h"
#include "trig/trig_math.h"

#include <QtTest>

#include <memory>

using namespace quillon;

namespace {

constexpr double Pi = 3.14159265358979323846;

} // namespace

// Each family's own curve, as its plot records it, differentiated exactly: the
// textbook's formula for its derivative.
class TestFamilyDerivatives : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void derivatives_data()
    {
        QTest::addColumn<std::shared_ptr<const GraphMath>>("math");
        QTest::addColumn<QString>("derivative");
        QTest::newRow("y = sin(2x + π/3)") << angleCurveMath(AngleCurve::Sine, 1, 2, Pi / 3, 0, 2 * Pi)
                                           << "y′ = 2cos(2x + π/3)";
        // The chain rule gives 3 · 1/2 = 3/2, expected as a fraction and not as 1.5, though the
        // builder gets 0.5.
        QTest::newRow("y = 3cos(x/2)") << angleCurveMath(AngleCurve::Cosine, 3, 0.5, 0, 0, 2 * Pi)
                                       << "y′ = −(3/2)sin((1/2)x)";
        QTest::newRow("y = tan x") << angleCurveMath(AngleCurve::Tangent, 1, 1, 0, -1, 1) << "y′ = 1/cos²(x)";
        QTest::newRow("y = cot x") << angleCurveMath(AngleCurve::Cotangent, 1, 1, 0, 0.5, 2) << "y′ = −1/sin²(x)";
        QTest::newRow("y = x³") << powerMath(3, 1, -2, 2) << "y′ = 3x²";
        QTest::newRow("y = x^(1/2)") << powerMath(1, 2, 0, 3) << "y′ = 1/(2√x)";
        QTest::newRow("y = x^(2/3)") << powerMath(2, 3, -2, 2) << "y′ = 2/(3∛x)";
        QTest::newRow("y = 2ˣ") << exponentialMath(2, -3, 3) << "y′ = 2ˣln 2";
        QTest::newRow("y = lg x") << logarithmMath(10, 0.5, 10) << "y′ = 1/(x ln 10)";
        // The first branch alone is tested, so this row and the last need the upper half to come
        // first: the lower half's slope has the opposite sign.
        QTest::newRow("x² + y² = 9, upper half") << circleMath(3) << "y′ = −x/√(9 − x²)";
        QTest::newRow("x² = 4y") << parabolaMath(4, false, 0, 4) << "y′ = (1/2)x";
        QTest::newRow("y² = 4x, upper half") << parabolaMath(4, true, 0, 4) << "y′ = 1/√x";
    }
    void derivatives()
    {
        QFETCH(std::shared_ptr<const GraphMath>, math);
        // Must precede front(), which is undefined on an empty vector.
        QVERIFY(math && !math->branches.empty());
        QString reason;
        const std::optional<CurveCalculus> curve = CurveCalculus::of(math->branches.front(), math->xStyle, &reason);
        QVERIFY2(curve, qPrintable(reason));
        QTEST(curve->derivativeEquation(), "derivative");
    }
};

QTEST_GUILESS_MAIN(TestFamilyDerivatives)
#include "tst_family_derivatives.moc"
