/*
 * Runs PlotProcedure against a PlotFixture and compares the complete list of canvas operations
 * held by its recorder, so a missing, extra or reordered call fails. The frame and the check box
 * options go into the fixture, and the procedure reads them through f.context(). Refusals show up
 * as texts collected in f.messages. countPasses and totalSegments are free functions and are
 * checked without a fixture.
 */
#include "core/plot/messages.h"
#include "core/plot/plot_procedure.h"
#include "support/plot_fixture.h"

#include <QtTest>

#include <cfloat>
#include <limits>

using namespace quillon;
using quillon::test::CanvasOp;
using quillon::test::lineOp;
using quillon::test::PlotFixture;

namespace {

// Takes the edges as left, right, bottom, top, whereas a recorded Scale lists left, top, right,
// bottom. Mixing up the two orders gives a wrong frame without a compile error, since all are
// doubles.
void setFrame(PlotState& state, double left, double right, double bottom, double top)
{
    state.FrameLeft = left;
    state.FrameRight = right;
    state.FrameBottom = bottom;
    state.FrameTop = top;
}

} // namespace

class TestPlotProcedure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prepareCanvasClearsAndScalesUnlessOverlay_data();
    void prepareCanvasClearsAndScalesUnlessOverlay();
    void prepareSquareCanvas_data();
    void prepareSquareCanvas();
    void arrowLenTakesTheSmallerEdge_data();
    void arrowLenTakesTheSmallerEdge();
    void drawAxesDrawsSixLinesInOrder();
    void eitherCheckBoxSuppressesAxes_data();
    void eitherCheckBoxSuppressesAxes();
    void countsPassesInTheCountersPrecision_data();
    void countsPassesInTheCountersPrecision();
    void totalSegmentsStopsAtTheCap();
    void guardsRefuseWithOneMessage_data();
    void guardsRefuseWithOneMessage();
    void unrepresentablePointsAreLeftOut();
};

void TestPlotProcedure::prepareCanvasClearsAndScalesUnlessOverlay_data()
{
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<bool>("noAxes");
    QTest::addColumn<bool>("prepared");
    QTest::newRow("plain") << false << false << true;
    QTest::newRow("no axes still clears and scales") << false << true << true;
    // Overlay alone decides: an overlaid curve must land on the existing picture in its existing
    // scale, so noAxes changes nothing in any of the four rows.
    QTest::newRow("overlay keeps image and scale") << true << false << false;
    QTest::newRow("both as overlay") << true << true << false;
}

void TestPlotProcedure::prepareCanvasClearsAndScalesUnlessOverlay()
{
    QFETCH(bool, overlay);
    QFETCH(bool, noAxes);
    QFETCH(bool, prepared);
    PlotFixture f;
    f.options = {overlay, noAxes};
    setFrame(f.state, -0.5, 6.78318530717958, -4.14159265358979, 4.14159265358979);
    PlotProcedure(f.context()).prepareCanvas();
    // The clear comes before the scale. The frame's doubles reach the canvas as floats, hence the
    // f suffixes needed for an exact match.
    const std::vector<CanvasOp> expected = {
        {CanvasOp::Kind::Cls},
        {CanvasOp::Kind::Scale, -0.5f, 4.14159265358979f, 6.78318530717958f, -4.14159265358979f},
    };
    QVERIFY(f.recorder.ops() == (prepared ? expected : std::vector<CanvasOp>{}));
}

void TestPlotProcedure::prepareSquareCanvas_data()
{
    QTest::addColumn<bool>("onWidth");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    // The chosen direction supplies both axes: with x from -6.5 to 6.5 and y from -5.5 to 5.5,
    // true scales both to ±6.5 and false scales both to ±5.5.
    QTest::newRow("on the width") << true << -6.5f << 6.5f;
    QTest::newRow("on the height") << false << -5.5f << 5.5f;
}

void TestPlotProcedure::prepareSquareCanvas()
{
    QFETCH(bool, onWidth);
    QFETCH(float, low);
    QFETCH(float, high);
    PlotFixture f;
    setFrame(f.state, -6.5, 6.5, -5.5, 5.5);
    PlotProcedure(f.context()).prepareSquareCanvas(onWidth);
    const std::vector<CanvasOp> expected = {{CanvasOp::Kind::Cls},
                                            {CanvasOp::Kind::Scale, low, high, high, low}};
    QVERIFY(f.recorder.ops() == expected);
}

