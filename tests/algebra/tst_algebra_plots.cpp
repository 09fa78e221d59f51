/*
 * Runs the power, exponential and logarithm plots without any window and checks what they leave
 * behind: the recorded canvas operations, the messages and the plot state. Field texts are packed
 * into a Press, so one table can mix the three functions, and each run gets a new PlotFixture. A
 * drawn plot is expected as a clear, a scale, six axis lines and then the curve, which traceLines
 * cuts out and chainsOf splits at its gaps. The tables fix the frame, the order of the refusals,
 * the branches of the power curve, the ends of the traces and the rounding of the numerator.
 */
#include "algebra/algebra_plots.h"
#include "core/plot/messages.h"
#include "core/plot/plot_procedure.h"
#include "support/plot_fixture.h"

#include <QtTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>

using namespace quillon;
using quillon::test::CanvasOp;
using quillon::test::PlotFixture;
using quillon::test::markedState;
using quillon::test::near;
using quillon::test::sameState;

namespace {

// Two axes and two strokes for each of the two arrowheads, all drawn before the curve.
constexpr int AxisLines = 6;

// One press of OK on one of the three dialogs, so that their rows share a table.
struct Press {
    // Returns what the plot function returns: true when it drew, false when it refused.
    std::function<bool(const PlotContext&)> run;
};

// The overloads choose the plot function by the type of the fields. The lambda captures a copy,
// because the row outlives the temporary it was built from.
Press press(const PowerFields& fields)
{
    return {[fields](const PlotContext& c) { return plotPower(fields, c); }};
}
Press press(const ExponentialFields& fields)
{
    return {[fields](const PlotContext& c) { return plotExponential(fields, c); }};
}
Press press(const LogarithmFields& fields)
{
    return {[fields](const PlotContext& c) { return plotLogarithm(fields, c); }};
}

// Option2 is left at its default, so the exponent comes from txtK; the fields not named here keep
// their default texts too.
PowerFields whole(const QString& k, const QString& min, const QString& max)
{
    PowerFields f;
    f.txtK = k;
    f.txtMin = min;
    f.txtMax = max;
    return f;
}

// Setting Option2 selects the second form, where the exponent is n / m.
PowerFields fraction(const QString& n, const QString& m, const QString& min, const QString& max)
{
    PowerFields f;
    f.Option2 = true;
    f.txtN = n;
    f.txtM = m;
    f.txtMin = min;
    f.txtMax = max;
    return f;
}

// The exponential and the logarithm name their fields alike.
template <typename Fields>
Fields baseD(const QString& d, const QString& min, const QString& max)
{
    Fields f;
    f.txtD = d;
    f.txtMin = min;
    f.txtMax = max;
    return f;
}

// The second form, with base n / m: 1 and 2 give one half. Fields appears only in the return type,
// so a caller has to name it, as in baseNM<LogarithmFields>.
template <typename Fields>
Fields baseNM(const QString& n, const QString& m, const QString& min, const QString& max)
{
    Fields f;
    f.Option2 = true;
    f.txtN = n;
    f.txtM = m;
    f.txtMin = min;
    f.txtMax = max;
    return f;
}

QString text(const char* message)
{
    return QString::fromUtf8(message);
}


// Text for a failed comparison. Seventeen significant digits tell any two different doubles apart,
// so a mismatch in the last bit is visible.
QString numbers(double a, double b)
{
    return QStringLiteral("%1 / %2").arg(a, 0, 'g', 17).arg(b, 0, 'g', 17);
}

// The lines after the axes.
std::vector<CanvasOp> traceLines(const PlotFixture& f)
{
    // Needs a plot that drew its axes. After a refusal, or with overlay on, the first six lines
    // would not be axes or would not exist.
    std::vector<CanvasOp> lines = f.recorder.lines();
    lines.erase(lines.begin(), lines.begin() + AxisLines);
    return lines;
}

// The trace split where a line does not start at the end of the one before it.
std::vector<std::vector<CanvasOp>> chainsOf(const std::vector<CanvasOp>& lines)
{
    std::vector<std::vector<CanvasOp>> chains;
    for (const CanvasOp& line : lines) {
        // Exact comparison works because a continuing line starts at the very single-precision
        // point where the last one ended. When one branch runs from 0 to -1.99 and the next starts
        // at 0 again, the ends differ and a new chain begins.
        if (chains.empty() || chains.back().back().x2 != line.x1 ||
            chains.back().back().y2 != line.y1)
            chains.emplace_back();
        chains.back().push_back(line);
    }
    return chains;
}


using Curve = std::function<double(double)>;

} // namespace

