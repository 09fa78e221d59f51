/*
 * Builds curves from formula text over a range and compares the equations, tables and messages
 * derived from them with results worked out by hand. Tangents, secants, derivatives, monotonicity
 * and areas all start from a curve made by curveOf. Where a question can have no answer, the
 * matching problem function is asked first, and an empty text from it means that the calculation
 * may go ahead. Expected texts are compared character for character, so they also fix how
 * fractions, roots, signs and rounded values are written.
 */
#include "core/math/curve_area.h"
#include "core/math/curve_calculus.h"
#include "core/math/monotonicity.h"

#include <QtTest>

#include <cmath>

using namespace quillon;

namespace {

// Gives the curve itself and not an optional, so the tests need no check of their own. A formula
// that is refused ends the whole test program through qFatal, with the formula and the reason in
// the message.
CurveCalculus curveOf(const QString& source, double from, double to, ExactStyle style = ExactStyle::Plain)
{
    QString reason;
    std::optional<CurveCalculus> curve = CurveCalculus::of({source.toStdString(), from, to}, style, &reason);
    if (!curve)
        qFatal("%s: %s", qPrintable(source), qPrintable(reason));
    return *curve;
}

constexpr double Pi = 3.14159265358979323846;

} // namespace

class TestCurveCalculus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Worked out by hand: y − f(x₀) = f′(x₀)(x − x₀), and the normal's slope −1/f′(x₀).
    void tangentsAndNormals_data()
    {
        QTest::addColumn<QString>("source");
        // Chooses ExactStyle::Angle, used by the rows whose x₀ is to be written as a multiple of
        // π.
        QTest::addColumn<bool>("angle");
        QTest::addColumn<double>("x0");
        QTest::addColumn<QString>("tangent");
        QTest::addColumn<QString>("normal");
        // f(1) = 1 and f′(1) = 2 give y = 2(x − 1) + 1 = 2x − 1. The normal's slope is −1/2, so it
        // meets the y axis at 1 + 1/2 = 3/2.
        QTest::newRow("x² at 1") << "x^2" << false << 1.0 << "y = 2x − 1" << "y = −(1/2)x + 3/2";
        // The slope is cos(π/6) = √3/2 and the normal's is −2/√3, written −2√3/3. With π in x₀ the
        // equation stays in point-slope form instead of being multiplied out.
        QTest::newRow("sin at π/6") << "sin(x)" << true << Pi / 6 << "y = (√3/2)(x − π/6) + 1/2"
                                    << "y = −(2√3/3)(x − π/6) + 1/2";
        // With slope 0 the normal's −1/f′ does not exist, and the normal is the vertical line x =
        // 0.
        QTest::newRow("cos at 0, flat") << "cos(x)" << true << 0.0 << "y = 1" << "x = 0";
        QTest::newRow("ln at 1") << "ln(x)" << false << 1.0 << "y = x − 1" << "y = −x + 1";
        QTest::newRow("eˣ at 0") << "exp(x)" << false << 0.0 << "y = x + 1" << "y = −x + 1";
        QTest::newRow("1/x at 2") << "1/x" << false << 2.0 << "y = −(1/4)x + 1" << "y = 4x − 15/2";
        QTest::newRow("x³ at 0, an inflection") << "x^3" << false << 0.0 << "y = 0" << "x = 0";
        // Here the slope grows without bound, so the roles are swapped: the tangent is vertical
        // and the normal is level. The curve exists on one side of the point only.
        QTest::newRow("√x at 0, vertical") << "sqrt(x)" << false << 0.0 << "x = 0" << "y = 0";
        QTest::newRow("circle's end, vertical") << "sqrt(9-x^2)" << false << 3.0 << "x = 3" << "y = 0";
        // The tangent is exact: 0.027 − 0.3 · 0.27 = −0.054. The normal meets the y axis at 0.027
        // + 10/9 = 1.1381…, which is rounded, so its whole equation takes ≈ although the slope
        // −100/27 is exact.
        QTest::newRow("decimals") << "x^3" << false << 0.3 << "y = 0.27x − 0.054" << "y ≈ −(100/27)x + 1.138";
        // The tangent at (1, e) passes through the origin, so no constant term is written. Rounded
        // coefficients have four significant digits.
        QTest::newRow("not exact: eˣ at 1") << "exp(x)" << false << 1.0 << "y ≈ 2.718x" << "y ≈ −0.3679x + 3.086";
    }
    void tangentsAndNormals()
    {
        QFETCH(QString, source);
        QFETCH(bool, angle);
        QFETCH(double, x0);
        const CurveCalculus curve = curveOf(source, -3, 3, angle ? ExactStyle::Angle : ExactStyle::Plain);
        QVERIFY(curve.tangentProblem(x0).isEmpty());
        const TangentAnswer answer = curve.tangentAt(x0);
        // When there is no tangent, the answer's own sentence becomes the failure message.
        QVERIFY2(answer.tangent, qPrintable(answer.said));
        QTEST(answer.tangent->equation, "tangent");
        QVERIFY(answer.normal);
        QTEST(answer.normal->equation, "normal");
    }

    // At a corner the two slopes are said and no tangent drawn; where f has no value, or
    // outside the range, there is no tangent to speak of.
    void noTangent_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("x0");
        QTest::addColumn<QString>("said");
        QTest::newRow("|x| at 0") << "abs(x)" << 0.0 << "x = 0 处没有切线：左侧斜率 −1，右侧斜率 1";
        // Left of 1 the function is 1 − x² with slope −2, right of it x² − 1 with slope 2.
        QTest::newRow("|x² − 1| at 1") << "abs(x^2-1)" << 1.0 << "x = 1 处没有切线：左侧斜率 −2，右侧斜率 2";
    }
    void noTangent()
    {
        QFETCH(QString, source);
        QFETCH(double, x0);
        const TangentAnswer answer = curveOf(source, -3, 3).tangentAt(x0);
        QVERIFY(!answer.tangent);
        QTEST(answer.said, "said");
    }
    void tangentProblems_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("x0");
        QTest::addColumn<QString>("problem");
        QTest::newRow("pole") << "1/x" << 0.0 << "函数在 x₀ = 0 处没有定义！请检查。";
        // −1 lies within the range −3 to 3, so it is the root that fails here and not the range
        // check.
        QTest::newRow("outside the domain") << "sqrt(x)" << -1.0 << "函数在 x₀ = −1 处没有定义！请检查。";
        QTest::newRow("outside the range") << "x^2" << 4.0 << "x₀ = 4 不在函数的取值范围内！请检查。";
    }
    void tangentProblems()
    {
        QFETCH(QString, source);
        QFETCH(double, x0);
        QTEST(curveOf(source, -3, 3).tangentProblem(x0), "problem");
    }

    // Tangents to x² through a point below it: t² − 2pt + q = 0, both roots.
    void tangentsThroughAPoint_data()
    {
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("py");
        QTest::addColumn<QList<double>>("touching");
        // With p = 1 and q = −3, t² − 2t − 3 = 0 gives t = −1 and t = 3. The lists are compared in
        // order, so the smaller root comes first.
        QTest::newRow("(1, −3)") << 1.0 << -3.0 << QList<double>{-1, 3};
        QTest::newRow("(0, −1)") << 0.0 << -1.0 << QList<double>{-1, 1};
        // t² − 4t + 4 = 0 has the double root 2, which must be listed once.
        QTest::newRow("on the curve") << 2.0 << 4.0 << QList<double>{2};
        QTest::newRow("above it: none") << 0.0 << 1.0 << QList<double>{};
    }
    void tangentsThroughAPoint()
    {
        QFETCH(double, px);
        QFETCH(double, py);
        const std::vector<double> found = curveOf(QStringLiteral("x^2"), -5, 5).tangentPointsThrough(px, py);
        QTEST(QList<double>(found.begin(), found.end()), "touching");
    }

    // The secant through x₀ and x₀ + h turns into the tangent as h goes to 0.
    void secants_data()
    {
        QTest::addColumn<double>("h");
        QTest::addColumn<QString>("secant");
        // For x² the slope through 1 and 1 + h is 2 + h, here 3, and the line passes through (1,
        // 1). The other rows give 21/10 and 3/2 in the same way.
        QTest::newRow("h = 1") << 1.0 << "y = 3x − 2";
        QTest::newRow("h = 1/10") << 0.1 << "y = (21/10)x − 11/10";
        QTest::newRow("h = −1/2") << -0.5 << "y = (3/2)x − 1/2";
    }
    void secants()
    {
        QFETCH(double, h);
        const std::optional<CurveLine> secant = curveOf(QStringLiteral("x^2"), -3, 3).secant(1, h);
        QVERIFY(secant);
        QTEST(secant->equation, "secant");
    }

    // f′ as the textbook writes it, for the families' closed forms and typed formulas.
    void derivatives_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("derivative");
        // The sources spell coefficients as fractions such as (1/1); the expected text drops
        // factors of 1 and denominators of 1.
        QTest::newRow("sine") << "(1/1)*sin((2/1)*x+(1*pi/3))" << "y′ = 2cos(2x + π/3)";
        // The factor is 3 · 1/2 = 3/2, and the zero phase disappears from the result.
        QTest::newRow("cosine") << "(3/1)*cos((1/2)*x+(0/1))" << "y′ = −(3/2)sin((1/2)x)";
        QTest::newRow("tangent") << "tan(x)" << "y′ = 1/cos²(x)";
        QTest::newRow("cotangent") << "cos(x)/((1/1)*sin(x))" << "y′ = −1/sin²(x)";
        QTest::newRow("power") << "x^(3)" << "y′ = 3x²";
        QTest::newRow("root") << "x^(1/2)" << "y′ = 1/(2√x)";
        QTest::newRow("exponential") << "(2/1)^x" << "y′ = 2ˣln 2";
        // A logarithm to base 2 arrives as a quotient of natural logarithms, and the constant ln 2
        // must stay in the denominator.
        QTest::newRow("logarithm") << "ln(x)/ln((2/1))" << "y′ = 1/(x ln 2)";
        QTest::newRow("circle's upper half") << "(1/1)*sqrt((9/1)-x^2)" << "y′ = −x/√(9 − x²)";
        QTest::newRow("cubic") << "x^3-3*x" << "y′ = 3x² − 3";
        QTest::newRow("product") << "x*exp(x)" << "y′ = xeˣ + eˣ";
    }
    void derivatives()
    {
        QFETCH(QString, source);
        QTEST(curveOf(source, -1, 1).derivativeEquation(), "derivative");
    }

    void monotonicity_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("angle");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QString>("table");
        // f′ = 3x² − 3 is zero at −1 and 1, where f is 2 and −2. The greatest value, 65/8, lies at
        // the end x = 5/2 and not at the local maximum, so the ends of the range have to be
        // compared too.
        QTest::newRow("x³ − 3x") << "x^3-3*x" << false << -2.5 << 2.5
                                 << "x\t(−5/2, −1)\t−1\t(−1, 1)\t1\t(1, 5/2)\n"
                                    "f′(x)\t+\t0\t−\t0\t+\n"
                                    "f(x)\t↗\t极大值 2\t↘\t极小值 −2\t↗\n"
                                    "最大值 65/8（x = 5/2），最小值 −65/8（x = −5/2）\n";
        // The sine peaks where 2x + π/3 = π/2, at x = π/12, and is lowest where it equals 3π/2, at
        // x = 7π/12.
        QTest::newRow("sin(2x + π/3) over a period") << "sin(2*x+pi/3)" << true << 0.0 << Pi
                                 << "x\t(0, π/12)\tπ/12\t(π/12, 7π/12)\t7π/12\t(7π/12, π)\n"
                                    "f′(x)\t+\t0\t−\t0\t+\n"
                                    "f(x)\t↗\t极大值 1\t↘\t极小值 −1\t↗\n"
                                    "最大值 1（x = π/12），最小值 −1（x = 7π/12）\n";
        // The pole has a column of its own between two falling stretches, and no line of greatest
        // and least values follows, since f is unbounded on both sides.
        QTest::newRow("1/x, a pole between") << "1/x" << false << -2.0 << 2.0
                                 << "x\t(−2, 0)\t0\t(0, 2)\n"
                                    "f′(x)\t−\t无定义\t−\n"
                                    "f(x)\t↘\t无定义\t↘\n";
    }
    void monotonicity()
    {
        QFETCH(QString, source);
        QFETCH(bool, angle);
        QFETCH(double, from);
        QFETCH(double, to);
        const Monotonicity table = monotonicityOf(curveOf(source, from, to, angle ? ExactStyle::Angle : ExactStyle::Plain));
        QTEST(table.table(), "table");
        // The facts say the same, stretch by stretch.
        const QString facts = table.facts().join(QLatin1Char('\n'));
        // The facts are the same result in sentences; each stretch has to appear there with the
        // exact interval text it carries.
        for (const Monotonicity::Stretch& s : table.stretches)
            QVERIFY2(facts.contains(s.exact), qPrintable(facts));
    }

    void areas_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        // The integral with its sign, while the text column holds the area, which counts parts
        // below the axis as positive.
        QTest::addColumn<QString>("signedText");
        QTest::addColumn<QString>("text");
        QTest::newRow("∫₀¹ x²") << "x^2" << 0.0 << 1.0 << "1/3" << "1/3";
        QTest::newRow("∫₀^π sin x") << "sin(x)" << 0.0 << Pi << "2" << "2";
        // The part from −1 to 0 gives −1/2 and the part from 0 to 2 gives 2: together 3/2 with
        // signs, and 1/2 + 2 = 5/2 as an area.
        QTest::newRow("signed: ∫₋₁² x") << "x" << -1.0 << 2.0 << "3/2" << "5/2";
        QTest::newRow("below the axis") << "x^2-1" << -1.0 << 1.0 << "−4/3" << "4/3";
        // The value is 4 ln 4 − 3, expected as a decimal with ten significant digits and the ≈
        // sign.
        QTest::newRow("ln x") << "ln(x)" << 1.0 << 4.0 << "≈ 2.545177444" << "≈ 2.545177444";
        // This function has no elementary antiderivative, so its value can only come from a
        // numerical method.
        QTest::newRow("numeric: e^(−x²)") << "exp(-x^2)" << 0.0 << 1.0 << "≈ 0.7468241328" << "≈ 0.7468241328";
    }
    void areas()
    {
        QFETCH(QString, source);
        QFETCH(double, a);
        QFETCH(double, b);
        // The range reaches below 0, where ln(x) has no value; that must not matter as long as a
        // to b lies within the domain.
        const CurveCalculus curve = curveOf(source, -5, 5);
        QVERIFY(areaProblem(curve, a, b).isEmpty());
        const CurveArea area = areaOf(curve, a, b);
        QTEST(area.signedText, "signedText");
        QTEST(area.text, "text");
    }

    void areaProblems_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a > b") << "x^2" << 2.0 << 1.0 << "积分下限 a = 2 不小于上限 b = 1！请检查。";
        QTest::newRow("outside the range") << "x^2" << 0.0 << 9.0 << "积分区间超出函数的取值范围！请检查。";
        // The two halves of 1/x would cancel to 0 by symmetry, so the pole has to be reported
        // instead of a number.
        QTest::newRow("across a pole") << "1/x" << -1.0 << 1.0 << "函数在 x = 0 附近没有定义，面积不存在！请检查。";
    }
    void areaProblems()
    {
        QFETCH(QString, source);
        QFETCH(double, a);
        QFETCH(double, b);
        QTEST(areaProblem(curveOf(source, -5, 5), a, b), "problem");
    }
};

QTEST_GUILESS_MAIN(TestCurveCalculus)
#include "tst_curve_calculus.moc"