void TestPlotProcedure::arrowLenTakesTheSmallerEdge_data()
{
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("arrowLen");
    // The length is a thirtieth of the smaller of the right and top edges: right 0.5 against top
    // 4.14 gives 0.5 / 30, about 0.0167.
    QTest::newRow("top smaller") << 6.78318530717958 << 4.14159265358979 << 4.14159265358979 / 30;
    QTest::newRow("right smaller") << 0.5 << 4.14159265358979 << 0.5 / 30;
    QTest::newRow("equal") << 3.5 << 3.5 << 3.5 / 30;
}

void TestPlotProcedure::arrowLenTakesTheSmallerEdge()
{
    QFETCH(double, right);
    QFETCH(double, top);
    QFETCH(double, arrowLen);
    PlotFixture f;
    // Left and bottom stay at -1, below every right and top used here, so a minimum that took them
    // in would give a negative length and fail.
    setFrame(f.state, -1, right, -1, top);
    QCOMPARE(PlotProcedure(f.context()).arrowLen(), arrowLen);
}

void TestPlotProcedure::drawAxesDrawsSixLinesInOrder()
{
    PlotFixture f;
    setFrame(f.state, -2.5, 4.5, -3.5, 3.5);
    const PlotProcedure procedure(f.context());
    const double a = procedure.arrowLen();
    procedure.drawAxes(a);
    const QRgb ink = f.canvas.ForeColor();
    // Narrows only after the sum is done in double. Subtracting floats instead could differ in the
    // last bit, and the operations are compared exactly.
    const auto s = [](double v) { return static_cast<float>(v); };
    // The x axis, the y axis, then two strokes for each arrowhead, right before top. With a = 3.5
    // / 30, about 0.117, the right head's strokes start at (4.383, ±0.117) and both end on the tip
    // (4.5, 0).
    const std::vector<CanvasOp> expected = {
        lineOp(-2.5f, 0, 4.5f, 0, ink),
        lineOp(0, -3.5f, 0, 3.5f, ink),
        lineOp(s(4.5 - a), s(a), 4.5f, 0, ink),
        lineOp(s(4.5 - a), s(-a), 4.5f, 0, ink),
        lineOp(s(a), s(3.5 - a), 0, 3.5f, ink),
        lineOp(s(-a), s(3.5 - a), 0, 3.5f, ink),
    };
    QVERIFY(f.recorder.ops() == expected);
}

// Unlike prepareCanvas, where only overlay matters, drawAxes draws nothing if either option is
// set.
void TestPlotProcedure::eitherCheckBoxSuppressesAxes_data()
{
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<bool>("noAxes");
    QTest::newRow("no axes") << false << true;
    QTest::newRow("overlay") << true << false;
    QTest::newRow("both") << true << true;
}

void TestPlotProcedure::eitherCheckBoxSuppressesAxes()
{
    QFETCH(bool, overlay);
    QFETCH(bool, noAxes);
    PlotFixture f;
    f.options = {overlay, noAxes};
    setFrame(f.state, -2.5, 4.5, -3.5, 3.5);
    const PlotProcedure procedure(f.context());
    procedure.drawAxes(procedure.arrowLen());
    QVERIFY(f.recorder.ops().empty());
}

void TestPlotProcedure::countsPassesInTheCountersPrecision_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<long>("passes"); // -1: refused
    QTest::newRow("single 0 to 2 pi") << true << 0.0 << 6.28318530717958 << 629L;
    QTest::newRow("double 0 to 2 pi") << false << 0.0 << 6.28318530717958 << 629L;
    // Adding 0.01 repeatedly carries the rounding error along. Exact arithmetic would give 401
    // values from -2 to 2, but the last sum lands just above 2 and is not counted.
    QTest::newRow("double -2 to 2 stops short by rounding") << false << -2.0 << 2.0 << 400L;
    QTest::newRow("empty range") << false << 1.0 << 0.0 << 0L;
    // Floats near 2^18 are 1/32 apart, so adding 0.01, less than half of that, rounds back to the
    // same value and the loop would never end. At 2^17 the spacing is 1/64, and 0.01 is enough to
    // reach the next float. Doubles show the same limit at 2^47 and 2^46.
    QTest::newRow("single stalls at 2^18") << true << 262144.0 << 262144.0 << -1L;
    QTest::newRow("single still moves at 2^17") << true << 131072.0 << 131072.0 << 1L;
    QTest::newRow("double stalls at 2^47") << false << 140737488355328.0 << 140737488355328.0 << -1L;
    QTest::newRow("double still moves at 2^46") << false << 70368744177664.0 << 70368744177664.0 << 1L;
    // Passes at 0, 0.01 and so on up to 9999.99 make exactly 1000000, which is still accepted.
    QTest::newRow("exactly the cap") << false << 0.0 << 9999.995 << 1000000L;
    QTest::newRow("over the cap") << false << 0.0 << 10000.5 << -1L;
}