// Test columns are stored in QVariant, which needs these types declared; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(quillon::PowerFields)
Q_DECLARE_METATYPE(Curve)

class TestAlgebraPlots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fitsTheFrame_data();
    void fitsTheFrame();
    void refusesBeforeDrawing_data();
    void refusesBeforeDrawing();
    void powerCases_data();
    void powerCases();
    void traceEnds_data();
    void traceEnds();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void numeratorIsRoundedBeforeDividing_data();
    void numeratorIsRoundedBeforeDividing();
    void overlayStillStoresTheFrame();
};

void TestAlgebraPlots::fitsTheFrame_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<double>("spanX");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top"); // the bottom is always -top
    QTest::addColumn<double>("arrowLen");
    QTest::addColumn<double>("rangeLeft"); // FrameLeft and FrameRight after the trace
    QTest::addColumn<double>("rangeRight");

    // The range -2..2 has span 4. The left edge is -2 less the margin 0.5, the right edge is the
    // span plus 0.5, and the top is half the width of 7, so 3.5.
    QTest::newRow("power defaults") << press(PowerFields{}) << 4.0 << -2.5 << 4.5 << 3.5
                                    << 3.5 / 30 << -2.0 << 2.0;
    QTest::newRow("power, second form's defaults")
        << press(fraction("1", "2", "0", "3")) << 3.0 << -0.5 << 3.5 << 2.0 << 2.0 / 30 << 0.0
        << 3.0;
    // At width 10 the margin grows to 1.5: -5 - 1.5 = -6.5, 10 + 1.5 = 11.5, and half of 18 is 9.
    // The next row, just below 10, still has 0.5.
    QTest::newRow("power, width 10 across 0")
        << press(whole("1", "-5", "5")) << 10.0 << -6.5 << 11.5 << 9.0 << 9.0 / 30 << -5.0
        << 5.0;
    QTest::newRow("power, width 9.99 keeps margin 0.5")
        << press(whole("1", "0", "9.99")) << 9.99 << -0.5 << 10.49 << 5.495 << 5.495 / 30
        << 0.0 << 9.99;
    QTest::newRow("power, xmin = xmax = 0")
        << press(whole("0", "0", "0")) << 0.0 << -0.5 << 0.5 << 0.5 << 0.5 / 30 << 0.0 << 0.0;
    // The right edge 0.5 is smaller here than the top 2, and the arrow length is a thirtieth of
    // the right edge. In the other rows the top is no larger than the right edge and gives the
    // length.
    QTest::newRow("power, wholly left of 0: origin at the right")
        << press(fraction("1", "3", "-3", "-1")) << 3.0 << -3.5 << 0.5 << 2.0 << 0.5 / 30
        << 0.0 << -1.0;
    // The right branch is drawn last and starts at 0.5, so that is what FrameLeft holds
    // afterwards, not the entered -2.
    QTest::newRow("power, negative k: the last branch's bounds stay")
        << press(whole("-1", "-2", "2")) << 4.0 << -2.5 << 4.5 << 3.5 << 3.5 / 30 << 0.5
        << 2.0;
    QTest::newRow("power, negative k with no branch: the range stays")
        << press(whole("-1", "0", "0")) << 0.0 << -0.5 << 0.5 << 0.5 << 0.5 / 30 << 0.0 << 0.0;
    QTest::newRow("exponential defaults") << press(ExponentialFields{}) << 6.0 << -3.5 << 6.5
                                          << 5.0 << 5.0 / 30 << -3.0 << 3.0;
    QTest::newRow("exponential, second form's defaults")
        << press(baseNM<ExponentialFields>("1", "2", "-3", "3")) << 6.0 << -3.5 << 6.5 << 5.0
        << 5.0 / 30 << -3.0 << 3.0;
    // The left edge is just minus the margin of 1.5, because the entered minimum of 0.15 plays no
    // part in the frame.
    QTest::newRow("logarithm defaults") << press(LogarithmFields{}) << 10.0 << -1.5 << 11.5
                                        << 6.5 << 6.5 / 30 << 0.15 << 10.0;
    QTest::newRow("logarithm, second form's defaults")
        << press(baseNM<LogarithmFields>("1", "2", "0.15", "10")) << 10.0 << -1.5 << 11.5
        << 6.5 << 6.5 / 30 << 0.15 << 10.0;
    QTest::newRow("logarithm, the frame follows xmax alone")
        << press(baseD<LogarithmFields>("2", "5", "5")) << 5.0 << -0.5 << 5.5 << 3.0 << 3.0 / 30
        << 5.0 << 5.0;
}

