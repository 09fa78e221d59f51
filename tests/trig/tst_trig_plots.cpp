/*
 * Checks how plotAngleCurve fits a frame to an angle range and an amplitude, draws the axes and
 * traces a sine, cosine, tangent or cotangent. Each case builds its own PlotFixture, passes the
 * fields as typed text together with the fixture's context, then reads back the plot state, the
 * recorded canvas operations and the messages shown. Angles go in as degrees, while the expected
 * positions are radians. An accepted plot is expected as an optional clear and scale, an optional
 * block of axis lines, then the trace as one connected chain. A refused plot must leave one
 * message and nothing else.
 */
#include "core/plot/messages.h"
#include "core/plot/pi.h"
#include "core/plot/plot_procedure.h"
#include "trig/trig_plots.h"
#include "support/plot_fixture.h"

#include <QtTest>

#include <cmath>

using namespace quillon;
using quillon::test::CanvasOp;
using quillon::test::lineOp;
using quillon::test::PlotFixture;
using quillon::test::markedState;
using quillon::test::near;
using quillon::test::sameState;

// Lets the curve travel through the QVariant-based columns of the data tables. The macro has to
// stand outside every namespace, hence the full name.
Q_DECLARE_METATYPE(quillon::AngleCurve)

namespace {

// The axes with their arrowheads, drawn before the trace. traceLines cuts off this many lines, so
// a change to the axes' strokes shifts every trace index below.
constexpr int AxisLines = 6;

// The order is start angle, end angle, A, W and phase, with the angles and the phase in degrees.
// They stay text, so a row can hold numbers that no double can.
AngleFields fieldsOf(const QString& start, const QString& end, const QString& a,
                     const QString& w, const QString& fi)
{
    return {start, end, a, w, fi};
}

// The lines of the trace: everything after the axes, when the axes were drawn.
std::vector<CanvasOp> traceLines(const PlotFixture& f, bool axesDrawn = true)
{
    std::vector<CanvasOp> lines = f.recorder.lines();
    // The caller must know that the axes were drawn: with fewer than six lines the end iterator
    // would lie past the vector, and without axes the first six trace lines would be lost.
    if (axesDrawn)
        lines.erase(lines.begin(), lines.begin() + AxisLines);
    return lines;
}

// Every line starts where the one before it ended, in black.
bool isOneBlackChain(const std::vector<CanvasOp>& lines)
{
    // An empty list passes, so the tests also compare the number of lines.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].color != TraceBlack)
            return false;
        // The comparison is exact: both lines must carry the very same stored point, and a NaN at
        // a joint fails because it is unequal to itself.
        if (i > 0 && (lines[i].x1 != lines[i - 1].x2 || lines[i].y1 != lines[i - 1].y2))
            return false;
    }
    return true;
}




} // namespace

// Qt Test pairs each slot with the one of the same name plus _data and runs it once per row.
// Because Q_OBJECT stands in a .cpp file, the .moc include at the end is needed for the program to
// link.
class TestTrigPlots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fitsTheFrame_data();
    void fitsTheFrame();
    void tracesFirstSegmentThenCounter_data();
    void tracesFirstSegmentThenCounter();
    void refusesWithoutTouchingState_data();
    void refusesWithoutTouchingState();
    void checkBoxesSteerCanvasAndAxes_data();
    void checkBoxesSteerCanvasAndAxes();
    void cotangentLeavesOutAZeroProduct();
    void chainStartsAtTheFirstPointThatFits();
};