void TestPlotProcedure::countsPassesInTheCountersPrecision()
{
    QFETCH(bool, single);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(long, passes);
    // The count has to be made in the type the drawing loop counts in, because rounding and
    // stalling depend on it.
    const std::optional<long> counted =
        single ? countPasses<float>(float(from), float(to), 0.01f) : countPasses<double>(from, to, 0.01);
    // A refusal becomes -1, which keeps it apart from the valid count 0 of an empty range.
    QCOMPARE(counted.value_or(-1), passes);
}

void TestPlotProcedure::totalSegmentsStopsAtTheCap()
{
    QCOMPARE(totalSegments({629, 1}).value_or(-1), 630L);
    QCOMPARE(totalSegments({MaxSegmentsPerPress, 0}).value_or(-1), MaxSegmentsPerPress);
    // The cap itself is allowed and one more is refused. A single part without a count refuses the
    // whole total, however small the others are.
    QVERIFY(!totalSegments({MaxSegmentsPerPress, 1}));
    QVERIFY(!totalSegments({1, std::nullopt}));
}

void TestPlotProcedure::guardsRefuseWithOneMessage_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::newRow("largest single") << double(FLT_MAX) << true;
    QTest::newRow("smallest single") << -double(FLT_MAX) << true;
    // A finite double, yet above FLT_MAX, about 3.4028e38, so it has no finite float.
    QTest::newRow("beyond single") << 3.5e38 << false;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << false;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
    // Too small for a float, it becomes 0 there. Losing a value to zero is harmless for drawing
    // and is not refused.
    QTest::newRow("tiny") << 1e-300 << true;
}

void TestPlotProcedure::guardsRefuseWithOneMessage()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    PlotFixture f;
    setFrame(f.state, -1, 1, -1, 1);
    const PlotProcedure procedure(f.context());
    // The tested value sits between two good ones, so a check of only the first or the last would
    // miss it.
    QCOMPARE(procedure.valuesFit({1.0, value, 2.0}), fits);
    // Changed after the procedure was built: frameFits must see the fixture's current state, not a
    // copy from construction.
    f.state.FrameTop = value;
    QCOMPARE(procedure.frameFits(), fits);
    // Two entries because valuesFit and frameFits were both called, each adding one message per
    // refusal.
    const QStringList expected = fits ? QStringList{} : QStringList(2, QString::fromUtf8(messages::ValueOutOfRange));
    QCOMPARE(f.messages.shown, expected);

    f.messages.shown.clear();
    // An absent count, as countPasses gives on refusal, is reported with a message of its own.
    QVERIFY(!procedure.traceFits(std::nullopt));
    QCOMPARE(f.messages.shown, QStringList{QString::fromUtf8(messages::RangeTooLarge)});
    QVERIFY(f.recorder.ops().empty());
}

// A point with a coordinate beyond float range is skipped whole, and the pen stays at the last
// point drawn. The three bad calls therefore leave it at (0.5, 0.5), where the final line starts.
void TestPlotProcedure::unrepresentablePointsAreLeftOut()
{
    PlotFixture f;
    f.canvas.Scale(-1, 1, 1, -1);
    const PlotProcedure procedure(f.context());
    procedure.segment(0, 0, 0.5, 0.5);
    procedure.segment(0.5, 0.5, 1e39, 0);
    procedure.segmentTo(std::numeric_limits<double>::infinity(), 0, TraceBlack);
    // One bad coordinate is enough: x = 0.25 would fit, but the point is dropped for its y.
    procedure.segmentTo(0.25, -4e38, TraceBlack);
    // The chain goes on from the last point drawn.
    procedure.segmentTo(-0.5, -0.5, TraceBlack);
    const std::vector<CanvasOp> expected = {
        {CanvasOp::Kind::Scale, -1, 1, 1, -1},
        lineOp(0, 0, 0.5f, 0.5f, f.canvas.ForeColor()),
        lineOp(0.5f, 0.5f, -0.5f, -0.5f, TraceBlack),
    };
    QVERIFY(f.recorder.ops() == expected);
}

// The tests need no application object. The .moc include that follows is required because a
// Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestPlotProcedure)
#include "tst_plot_procedure.moc"