void TestAlgebraPlots::fitsTheFrame()
{
    QFETCH(Press, press);
    QFETCH(double, spanX);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, top);
    QFETCH(double, arrowLen);
    QFETCH(double, rangeLeft);
    QFETCH(double, rangeRight);

    PlotFixture f;
    // Starting from marked values shows which members a plot writes and which it leaves.
    f.state = markedState();
    QVERIFY(press.run(f.context()));
    QVERIFY(f.messages.shown.isEmpty());
    const PlotState& s = f.state;
    QVERIFY2(near(s.SpanX, spanX), qPrintable(numbers(s.SpanX, spanX)));
    QVERIFY2(near(s.FrameTop, top), qPrintable(numbers(s.FrameTop, top)));
    QCOMPARE(s.FrameBottom, -s.FrameTop);
    // Margin holds the arrow length once the plot is done, which is why it also supplies the arrow
    // strokes below.
    QVERIFY2(near(s.Margin, arrowLen), qPrintable(numbers(s.Margin, arrowLen)));
    // After the trace these two members hold the bounds last traced, so the frame's edges have to
    // be checked on the recorded scale operation instead.
    QCOMPARE(s.FrameLeft, rangeLeft);
    QCOMPARE(s.FrameRight, rangeRight);
    // No column feeds this value: SpanY must be the same whatever the range or the function.
    QCOMPARE(s.SpanY, 22.0);

    const std::vector<CanvasOp>& ops = f.recorder.ops();
    // Guards the indexing below: a clear, a scale and the six axis lines must be there.
    QVERIFY(ops.size() >= 2 + AxisLines);
    QCOMPARE(ops[0].kind, CanvasOp::Kind::Cls);
    const CanvasOp scale{CanvasOp::Kind::Scale, float(left), float(top), float(right), float(-top)};
    QVERIFY2(ops[1] == scale, qPrintable(toString(ops[1])));
    const auto line = [&](double x1, double y1, double x2, double y2) {
        return test::lineOp(float(x1), float(y1), float(x2), float(y2), f.canvas.ForeColor());
    };
    const std::vector<CanvasOp> axes(ops.begin() + 2, ops.begin() + 2 + AxisLines);
    const double a = s.Margin;
    // In drawing order: x axis, y axis, arrowhead at the right end, arrowhead at the top. With the
    // power defaults a is about 0.117, so the right strokes run from (4.383, ±0.117) to (4.5, 0).
    const std::vector<CanvasOp> expected = {
        line(left, 0, right, 0),         line(0, -top, 0, top),
        line(right - a, a, right, 0),    line(right - a, -a, right, 0),
        line(a, top - a, 0, top),        line(-a, top - a, 0, top)};
    for (int i = 0; i < AxisLines; ++i)
        QVERIFY2(axes[i] == expected[i], qPrintable(toString(axes[i])));
}