void TestTrigPlots::fitsTheFrame_data()
{
    QTest::addColumn<bool>("afterSine"); // a sine plot with its defaults comes first
    QTest::addColumn<AngleCurve>("curve");
    QTest::addColumn<AngleFields>("fields");
    QTest::addColumn<double>("spanX");
    QTest::addColumn<double>("spanY");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top"); // the bottom is always -top
    QTest::addColumn<double>("arrowLen");

    const double twoPi = 360 * Pi / 180;
    const double halfPi = 90 * Pi / 180;
    // In every row the top is half the frame's width plus the margin, here (2π + 1) / 2 + 0.5 = π
    // + 1. The arrow length is a thirtieth of the smaller of right and top: here the top, 4.14
    // against 6.78.
    QTest::newRow("sine defaults") << false << AngleCurve::Sine << defaultFields(AngleCurve::Sine)
                                   << twoPi << 1.0 << -0.5 << twoPi + 0.5 << Pi + 1
                                   << (Pi + 1) / 30;
    QTest::newRow("cosine defaults")
        << false << AngleCurve::Cosine << defaultFields(AngleCurve::Cosine) << twoPi << 1.0
        << -0.5 << twoPi + 0.5 << Pi + 1 << (Pi + 1) / 30;
    // Here the right edge, about 2.07, is smaller than the top, about 2.57, so the arrow length
    // comes from the right edge.
    QTest::newRow("tangent defaults")
        << false << AngleCurve::Tangent << defaultFields(AngleCurve::Tangent) << 2 * halfPi
        << 1.0 << -(halfPi + 0.5) << halfPi + 0.5 << (Pi + 1) / 2 + 0.5 << (halfPi + 0.5) / 30;
    QTest::newRow("cotangent defaults")
        << false << AngleCurve::Cotangent << defaultFields(AngleCurve::Cotangent) << Pi << 1.0
        << -0.5 << Pi + 0.5 << (Pi + 1) / 2 + 0.5 << ((Pi + 1) / 2 + 0.5) / 30;
    // The amplitude 10 exceeds the range's 6.28, so the right edge is 10 plus a margin of 1.5. The
    // top follows as (11.5 + 1.5) / 2 + 1.5 = 8.
    QTest::newRow("A = 10: the amplitude decides the right edge")
        << false << AngleCurve::Sine << fieldsOf("0", "360", "10", "1", "0") << twoPi << 10.0
        << -1.5 << 11.5 << 8.0 << 8.0 / 30;
    // Only the margin lies right of 0, so the arrow shrinks to 0.5 / 30 however wide the frame is.
    QTest::newRow("range wholly below 0")
        << false << AngleCurve::Sine << fieldsOf("-360", "0", "1", "1", "0") << twoPi << 1.0
        << -(twoPi + 0.5) << 0.5 << Pi + 1 << 0.5 / 30;
    QTest::newRow("range across 0") << false << AngleCurve::Cosine
                                    << fieldsOf("-90", "360", "1", "1", "0") << twoPi + halfPi
                                    << 1.0 << -(halfPi + 0.5) << twoPi + 0.5
                                    << (twoPi + halfPi + 1) / 2 + 0.5
                                    << ((twoPi + halfPi + 1) / 2 + 0.5) / 30;
    QTest::newRow("negative A as |A|")
        << false << AngleCurve::Sine << fieldsOf("0", "360", "-10", "1", "0") << twoPi << 10.0
        << -1.5 << 11.5 << 8.0 << 8.0 / 30;
    QTest::newRow("A = 0: the range alone") << false << AngleCurve::Tangent
                                            << fieldsOf("0", "360", "0", "1", "0") << twoPi
                                            << 0.0 << -0.5 << twoPi + 0.5 << Pi + 1
                                            << (Pi + 1) / 30;
    // With no range the amplitude alone gives the width: right is 1 + 0.5, top is (1.5 + 0.5) / 2
    // + 0.5 = 1.5, and the arrow is 1.5 / 30 = 0.05.
    QTest::newRow("both angles 0 after start-up")
        << false << AngleCurve::Sine << fieldsOf("0", "0", "1", "1", "0") << 0.0 << 1.0 << -0.5
        << 1.5 << 1.5 << 0.05;
    // Two zero angles leave SpanX as the sine plot set it, 2π. That still exceeds the amplitude 1,
    // so the right edge is the bare margin 0.5 instead of the 1.5 in the row above.
    QTest::newRow("both angles 0 after a sine plot")
        << true << AngleCurve::Tangent << fieldsOf("0", "0", "1", "1", "0") << twoPi << 1.0
        << -0.5 << 0.5 << 1.0 << 0.5 / 30;
}

void TestTrigPlots::fitsTheFrame()
{
    QFETCH(bool, afterSine);
    QFETCH(AngleCurve, curve);
    QFETCH(AngleFields, fields);
    QFETCH(double, spanX);
    QFETCH(double, spanY);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, top);
    QFETCH(double, arrowLen);

    PlotFixture f;
    if (afterSine)
        QVERIFY(plotAngleCurve(AngleCurve::Sine, defaultFields(AngleCurve::Sine), f.context()));
    // Fields the angle dialogs never read or write.
    f.state.LoopX = 1;
    f.state.PrevX = 2;
    f.state.PrevY = 3;
    f.state.CurX = 4;
    f.state.CurY = 5;
    f.state.Margin = 6;
    // Drops what the sine plot recorded, so that the indexes below count from the start of the
    // plot under test.
    f.recorder.clear();

    QVERIFY(plotAngleCurve(curve, fields, f.context()));
    QVERIFY(f.messages.shown.isEmpty());
    const PlotState& s = f.state;
    QVERIFY2(near(s.SpanX, spanX), qPrintable(QString::number(s.SpanX, 'g', 17)));
    QCOMPARE(s.SpanY, spanY);
    QVERIFY2(near(s.FrameLeft, left), qPrintable(QString::number(s.FrameLeft, 'g', 17)));
    QVERIFY2(near(s.FrameRight, right), qPrintable(QString::number(s.FrameRight, 'g', 17)));
    QVERIFY2(near(s.FrameTop, top), qPrintable(QString::number(s.FrameTop, 'g', 17)));
    QCOMPARE(s.FrameBottom, -s.FrameTop);
    // Each field was given a different value, so a write to one of them or a swap between two
    // shows up.
    QCOMPARE(s.LoopX, 1.0);
    QCOMPARE(s.PrevX, 2.0);
    QCOMPARE(s.PrevY, 3.0);
    QCOMPARE(s.CurX, 4.0);
    QCOMPARE(s.CurY, 5.0);
    QCOMPARE(s.Margin, 6.0);

    const std::vector<CanvasOp>& ops = f.recorder.ops();
    QVERIFY(ops.size() > 2 + AxisLines);
    QCOMPARE(ops[0].kind, CanvasOp::Kind::Cls);
    // The top goes before the bottom and is the larger value, so y grows upwards on the canvas.
    // The casts match the singles that the canvas operations hold.
    const CanvasOp scale{CanvasOp::Kind::Scale, float(s.FrameLeft), float(s.FrameTop),
                         float(s.FrameRight), float(s.FrameBottom)};
    QVERIFY(ops[1] == scale);
    // The upper stroke of the x axis's arrowhead shows the arrow length.
    const CanvasOp stroke = f.recorder.lines()[2];
    QVERIFY2(near(stroke.y1, arrowLen, 1e-6), qPrintable(toString(stroke)));
    // The expected stroke is built from its own y1, so it proves only the shape; the length is
    // proved by the check before it.
    QVERIFY(stroke == lineOp(float(s.FrameRight - stroke.y1), stroke.y1, float(s.FrameRight), 0,
                             f.canvas.ForeColor()));
}