void TestAlgebraPlots::refusesBeforeDrawing_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<QString>("message");
    // The typed range, which even a refused press stores in FrameLeft and FrameRight.
    QTest::addColumn<double>("enteredMin");
    QTest::addColumn<double>("enteredMax");

    const QString exponent = QStringLiteral("指数必须为整数！请检查。");
    const QString radicand = QStringLiteral("被开方数必须为非负数！请检查。");
    const QString denominator = QStringLiteral("分母不能为零！请检查。");
    const QString logOfNonPositive = QStringLiteral("对数的真数必须为正实数！请检查。");
    const QString minAboveMax = text(messages::MinAboveMax);
    const QString base = text(messages::InvalidBase);
    const QString outOfRange = text(messages::ValueOutOfRange);
    const QString tooLarge = text(messages::RangeTooLarge);

    QTest::newRow("power: k = 2.5") << press(whole("2.5", "-2", "2")) << exponent << -2.0 << 2.0;
    // Two errors at once, here and in the rows like it, fix the order of the checks: only the
    // message of the earlier check may appear.
    QTest::newRow("power: k not whole before a reversed range")
        << press(whole("2.5", "3", "1")) << exponent << 3.0 << 1.0;
    QTest::newRow("power: even m left of 0") << press(fraction("1", "4", "-1", "2")) << radicand
                                             << -1.0 << 2.0;
    QTest::newRow("power: even m before a reversed range")
        << press(fraction("1", "4", "-1", "-2")) << radicand << -1.0 << -2.0;
    QTest::newRow("power: reversed range") << press(whole("2", "3", "1")) << minAboveMax << 3.0
                                           << 1.0;
    // Zero is even, the range starts left of 0 and it is reversed, so three checks could refuse
    // this input; the denominator's must win.
    QTest::newRow("power: m = 0 comes first")
        << press(fraction("1", "0", "-1", "-2")) << denominator << -1.0 << -2.0;
    QTest::newRow("power: empty m") << press(fraction("1", "", "0", "3")) << denominator << 0.0
                                    << 3.0;
    QTest::newRow("power: k beyond single") << press(whole("1e39", "-2", "2")) << outOfRange
                                            << -2.0 << 2.0;
    // 1e-39 still has a tiny single-precision form, but 1 / 1e-39 is 1e39, above the largest
    // single of about 3.4e38. The quotient has to be checked, not just its parts.
    QTest::newRow("power: n / m beyond single")
        << press(fraction("1", "1e-39", "0", "3")) << outOfRange << 0.0 << 3.0;
    QTest::newRow("power: range end beyond single")
        << press(whole("1", "0", "1e39")) << outOfRange << 0.0 << 1e39;
    // Both ends fit, but the span between them is 6e38, which does not.
    QTest::newRow("power: frame beyond single though the ends fit")
        << press(whole("1", "-3e38", "3e38")) << outOfRange << -3e38 << 3e38;
    // 10001 / 0.01 is about 1,000,100 steps, slightly over the limit of a million.
    QTest::newRow("power: just over a million segments")
        << press(whole("1", "0", "10001")) << tooLarge << 0.0 << 10001.0;
    // Each branch takes about 600,000 steps and would pass alone; the limit applies to their sum
    // of about 1.2 million.
    QTest::newRow("power: negative k, two branches together too long")
        << press(whole("-1", "-6000", "6000")) << tooLarge << -6000.0 << 6000.0;
    // Neighbouring singles near 1e15 lie about 67 million apart, so adding 0.01 changes nothing
    // and the loop would never reach its end. The range is refused although it has no width.
    QTest::newRow("power: a counter that cannot advance")
        << press(whole("1", "1e15", "1e15")) << tooLarge << 1e15 << 1e15;

    QTest::newRow("exponential: d = 1") << press(baseD<ExponentialFields>("1", "-3", "3"))
                                        << base << -3.0 << 3.0;
    QTest::newRow("exponential: d = 0") << press(baseD<ExponentialFields>("0", "-3", "3"))
                                        << base << -3.0 << 3.0;
    QTest::newRow("exponential: d = -2") << press(baseD<ExponentialFields>("-2", "-3", "3"))
                                         << base << -3.0 << 3.0;
    QTest::newRow("exponential: empty d") << press(baseD<ExponentialFields>("", "-3", "3"))
                                          << base << -3.0 << 3.0;
    // Singles just above 1 are about 1.2e-7 apart, so this text becomes exactly 1. The base must
    // be judged after it is converted.
    QTest::newRow("exponential: 1 + 1e-8 is 1 in single")
        << press(baseD<ExponentialFields>("1.00000001", "-3", "3")) << base << -3.0 << 3.0;
    QTest::newRow("exponential: 1e-46 is 0 in single")
        << press(baseD<ExponentialFields>("1e-46", "-3", "3")) << base << -3.0 << 3.0;
    QTest::newRow("exponential: n = m") << press(baseNM<ExponentialFields>("3", "3", "-3", "3"))
                                        << base << -3.0 << 3.0;
    QTest::newRow("exponential: m = 0") << press(baseNM<ExponentialFields>("1", "0", "-3", "3"))
                                        << base << -3.0 << 3.0;
    // A half goes to the even neighbour, so n becomes 0 and the base 0 / 2 is 0.
    QTest::newRow("exponential: n = 0.5 rounds to 0")
        << press(baseNM<ExponentialFields>("0.5", "2", "-3", "3")) << base << -3.0 << 3.0;
    // Rounds to 32768, one more than a signed 16-bit number can hold.
    QTest::newRow("exponential: n beyond 16 bits")
        << press(baseNM<ExponentialFields>("32767.5", "2", "-3", "3")) << outOfRange << -3.0
        << 3.0;
    QTest::newRow("exponential: d beyond single")
        << press(baseD<ExponentialFields>("1e39", "-3", "3")) << outOfRange << -3.0 << 3.0;
    QTest::newRow("exponential: invalid base before a reversed range")
        << press(baseD<ExponentialFields>("1", "3", "1")) << base << 3.0 << 1.0;
    QTest::newRow("exponential: reversed range")
        << press(baseD<ExponentialFields>("2", "3", "1")) << minAboveMax << 3.0 << 1.0;
    QTest::newRow("exponential: a counter that cannot advance")
        << press(baseD<ExponentialFields>("2", "-1e15", "1e15")) << tooLarge << -1e15 << 1e15;

    QTest::newRow("logarithm: d = 1") << press(baseD<LogarithmFields>("1", "0.15", "10"))
                                      << base << 0.15 << 10.0;
    QTest::newRow("logarithm: 1 + 1e-8 is 1 in single")
        << press(baseD<LogarithmFields>("1.00000001", "0.15", "10")) << base << 0.15 << 10.0;
    QTest::newRow("logarithm: n = m") << press(baseNM<LogarithmFields>("2", "2", "0.15", "10"))
                                      << base << 0.15 << 10.0;
    QTest::newRow("logarithm: n = 0") << press(baseNM<LogarithmFields>("0", "2", "0.15", "10"))
                                      << base << 0.15 << 10.0;
    QTest::newRow("logarithm: empty m") << press(baseNM<LogarithmFields>("1", "", "0.15", "10"))
                                        << base << 0.15 << 10.0;
    QTest::newRow("logarithm: n beyond 16 bits")
        << press(baseNM<LogarithmFields>("-32768.6", "2", "0.15", "10")) << outOfRange << 0.15
        << 10.0;
    QTest::newRow("logarithm: invalid base before xmin = 0")
        << press(baseD<LogarithmFields>("-2", "0", "10")) << base << 0.0 << 10.0;
    QTest::newRow("logarithm: xmin = 0") << press(baseD<LogarithmFields>("2", "0", "10"))
                                         << logOfNonPositive << 0.0 << 10.0;
    QTest::newRow("logarithm: xmin <= 0 before a reversed range")
        << press(baseD<LogarithmFields>("2", "-1", "-2")) << logOfNonPositive << -1.0 << -2.0;
    QTest::newRow("logarithm: reversed range") << press(baseD<LogarithmFields>("2", "3", "1"))
                                               << minAboveMax << 3.0 << 1.0;
    QTest::newRow("logarithm: just over a million segments")
        << press(baseD<LogarithmFields>("2", "1", "10002")) << tooLarge << 1.0 << 10002.0;
}

void TestAlgebraPlots::refusesBeforeDrawing()
{
    QFETCH(Press, press);
    QFETCH(QString, message);
    QFETCH(double, enteredMin);
    QFETCH(double, enteredMax);

    PlotFixture f;
    f.state = markedState();
    QVERIFY(!press.run(f.context()));
    QCOMPARE(f.messages.shown, QStringList{message});
    QVERIFY(f.recorder.ops().empty());

    // The expected state is the marked one with only the entered range changed, so a write to any
    // other member during a refused press shows up.
    PlotState expected = markedState();
    expected.FrameLeft = enteredMin;
    expected.FrameRight = enteredMax;
    const PlotState& s = f.state;
    QCOMPARE(s.FrameLeft, expected.FrameLeft);
    QCOMPARE(s.FrameRight, expected.FrameRight);
    const std::vector<double> rest = {s.FrameBottom, s.FrameTop, s.LoopX, s.PrevX, s.PrevY,
                                      s.CurX,        s.CurY,     s.Margin, s.SpanX, s.SpanY};
    const std::vector<double> restExpected = {expected.FrameBottom, expected.FrameTop,
                                              expected.LoopX,       expected.PrevX,
                                              expected.PrevY,       expected.CurX,
                                              expected.CurY,        expected.Margin,
                                              expected.SpanX,       expected.SpanY};
    QCOMPARE(rest, restExpected);
}