void TestTrigPlots::tracesFirstSegmentThenCounter_data()
{
    QTest::addColumn<AngleCurve>("curve");
    QTest::addColumn<AngleFields>("fields");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<int>("passes");
    QTest::addColumn<double>("lastX");
    QTest::addColumn<double>("lastY");
    QTest::addColumn<double>("lastYTolerance");

    const double halfPi = 90 * Pi / 180;
    // The first segment runs from the start angle to 0.01 beyond it, then the counter begins again
    // at the start: 0, 0.01, up to 6.28 makes 629 values, as 6.29 is above 2π.
    QTest::newRow("sine defaults")
        << AngleCurve::Sine << defaultFields(AngleCurve::Sine) << 0.0 << 0.0 << 0.01
        << std::sin(0.01) << 629 << 6.28 << 0.0 << 0.01;
    QTest::newRow("cosine defaults")
        << AngleCurve::Cosine << defaultFields(AngleCurve::Cosine) << 0.0 << 1.0 << 0.01
        << std::cos(0.01) << 629 << 6.28 << 1.0 << 0.01;
    // Tangent and cotangent start 0.0001 beyond the start angle, off the pole, and their counter
    // begins at start + 0.01, which gives 314 values. Close to the other pole y is about 1 /
    // distance, so at 627 a drift of 0.00001 in x moves y by about 4; hence the tolerance of 15.
    QTest::newRow("tangent defaults")
        << AngleCurve::Tangent << defaultFields(AngleCurve::Tangent) << -halfPi + 0.0001
        << std::tan(-halfPi + 0.0001) << -halfPi + 0.01 << std::tan(-halfPi + 0.01) << 314
        << 1.5699 << 627.0 << 15.0;
    QTest::newRow("cotangent defaults")
        << AngleCurve::Cotangent << defaultFields(AngleCurve::Cotangent) << 0.0001
        << 1 / std::tan(0.0001) << 0.01 << 1 / std::tan(0.01) << 314 << 3.1399 << -627.0 << 15.0;
    const double thirty = 30 * Pi / 180;
    // The first segment goes on to 30° + 0.01 rad, and the counter's single value, the start
    // itself, draws the line back.
    QTest::newRow("sine, start = end: one pass back to the start")
        << AngleCurve::Sine << fieldsOf("30", "30", "1", "1", "0") << thirty << std::sin(thirty)
        << thirty + 0.01 << std::sin(thirty + 0.01) << 1 << thirty << std::sin(thirty) << 1e-6;
    // The counter would begin at start + 0.01, already above the end, so no pass runs.
    QTest::newRow("tangent, start = end: the first segment alone")
        << AngleCurve::Tangent << fieldsOf("30", "30", "1", "1", "0") << thirty + 0.0001
        << std::tan(thirty + 0.0001) << thirty + 0.01 << std::tan(thirty + 0.01) << 0
        << thirty + 0.01 << std::tan(thirty + 0.01) << 1e-6;
    // With W = 0 only the phase is left: 2 · cos(60°) = 1 at every x.
    QTest::newRow("cosine, W = 0: a level line")
        << AngleCurve::Cosine << fieldsOf("0", "360", "2", "0", "60") << 0.0
        << 2 * std::cos(60 * Pi / 180) << 0.01 << 2 * std::cos(60 * Pi / 180) << 629 << 6.28
        << 1.0 << 1e-6;
}

void TestTrigPlots::tracesFirstSegmentThenCounter()
{
    QFETCH(AngleCurve, curve);
    QFETCH(AngleFields, fields);
    QFETCH(double, x0);
    QFETCH(double, y0);
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(int, passes);
    QFETCH(double, lastX);
    QFETCH(double, lastY);
    QFETCH(double, lastYTolerance);

    PlotFixture f;
    QVERIFY(plotAngleCurve(curve, fields, f.context()));
    const std::vector<CanvasOp> trace = traceLines(f);
    // The first segment comes on top of the passes, one line for each.
    QCOMPARE(int(trace.size()), 1 + passes);
    QVERIFY2(trace.front() == lineOp(float(x0), float(y0), float(x1), float(y1), TraceBlack),
             qPrintable(toString(trace.front())));
    QVERIFY(isOneBlackChain(trace));
    const CanvasOp& last = trace.back();
    QVERIFY2(near(last.x2, lastX, 0.001) && near(last.y2, lastY, lastYTolerance),
             qPrintable(toString(last)));
    // Every point after the first segment is a counter value, not above the end angle.
    const float end = float(radiansOf(fields.txtEndAngle.toDouble()));
    // Starts at 1 because the first segment may overshoot: where start equals end it finishes 0.01
    // above the end angle.
    for (size_t i = 1; i < trace.size(); ++i)
        QVERIFY2(trace[i].x2 <= end, qPrintable(toString(trace[i])));
}

void TestTrigPlots::refusesWithoutTouchingState_data()
{
    QTest::addColumn<AngleCurve>("curve");
    QTest::addColumn<AngleFields>("fields");
    QTest::addColumn<QString>("message");

    const QString startAboveEnd = QStringLiteral("起始角度大于终止角度！请检查");
    const QString badData = QString::fromUtf8(messages::BadData);
    const QString outOfRange = QString::fromUtf8(messages::ValueOutOfRange);
    const QString tooLarge = QString::fromUtf8(messages::RangeTooLarge);
    QTest::newRow("sine, start above end")
        << AngleCurve::Sine << fieldsOf("10", "0", "1", "1", "0") << startAboveEnd;
    // A = 0 alone would give the bad-data message, so this row fixes the order of the two checks.
    QTest::newRow("cotangent, start above end before its own check")
        << AngleCurve::Cotangent << fieldsOf("0.001", "0", "0", "1", "0") << startAboveEnd;
    // Only the cotangent refuses A = 0; the frame table above has a tangent with A = 0 that is
    // drawn.
    QTest::newRow("cotangent, A = 0") << AngleCurve::Cotangent
                                      << fieldsOf("0", "180", "0", "1", "0") << badData;
    QTest::newRow("cotangent, empty W and phase 0")
        << AngleCurve::Cotangent << fieldsOf("0", "180", "1", "", "0") << badData;
    QTest::newRow("amplitude beyond the single range")
        << AngleCurve::Sine << fieldsOf("0", "360", "1e39", "1", "0") << outOfRange;
    QTest::newRow("infinite amplitude")
        << AngleCurve::Tangent << fieldsOf("-90", "90", "-1e400", "1", "0") << outOfRange;
    QTest::newRow("infinite start angle")
        << AngleCurve::Cosine << fieldsOf("-1e400", "0", "1", "1", "0") << outOfRange;
    QTest::newRow("infinite end angle")
        << AngleCurve::Tangent << fieldsOf("0", "1e400", "1", "1", "0") << outOfRange;
    // 1e41 degrees is an ordinary double, but about 1.7e39 in radians, above the largest single of
    // about 3.4e38.
    QTest::newRow("huge angles") << AngleCurve::Sine << fieldsOf("0", "1e41", "1", "1", "0")
                                 << outOfRange;
    QTest::newRow("infinite W") << AngleCurve::Sine << fieldsOf("0", "360", "1", "1e400", "0")
                                << outOfRange;
    QTest::newRow("infinite phase")
        << AngleCurve::Cotangent << fieldsOf("0", "180", "1", "1", "-1e400") << outOfRange;
    // The amplitude itself still fits a single; the frame around it, with its margin, does not.
    QTest::newRow("frame beyond the single range")
        << AngleCurve::Sine << fieldsOf("0", "1", "3.3e38", "1", "0") << outOfRange;
    // 600000 degrees are about 10472 radians, which at 0.01 a step makes some 1047000 segments.
    QTest::newRow("more than a million segments")
        << AngleCurve::Tangent << fieldsOf("-300000", "300000", "1", "1", "0") << tooLarge;
    // 2e7 degrees are about 349066 radians, where neighbouring singles lie 0.03125 apart. Adding
    // 0.01 rounds back to the same value, so a counter held in a single would never pass the end.
    QTest::newRow("counter that cannot advance")
        << AngleCurve::Sine << fieldsOf("2e7", "2e7", "1", "1", "0") << tooLarge;
}

void TestTrigPlots::refusesWithoutTouchingState()
{
    QFETCH(AngleCurve, curve);
    QFETCH(AngleFields, fields);
    QFETCH(QString, message);

    PlotFixture f;
    f.state = markedState();
    QVERIFY(!plotAngleCurve(curve, fields, f.context()));
    QCOMPARE(f.messages.shown, QStringList{message});
    // Not even a clear may be recorded, so the picture already on the canvas survives a refusal.
    QVERIFY(f.recorder.ops().empty());
    QVERIFY(sameState(f.state, markedState()));
}

void TestTrigPlots::checkBoxesSteerCanvasAndAxes_data()
{
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<bool>("noAxes");
    QTest::newRow("neither") << false << false;
    QTest::newRow("no axes") << false << true;
    QTest::newRow("overlay") << true << false;
    QTest::newRow("both") << true << true;
}