void TestAlgebraPlots::powerCases_data()
{
    QTest::addColumn<PowerFields>("fields");
    // The chains are listed in drawing order, which is part of what is checked; x() is where a
    // chain starts and y() where it ends.
    QTest::addColumn<QList<QPointF>>("chains"); // first and last x drawn of each chain
    QTest::addColumn<Curve>("curve");           // what each drawn point must lie on

    const auto power = [](double e) { return [e](double x) { return std::pow(x, e); }; };
    // pow gives NaN for a negative base with a fractional exponent, so the root is taken of |x|
    // and the sign put back: -8 with e = 1/3 gives -2.
    const auto oddRoot = [](double e) {
        return [e](double x) { return std::copysign(std::pow(std::fabs(x), e), x); };
    };
    // An even numerator drops the sign: -8 with e = 2/3 gives 4, as 8 does.
    const auto evenRoot = [](double e) {
        return [e](double x) { return std::pow(std::fabs(x), e); };
    };
    const auto constant = [](double c) { return [c](double) { return c; }; };

    QTest::newRow("case 1: k = 2") << whole("2", "-2", "2") << QList<QPointF>{{-2, 1.99}}
                                   << Curve(power(2));
    QTest::newRow("case 1: empty k reads 0") << whole("", "-2", "2")
                                             << QList<QPointF>{{-2, 1.99}} << Curve(constant(1));
    QTest::newRow("case 1: 0^0 at xmin = xmax = 0")
        << whole("0", "0", "0") << QList<QPointF>{{0, 0}} << Curve(constant(1));
    // A single holds whole numbers exactly up to 2^24 = 16777216. The odd 16777217 becomes that
    // even number, so -1 raised to it is 1 and not -1.
    QTest::newRow("case 1: k is held in single, 16777217 as 16777216")
        << whole("16777217", "-1", "-1") << QList<QPointF>{{-1, -1}} << Curve(constant(1));
    QTest::newRow("case 2: k = -1 over -2..2, left branch up to the last step below -0.5")
        << whole("-1", "-2", "2") << QList<QPointF>{{-2, -0.51}, {0.5, 1.99}} << Curve(power(-1));
    QTest::newRow("case 2: k = -1 over -1..1")
        << whole("-1", "-1", "1") << QList<QPointF>{{-1, -0.01}, {0.001, 0.991}}
        << Curve(power(-1));
    // The right branch comes first here, while in the rows with k = -1 the left one does.
    QTest::newRow("case 2: k = -2 over -3..0.5, right branch first")
        << whole("-2", "-3", "0.5") << QList<QPointF>{{0.001, 0.491}, {-3, -0.34}}
        << Curve(power(-2));
    QTest::newRow("case 2: k = -3 left of 0 only")
        << whole("-3", "-0.5", "-0.2") << QList<QPointF>{{-0.5, -0.01}} << Curve(power(-3));
    QTest::newRow("case 2: no branch at xmin = xmax = 0")
        << whole("-1", "0", "0") << QList<QPointF>{} << Curve(power(-1));
    // This chain reaches its upper end 3, whereas -2..2 stops at 1.99. Adding 0.01 in single
    // precision accumulates rounding, and the start value decides on which side of the end the
    // last sum falls.
    QTest::newRow("case 3: square root, defaults of the second form")
        << fraction("1", "2", "0", "3") << QList<QPointF>{{0, 3}} << Curve(power(0.5));
    // Both halves start at 0 and run outwards, the left one first, so they are two chains although
    // they meet at the origin.
    QTest::newRow("case 4: 1/3 reflected through the origin")
        << fraction("1", "3", "-2", "2") << QList<QPointF>{{0, -1.99}, {0, 1.99}}
        << Curve(oddRoot(1.0 / 3));
    // The chain runs from 0 to -3: the entered maximum of -1 does not limit it.
    QTest::newRow("case 4: wholly left of 0")
        << fraction("1", "3", "-3", "-1") << QList<QPointF>{{0, -3}} << Curve(oddRoot(1.0 / 3));
    QTest::newRow("case 4: m = 2.5 counts as odd")
        << fraction("1", "2.5", "-1", "1") << QList<QPointF>{{0, -0.99}, {0, 0.99}}
        << Curve(oddRoot(0.4));
    QTest::newRow("case 4: right of 0 in one chain")
        << fraction("1", "3", "1", "2") << QList<QPointF>{{1, 1.99}} << Curve(power(1.0 / 3));
    QTest::newRow("case 5: 2/3 mirrored in the y axis")
        << fraction("2", "3", "-2", "2") << QList<QPointF>{{0, -1.99}, {0, 1.99}}
        << Curve(evenRoot(2.0 / 3));
    QTest::newRow("case 5: n = 0 is the line y = 1")
        << fraction("0", "3", "-2", "2") << QList<QPointF>{{0, -1.99}, {0, 1.99}}
        << Curve(constant(1));
    QTest::newRow("n and m even: one chain over the range")
        << fraction("2", "4", "0", "2") << QList<QPointF>{{0, 1.99}} << Curve(power(0.5));
}

void TestAlgebraPlots::powerCases()
{
    QFETCH(PowerFields, fields);
    QFETCH(QList<QPointF>, chains);
    QFETCH(Curve, curve);

    PlotFixture f;
    QVERIFY(plotPower(fields, f.context()));
    const std::vector<std::vector<CanvasOp>> drawn = chainsOf(traceLines(f));
    QCOMPARE(int(drawn.size()), int(chains.size()));
    for (int i = 0; i < chains.size(); ++i) {
        const std::vector<CanvasOp>& chain = drawn[i];
        // Each chain opens with a segment of zero length at its start.
        QCOMPARE(chain.front().x1, chain.front().x2);
        QVERIFY2(near(chain.front().x1, chains[i].x(), 1e-6), qPrintable(toString(chain.front())));
        QVERIFY2(near(chain.back().x2, chains[i].y(), 1e-6), qPrintable(toString(chain.back())));
        // Checking the end of each line covers the starts as well, because a line starts where the
        // one before it ended and the first has zero length. The allowance grows with |y|, since
        // single-precision error does.
        for (const CanvasOp& line : chain) {
            QCOMPARE(line.color, f.canvas.ForeColor());
            const double y = curve(line.x2);
            QVERIFY2(near(line.y2, y, 1e-5 * std::max(1.0, std::fabs(y))),
                     qPrintable(toString(line)));
        }
    }
}

void TestAlgebraPlots::traceEnds_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<int>("segments");
    QTest::addColumn<QPointF>("first"); // start of the first segment
    QTest::addColumn<QPointF>("last");  // end of the last segment

    QTest::newRow("power defaults: 400 additions pass 2 by rounding")
        << press(PowerFields{}) << 400 << QPointF(-2, 4) << QPointF(1.99, 1.99 * 1.99);
    // The counter runs 0.001, 0.011, ... 0.991, and the next value, 1.001, is past the end. These
    // 100 points give 100 segments because the first has zero length.
    QTest::newRow("power from 0.001 to 1 ends short of 1")
        << press(whole("1", "0.001", "1")) << 100 << QPointF(0.001, 0.001)
        << QPointF(0.991, 0.991);
    // 0.001 to the power -13 is 1e39, too large for a single. Leaving out that one point removes
    // two segments: the zero-length opening one and the one from 0.001 to 0.011.
    QTest::newRow("power k = -13: points beyond single near the pole left out")
        << press(whole("-13", "-1", "1")) << 100 + 100 - 2 << QPointF(-1, -1)
        << QPointF(0.991, std::pow(0.991, -13));
    // The value at 0 is infinite. The chain starts at 0.01 instead, again two segments fewer than
    // the 100 points would give.
    QTest::newRow("power n / m < 0 from 0: 0 to a negative power left out")
        << press(fraction("-1", "3", "0", "1")) << 100 - 2 << QPointF(0.01, std::pow(0.01, -1.0 / 3))
        << QPointF(0.99, std::pow(0.99, -1.0 / 3));
    // The first segment starts at -2.999, 0.001 after the entered minimum, and unlike the power
    // curve there is no zero-length opening.
    QTest::newRow("exponential defaults")
        << press(ExponentialFields{}) << 600 << QPointF(-2.999, std::pow(2, -2.999))
        << QPointF(3, 8);
    // The smallest single above 1, so the narrowest base that still passes the check which refuses
    // 1.00000001.
    QTest::newRow("exponential: base 1 + 2^-23 draws an almost flat curve")
        << press(baseD<ExponentialFields>("1.00000011920928955078125", "-3", "3")) << 600
        << QPointF(-2.999, 1 - 3 * FLT_EPSILON) << QPointF(3, 1 + 3 * FLT_EPSILON);
    QTest::newRow("exponential: n beyond 16 bits unused by the first form")
        << press([] {
               ExponentialFields e;
               e.txtN = QStringLiteral("40000");
               return e;
           }())
        << 600 << QPointF(-2.999, std::pow(2, -2.999)) << QPointF(3, 8);
    // 10^38.53 is about 3.39e38 and just fits; 10^38.54 is about 3.47e38 and does not.
    QTest::newRow("exponential: 10^x beyond single left out above 38.53")
        << press(baseD<ExponentialFields>("10", "0", "40")) << 3853
        << QPointF(0.001, std::pow(10, 0.001)) << QPointF(38.53, std::pow(10, 38.53));
    // A range too short for a single step still counts as drawn: the run must return true, with
    // axes but no curve.
    QTest::newRow("exponential: range narrower than a step")
        << press(baseD<ExponentialFields>("2", "1", "1.005")) << 0 << QPointF() << QPointF();
    QTest::newRow("logarithm defaults: 985 segments")
        << press(LogarithmFields{}) << 985 << QPointF(0.151, std::log2(0.151))
        << QPointF(10, std::log2(10));
    QTest::newRow("logarithm: xmin = xmax")
        << press(baseD<LogarithmFields>("2", "3", "3")) << 0 << QPointF() << QPointF();
}