void TestTrigPlots::checkBoxesSteerCanvasAndAxes()
{
    QFETCH(bool, overlay);
    QFETCH(bool, noAxes);

    PlotFixture f;
    f.options = {overlay, noAxes};
    QVERIFY(plotAngleCurve(AngleCurve::Cotangent, defaultFields(AngleCurve::Cotangent),
                           f.context()));
    // The frame is fitted whatever the check boxes say.
    QVERIFY(near(f.state.FrameRight, Pi + 0.5));
    const std::vector<CanvasOp>& ops = f.recorder.ops();
    const bool prepared = !overlay;
    QCOMPARE(ops.front().kind == CanvasOp::Kind::Cls, prepared);
    QCOMPARE(ops[1].kind == CanvasOp::Kind::Scale, prepared);
    // Overlay alone suppresses the axes, whatever the other box says, since the curve goes onto an
    // existing picture.
    const bool axes = !overlay && !noAxes;
    const std::vector<CanvasOp> trace = traceLines(f, axes);
    // The four rows give 323, 317, 315 and 315 operations: the trace is the same 315 lines each
    // time.
    QCOMPARE(int(ops.size()), (prepared ? 2 : 0) + (axes ? AxisLines : 0) + 1 + 314);
    QVERIFY(isOneBlackChain(trace));
    // Shows that traceLines removed the axes and nothing more: the trace begins at the offset
    // start of the cotangent.
    QCOMPARE(trace.front().x1, 0.0001f);
}

void TestTrigPlots::cotangentLeavesOutAZeroProduct()
{
    // A start angle whose counter begins at -0.01 (single): its second value is exactly
    // 0, where tan(x) is 0 and the cotangent has no value.
    const AngleFields fields = fieldsOf("-1.1459155766", "1", "1", "1", "0");
    // Checks the premise of the test: -1.1459155766 degrees are -0.02 radians, so the counter
    // begins at -0.01 and its next step lands on 0. With another start it might step past 0 and
    // prove nothing.
    QCOMPARE(float(radiansOf(fields.txtStartAngle.toDouble()) + 0.01), -0.01f);

    PlotFixture f;
    QVERIFY(plotAngleCurve(AngleCurve::Cotangent, fields, f.context()));
    const std::vector<CanvasOp> trace = traceLines(f);
    QVERIFY(isOneBlackChain(trace));
    for (const CanvasOp& line : trace)
        QVERIFY2(line.x2 != 0, qPrintable(toString(line)));
    // The counter's values -0.01 and 0.01 are joined directly.
    QCOMPARE(trace[1].x2, -0.01f);
    QCOMPARE(trace[2].x1, -0.01f);
    QCOMPARE(trace[2].x2, 0.01f);
    // The end, 1 degree, is about 0.01745, so the counter takes -0.01, 0 and 0.01 and stops before
    // 0.02.
    QCOMPARE(int(trace.size()), 3); // the first segment and three passes but one
}

void TestTrigPlots::chainStartsAtTheFirstPointThatFits()
{
    // Beside the pole at -90° the first point of A·tan lies beyond the single range.
    const AngleFields fields = fieldsOf("-90", "90", "1e35", "1", "0");
    const double halfPi = 90 * Pi / 180;
    PlotFixture f;
    QVERIFY(plotAngleCurve(AngleCurve::Tangent, fields, f.context()));
    const std::vector<CanvasOp> trace = traceLines(f);
    QCOMPARE(int(trace.size()), 314); // the first segment is left out
    // The chain opens at the far end of the omitted segment, which is also the counter's first
    // value.
    QCOMPARE(trace.front().x1, float(-halfPi + 0.01));
    QCOMPARE(trace.front().y1, float(1e35 * std::tan(-halfPi + 0.01)));
    QVERIFY(isOneBlackChain(trace));
}

// Supplies a main that creates no application object, so the tests here must not depend on one.
QTEST_APPLESS_MAIN(TestTrigPlots)
#include "tst_trig_plots.moc"