void TestAlgebraPlots::traceEnds()
{
    QFETCH(Press, press);
    QFETCH(int, segments);
    QFETCH(QPointF, first);
    QFETCH(QPointF, last);

    PlotFixture f;
    QVERIFY(press.run(f.context()));
    const std::vector<CanvasOp> lines = traceLines(f);
    QCOMPARE(int(lines.size()), segments);
    // With no segments there is no first or last line to look at, and front() on an empty vector
    // is undefined.
    if (lines.empty())
        return;
    const auto close = [](double actual, double expected) {
        return near(actual, expected, 1e-6 * std::max(1.0, std::fabs(expected)));
    };
    QVERIFY2(close(lines.front().x1, first.x()) && close(lines.front().y1, first.y()),
             qPrintable(toString(lines.front())));
    QVERIFY2(close(lines.back().x2, last.x()) && close(lines.back().y2, last.y()),
             qPrintable(toString(lines.back())));
}

void TestAlgebraPlots::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected"); // 99999: no 16-bit form

    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("32767.49") << 32767.49 << 32767;
    QTest::newRow("32767.5") << 32767.5 << 99999;
    // Goes to the even -32768 and fits, while 32767.5 goes to the even 32768 and does not, so the
    // two limits are not symmetrical.
    QTest::newRow("-32768.5") << -32768.5 << -32768;
    QTest::newRow("-32768.51") << -32768.51 << 99999;
    QTest::newRow("infinity") << HUGE_VAL << 99999;
}

void TestAlgebraPlots::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    const std::optional<std::int16_t> whole16 = toWhole16(value);
    // 99999 lies outside the 16-bit range, so it cannot be mistaken for a real result.
    QCOMPARE(whole16 ? int(*whole16) : 99999, expected);
}

void TestAlgebraPlots::numeratorIsRoundedBeforeDividing_data()
{
    QTest::addColumn<Press>("fraction");
    QTest::addColumn<Press>("sameBase");

    // 2.5 rounds to the even 2, and 2 / 5 = 0.4. Dividing first would give 0.5 and a different
    // curve.
    QTest::newRow("exponential: 2.5 / 5 is 0.4")
        << press(baseNM<ExponentialFields>("2.5", "5", "-3", "3"))
        << press(baseD<ExponentialFields>("0.4", "-3", "3"));
    QTest::newRow("exponential: 3.5 / 5 is 0.8")
        << press(baseNM<ExponentialFields>("3.5", "5", "-3", "3"))
        << press(baseD<ExponentialFields>("0.8", "-3", "3"));
    // The default logarithm has base 2. Both 2.5 and the next row's 1.5 round to 2, one down and
    // one up.
    QTest::newRow("logarithm: 2.5 / 1 is 2") << press(baseNM<LogarithmFields>("2.5", "1", "0.15", "10"))
                                             << press(LogarithmFields{});
    QTest::newRow("logarithm: 1.5 / 1 is 2") << press(baseNM<LogarithmFields>("1.5", "1", "0.15", "10"))
                                             << press(LogarithmFields{});
    // Rounding m as well would give 1 / 2 = 0.5 and not 0.4.
    QTest::newRow("logarithm: m is not rounded, 1 / 2.5")
        << press(baseNM<LogarithmFields>("1", "2.5", "0.15", "10"))
        << press(baseD<LogarithmFields>("0.4", "0.15", "10"));
}

void TestAlgebraPlots::numeratorIsRoundedBeforeDividing()
{
    QFETCH(Press, fraction);
    QFETCH(Press, sameBase);

    PlotFixture a;
    PlotFixture b;
    QVERIFY(fraction.run(a.context()));
    QVERIFY(sameBase.run(b.context()));
    // Compares the complete recordings, scale and axes included, without tolerance: both ways of
    // entering the base must lead to the same number.
    QVERIFY(a.recorder.ops() == b.recorder.ops());
}

void TestAlgebraPlots::overlayStillStoresTheFrame()
{
    PlotFixture f;
    f.options.overlay = true;
    QVERIFY(plotExponential(ExponentialFields{}, f.context()));
    // The curve alone, in the canvas's scale as it was.
    const std::vector<CanvasOp>& ops = f.recorder.ops();
    // Exactly the 600 segments of the default curve, so the canvas was not cleared or rescaled and
    // no axes were drawn.
    QCOMPARE(int(ops.size()), 600);
    QVERIFY(std::all_of(ops.begin(), ops.end(),
                        [](const CanvasOp& op) { return op.kind == CanvasOp::Kind::Line; }));
    // The same top edge and arrow length as the default exponential without overlay, so the state
    // is fitted even when the canvas keeps its old scale.
    QCOMPARE(f.state.FrameTop, 5.0);
    QCOMPARE(f.state.Margin, 5.0 / 30);
}

// Nothing here creates a widget, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(TestAlgebraPlots)
#include "tst_algebra_plots.moc"
