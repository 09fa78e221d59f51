/*
 * Checks the four conic plot functions without any window: field texts go in, and the recorded
 * canvas operations, shown messages and plot state are compared with values worked out here. The
 * helper plot() maps a conic and a list of texts to the right function, so one table can serve all
 * conics. Most runs start from markedState(), which makes a field that was left alone
 * distinguishable from one that was written. The tests rely on a fixed order of operations: clear,
 * scale, axis lines, then the trace. Frame, trace, refusals and the two check-box options each
 * have their own table.
 */
#include "conics/conic_plots.h"
#include "core/plot/messages.h"
#include "support/plot_fixture.h"

#include <QPointF>
#include <QtTest>

#include <cmath>

using namespace quillon;
using quillon::test::CanvasOp;
using quillon::test::lineOp;
using quillon::test::PlotFixture;
using quillon::test::markedState;
using quillon::test::near;
using quillon::test::sameState;

namespace {

// Used as a column type in the data tables, which is why it is registered with Q_DECLARE_METATYPE
// further down.
enum class Conic { Circle, Ellipse, Hyperbola, Parabola };

// Number of line operations the axes put ahead of the trace. The first two are the x and y axis,
// the third is the upper stroke of the x axis's arrowhead. The tests cut the recording at this
// offset, so it must change together with the way axes are drawn.
constexpr int AxisLines = 6;
// About 1.309, below π/2 where the cosine reaches 0 and the hyperbola runs to infinity. It bounds
// the right branch.
const double T1 = 15.70796326794895 / 12;
// About 1.833, above π/2, so the cosine is negative. The left branch starts here, at its far end.
const double T2 = 21.99114857512853 / 12;

// The field texts of each dialog in the order of its fields' members.
QStringList defaultTexts(Conic conic)
{
    // The texts come from the default member values of the field structs, while the expected
    // numbers in the tables are worked out for r = 3, a = 5 and b = 4, and so on. Changing a
    // default therefore means changing those rows too.
    switch (conic) {
    case Conic::Circle:
        return {CircleFields{}.txtR};
    case Conic::Ellipse: {
        const EllipseFields f;
        return {f.txtA, f.txtB};
    }
    case Conic::Hyperbola: {
        const HyperbolaFields f;
        return {f.txtA1, f.txtB1, f.txtA2, f.txtB2};
    }
    case Conic::Parabola:
        // The parabola leaves the switch and is handled after it, so the function ends in a return
        // whatever the value; plot() has the same shape.
        break;
    }
    const ParabolaFields f;
    return {f.txtP1, f.txtP2, f.txtMin, f.txtMax};
}

// Calls the plot function of the conic and returns its result, true when something was plotted.
// The texts must be in the order defaultTexts() uses. value() yields an empty string for a missing
// entry, where an index would run past the end. option1 has no effect on the circle and the
// ellipse.
bool plot(Conic conic, const QStringList& t, bool option1, const PlotContext& context)
{
    switch (conic) {
    case Conic::Circle:
        return plotCircle({t.value(0)}, context);
    case Conic::Ellipse:
        return plotEllipse({t.value(0), t.value(1)}, context);
    case Conic::Hyperbola:
        return plotHyperbola({t.value(0), t.value(1), t.value(2), t.value(3), option1}, context);
    case Conic::Parabola:
        break;
    }
    return plotParabola({t.value(0), t.value(1), t.value(2), t.value(3), option1}, context);
}




// Compares a float the canvas received with the double it came from. The tolerance is relative
// above 1 and absolute below: 14.5 may be off by 1.45e-5, 0.5 by 1e-6. A NaN never passes, because
// comparing it gives false.
bool nearSingle(float actual, double expected)
{
    return std::fabs(double(actual) - expected) <= 1e-6 * std::fmax(1, std::fabs(expected));
}

QString show(double value)
{
    // Seventeen significant digits tell any two doubles apart, so a failure message shows the
    // exact value.
    return QString::number(value, 'g', 17);
}

// The counter after n additions of 0.01 to `from`, as a loop leaves it.
double advanced(double from, int n)
{
    // Adds step by step instead of computing from + n * 0.01, because the rounding errors of the
    // additions pile up and the expected points are compared exactly as floats.
    double t = from;
    for (int i = 0; i < n; ++i)
        t += 0.01;
    return t;
}

// Point of x²/a² - y²/b² = 1 for parameter t. Below π/2 it lies on the right branch; between π/2
// and π the cosine is negative and it lies on the left one. With a = b = 2, t = T2 gives about
// (-7.73, -7.46).
QPointF hyperbolaPoint(double a, double b, double t)
{
    return {a / std::cos(t), b * std::tan(t)};
}

// Exchanging the coordinates turns a point of the x²/a² hyperbola into one of the y²/a² hyperbola.
QPointF swapped(QPointF p)
{
    return {p.y(), p.x()};
}

QPointF mirroredY(QPointF p)
{
    return {p.x(), -p.y()};
}

QPointF mirroredX(QPointF p)
{
    return {-p.x(), p.y()};
}

} // namespace

// Lets Qt Test store the enum in a data column. It has to stand outside any namespace and before
// the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(Conic)

class TestConicPlots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test below is fed by the _data slot of the same name, apart from the last one, which
    // has no table.
    void fitsTheFrame_data();
    void fitsTheFrame();
    void tracesThePasses_data();
    void tracesThePasses();
    void refuses_data();
    void refuses();
    void checkBoxesSteerCanvasAndAxes_data();
    void checkBoxesSteerCanvasAndAxes();
    void ellipseWithEqualAxesIsTheCircle();
};

void TestConicPlots::fitsTheFrame_data()
{
    QTest::addColumn<Conic>("conic");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("option1");
    QTest::addColumn<bool>("noAxes");
    // Upper left and lower right corner as handed to the canvas. y grows upwards, so y1 is
    // normally the larger of the two.
    QTest::addColumn<QList<double>>("scale"); // x1, y1, x2, y2
    // The frame fields as the press leaves them.
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("spanX");
    QTest::addColumn<double>("spanY");
    // Compared with the state's Margin, which holds the arrow length once the press is over.
    QTest::addColumn<double>("arrowLen");
    // An empty list marks a row without axes.
    QTest::addColumn<QList<double>>("axes"); // x axis from, to; y axis from, to

    // The circle rows expect SpanX and SpanY exactly as set here, which shows that plotting a
    // circle does not write them.
    const PlotState marked = markedState();
    // r = 3 and a margin of 0.5 put the edges at 3.5, and the arrow is a thirtieth of that, about
    // 0.117.
    QTest::newRow("circle defaults")
        << Conic::Circle << defaultTexts(Conic::Circle) << true << false
        << QList<double>{-3.5, 3.5, 3.5, -3.5} << -3.5 << 3.5 << -3.5 << 3.5 << marked.SpanX
        << marked.SpanY << 3.5 / 30 << QList<double>{-3.5, 3.5, -3.5, 3.5};
    QTest::newRow("circle r = 12: margin 2.5")
        << Conic::Circle << QStringList{"12"} << true << false
        << QList<double>{-14.5, 14.5, 14.5, -14.5} << -14.5 << 14.5 << -14.5 << 14.5
        << marked.SpanX << marked.SpanY << 14.5 / 30 << QList<double>{-14.5, 14.5, -14.5, 14.5};

    // a = 5 and b = 4 with a margin of 1.5 fit a frame of ±6.5 by ±5.5. Drawing the axes then
    // raises the height to ±6.5, but the arrow length still comes from the 5.5 before squaring.
    QTest::newRow("ellipse defaults: frame squared for the axes")
        << Conic::Ellipse << defaultTexts(Conic::Ellipse) << true << false
        << QList<double>{-6.5, 6.5, 6.5, -6.5} << -6.5 << 6.5 << -6.5 << 6.5 << 10.0 << 8.0
        << 5.5 / 30 << QList<double>{-6.5, 6.5, -6.5, 6.5};
    // Without axes the state keeps ±5.5 for bottom and top, while the canvas scale is square all
    // the same. Spans are written as 10.0, not 10, because an int would not match the double
    // column.
    QTest::newRow("ellipse defaults, no axes: frame as fitted")
        << Conic::Ellipse << defaultTexts(Conic::Ellipse) << true << true
        << QList<double>{-6.5, 6.5, 6.5, -6.5} << -6.5 << 6.5 << -5.5 << 5.5 << 10.0 << 8.0
        << 5.5 / 30 << QList<double>{};
    // The fitted frame is ±3.5 by ±7.5, so this time the width grows. The arrow follows the
    // smaller 3.5.
    QTest::newRow("ellipse a < b: squared from the top")
        << Conic::Ellipse << QStringList{"2", "6"} << true << false
        << QList<double>{-7.5, 7.5, 7.5, -7.5} << -7.5 << 7.5 << -7.5 << 7.5 << 4.0 << 12.0
        << 3.5 / 30 << QList<double>{-7.5, 7.5, -7.5, 7.5};
    QTest::newRow("ellipse a < b, no axes")
        << Conic::Ellipse << QStringList{"2", "6"} << true << true
        << QList<double>{-7.5, 7.5, 7.5, -7.5} << -3.5 << 3.5 << -7.5 << 7.5 << 4.0 << 12.0
        << 3.5 / 30 << QList<double>{};
    QTest::newRow("ellipse a = b") << Conic::Ellipse << QStringList{"3", "3"} << true << false
                                   << QList<double>{-3.5, 3.5, 3.5, -3.5} << -3.5 << 3.5 << -3.5
                                   << 3.5 << 6.0 << 6.0 << 3.5 / 30
                                   << QList<double>{-3.5, 3.5, -3.5, 3.5};

    // Extents of the trace for a = b = 2: r0 is about 7.727 along the curve's own axis, t0 about
    // 7.464 across it.
    const double r0 = 2 / std::cos(T1);
    const double t0 = 2 * std::tan(T1);
    QTest::newRow("hyperbola defaults, x²/a²: axes on the unsquared frame")
        << Conic::Hyperbola << defaultTexts(Conic::Hyperbola) << true << false
        << QList<double>{-(r0 + 1.5), r0 + 1.5, r0 + 1.5, -(r0 + 1.5)} << -(r0 + 1.5)
        << r0 + 1.5 << -(t0 + 1.5) << t0 + 1.5 << 2 * r0 << 2 * t0 << (t0 + 1.5) / 30
        << QList<double>{-(r0 + 1.5), r0 + 1.5, -(t0 + 1.5), t0 + 1.5};
    // Width and height change places against the row before; the scale stays the same because it
    // uses the larger extent for both directions.
    QTest::newRow("hyperbola defaults, y²/a²")
        << Conic::Hyperbola << defaultTexts(Conic::Hyperbola) << false << false
        << QList<double>{-(r0 + 1.5), r0 + 1.5, r0 + 1.5, -(r0 + 1.5)} << -(t0 + 1.5)
        << t0 + 1.5 << -(r0 + 1.5) << r0 + 1.5 << 2 * t0 << 2 * r0 << (t0 + 1.5) / 30
        << QList<double>{-(t0 + 1.5), t0 + 1.5, -(r0 + 1.5), r0 + 1.5};
    QTest::newRow("hyperbola a = 0: half-width is the margin")
        << Conic::Hyperbola << QStringList{"0", "2", "2", "2"} << true << false
        << QList<double>{-(t0 + 1.5), t0 + 1.5, t0 + 1.5, -(t0 + 1.5)} << -1.5 << 1.5
        << -(t0 + 1.5) << t0 + 1.5 << 0.0 << 2 * t0 << 1.5 / 30
        << QList<double>{-1.5, 1.5, -(t0 + 1.5), t0 + 1.5};
    // The empty text counts as 0 here and is plotted, whereas an ellipse refuses an empty field.
    // With both extents 0, the margin of 0.5 is all that is left of the frame.
    QTest::newRow("hyperbola both 0")
        << Conic::Hyperbola << QStringList{"0", "", "2", "2"} << true << false
        << QList<double>{-0.5, 0.5, 0.5, -0.5} << -0.5 << 0.5 << -0.5 << 0.5 << 0.0 << 0.0
        << 0.5 / 30 << QList<double>{-0.5, 0.5, -0.5, 0.5};
    // SpanY is negative, the top edge lies below the bottom one: applied as computed.
    QTest::newRow("hyperbola negative b")
        << Conic::Hyperbola << QStringList{"2", "-2", "2", "2"} << true << false
        << QList<double>{-(r0 + 1.5), r0 + 1.5, r0 + 1.5, -(r0 + 1.5)} << -(r0 + 1.5)
        << r0 + 1.5 << t0 - 1.5 << -t0 + 1.5 << 2 * r0 << -2 * t0 << (-t0 + 1.5) / 30
        << QList<double>{-(r0 + 1.5), r0 + 1.5, t0 - 1.5, -t0 + 1.5};

    // The parabola leaves the entered range in FrameLeft and FrameRight.
    QTest::newRow("parabola defaults, y² = px")
        << Conic::Parabola << defaultTexts(Conic::Parabola) << true << false
        << QList<double>{-0.5, 4.5, 8.5, -4.5} << 0.0 << 4.0 << -4.5 << 4.5 << 4.0 << 8.0
        << 4.5 / 30 << QList<double>{-0.5, 8.5, -4.5, 4.5};
    // The width of 9 (±4 plus 0.5 on each side) sets the height, which runs from -0.5 to 8.5. Left
    // and right in the state remain the entered 0 and 4, so they do not describe the visible
    // width.
    QTest::newRow("parabola defaults, x² = py")
        << Conic::Parabola << defaultTexts(Conic::Parabola) << false << false
        << QList<double>{-4.5, 8.5, 4.5, -0.5} << 0.0 << 4.0 << -0.5 << 8.5 << 4.0 << 8.0
        << 4.5 / 30 << QList<double>{-4.5, 4.5, -0.5, 8.5};
    // At x = -4 the curve reaches y = ±4, so the frame is 9 high and 9 wide, extending to the left
    // from 0.5. That right edge is smaller than the top edge of 4.5 and sets the arrow length.
    QTest::newRow("parabola p < 0: arrow from the right edge")
        << Conic::Parabola << QStringList{"-4", "", "-4", "0"} << true << false
        << QList<double>{-8.5, 4.5, 0.5, -4.5} << -4.0 << 0.0 << -4.5 << 4.5 << 4.0 << 8.0
        << 0.5 / 30 << QList<double>{-8.5, 0.5, -4.5, 4.5};
    QTest::newRow("parabola p < 0, x² = py")
        << Conic::Parabola << QStringList{"4", "-4", "-4", "0"} << false << false
        << QList<double>{-4.5, 0.5, 4.5, -8.5} << -4.0 << 0.0 << -8.5 << 0.5 << 4.0 << 8.0
        << 0.5 / 30 << QList<double>{-4.5, 4.5, -8.5, 0.5};
    // Height of y² = 4x at x = 2: the parameter there is sqrt(2 / 4) and y = ±4 * sqrt(0.5), so
    // both halves together span about 5.657.
    const double e = 8 * std::sqrt(0.5);
    QTest::newRow("parabola range 2 to 2")
        << Conic::Parabola << QStringList{"4", "4", "2", "2"} << true << false
        << QList<double>{-0.5, (e + 1) / 2, e + 0.5, -(e + 1) / 2} << 2.0 << 2.0
        << -(e + 1) / 2 << (e + 1) / 2 << 0.0 << e << (e + 1) / 2 / 30
        << QList<double>{-0.5, e + 0.5, -(e + 1) / 2, (e + 1) / 2};
    // SpanX is 3, but the frame equals that of 0 to 4: the height of 9 decides the width, and the
    // left edge stays at -0.5 instead of moving to the start of the range.
    QTest::newRow("parabola range 1 to 4: frame as from the vertex")
        << Conic::Parabola << QStringList{"4", "4", "1", "4"} << true << false
        << QList<double>{-0.5, 4.5, 8.5, -4.5} << 1.0 << 4.0 << -4.5 << 4.5 << 3.0 << 8.0
        << 4.5 / 30 << QList<double>{-0.5, 8.5, -4.5, 4.5};
    // Here the width decides. A span of 100 with a margin of 10.5 on each side is 121 wide, so top
    // and bottom lie at 60.5, although the curve itself is less than 3 high. The frame begins near
    // 0, not near 100.
    QTest::newRow("parabola range 100 to 200 over p = 0.01")
        << Conic::Parabola << QStringList{"0.01", "4", "100", "200"} << true << false
        << QList<double>{-10.5, 60.5, 110.5, -60.5} << 100.0 << 200.0 << -60.5 << 60.5 << 100.0
        << 2 * 0.01 * std::sqrt(20000.0) << 60.5 / 30
        << QList<double>{-10.5, 110.5, -60.5, 60.5};
}

void TestConicPlots::fitsTheFrame()
{
    QFETCH(Conic, conic);
    QFETCH(QStringList, texts);
    QFETCH(bool, option1);
    QFETCH(bool, noAxes);
    QFETCH(QList<double>, scale);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(double, spanX);
    QFETCH(double, spanY);
    QFETCH(double, arrowLen);
    QFETCH(QList<double>, axes);

    PlotFixture f;
    // Preset values reveal which fields the press writes; a fresh state could hide an untouched
    // one.
    f.state = markedState();
    f.options.noAxes = noAxes;
    QVERIFY(plot(conic, texts, option1, f.context()));
    QVERIFY(f.messages.shown.isEmpty());

    const PlotState& s = f.state;
    QVERIFY2(near(s.FrameLeft, left), qPrintable(show(s.FrameLeft)));
    QVERIFY2(near(s.FrameRight, right), qPrintable(show(s.FrameRight)));
    QVERIFY2(near(s.FrameBottom, bottom), qPrintable(show(s.FrameBottom)));
    QVERIFY2(near(s.FrameTop, top), qPrintable(show(s.FrameTop)));
    QVERIFY2(near(s.SpanX, spanX), qPrintable(show(s.SpanX)));
    QVERIFY2(near(s.SpanY, spanY), qPrintable(show(s.SpanY)));
    QVERIFY2(near(s.Margin, arrowLen), qPrintable(show(s.Margin)));

    // The trace length differs from row to row, so just the fixed beginning of the recording is
    // checked here; tracesThePasses covers the rest.
    const std::vector<CanvasOp>& ops = f.recorder.ops();
    QVERIFY(ops.size() > 2);
    QCOMPARE(ops[0].kind, CanvasOp::Kind::Cls);
    QCOMPARE(ops[1].kind, CanvasOp::Kind::Scale);
    // The canvas takes single precision, so the corners are compared with a tolerance fit for
    // floats.
    QVERIFY2(nearSingle(ops[1].x1, scale[0]) && nearSingle(ops[1].y1, scale[1]) &&
                 nearSingle(ops[1].x2, scale[2]) && nearSingle(ops[1].y2, scale[3]),
             qPrintable(toString(ops[1])));

    const std::vector<CanvasOp> lines = f.recorder.lines();
    // With the axes off, the first line must already belong to the trace, recognisable by its
    // colour.
    if (axes.isEmpty()) {
        QCOMPARE(lines[0].color, TraceBlack); // the trace comes first
        return;
    }
    const QRgb fore = f.canvas.ForeColor();
    const CanvasOp xAxis = lines[0];
    const CanvasOp yAxis = lines[1];
    // The expected doubles are rounded to float first, then compared exactly.
    QVERIFY2(xAxis == lineOp(float(axes[0]), 0, float(axes[1]), 0, fore), qPrintable(toString(xAxis)));
    QVERIFY2(yAxis == lineOp(0, float(axes[2]), 0, float(axes[3]), fore), qPrintable(toString(yAxis)));
    // The upper stroke of the x axis's arrowhead carries the arrow length.
    const CanvasOp stroke = lines[2];
    // The stroke runs from one arrow length left of and above the tip to the tip itself: for the
    // default circle from about (3.383, 0.117) to (3.5, 0).
    QVERIFY2(stroke == lineOp(float(axes[1] - arrowLen), float(arrowLen), float(axes[1]), 0, fore),
             qPrintable(toString(stroke)));
}

void TestConicPlots::tracesThePasses_data()
{
    QTest::addColumn<Conic>("conic");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("option1");
    QTest::addColumn<QList<int>>("counts");     // segments of each pass
    QTest::addColumn<QList<QPointF>>("starts"); // drawn start of each pass
    QTest::addColumn<QList<QPointF>>("ends");   // drawn end of each pass
    QTest::addColumn<QPointF>("current");       // CurX, CurY as left
    QTest::addColumn<double>("loopX");          // LoopX as left

    // The last counter value of a full turn, 6.28. One more step would pass 2π, about 6.2832, so
    // the circle ends just short of its start point. Steps 0 to 628 give 629 segments, and LoopX
    // is left one step further on.
    const double turn = advanced(0, 628);
    QTest::newRow("circle defaults")
        << Conic::Circle << defaultTexts(Conic::Circle) << true << QList<int>{629}
        << QList<QPointF>{{3, 0}} << QList<QPointF>{{3 * std::cos(turn), 3 * std::sin(turn)}}
        << QPointF(3 * std::cos(turn), 3 * std::sin(turn)) << advanced(0, 629);
    QTest::newRow("ellipse defaults: LoopX untouched")
        << Conic::Ellipse << defaultTexts(Conic::Ellipse) << true << QList<int>{629}
        << QList<QPointF>{{5, 0}} << QList<QPointF>{{5 * std::cos(turn), 4 * std::sin(turn)}}
        << QPointF(5 * std::cos(turn), 4 * std::sin(turn)) << markedState().LoopX;

    // 130 steps reach 1.30; the next would exceed T1, about 1.309. That makes 131 segments per
    // pass, counting the one at the start.
    const double near1 = advanced(0, 130);
    // The left branch takes as many steps from T2 and ends near 3.133, close to its vertex at (-2,
    // 0).
    const double far1 = advanced(T2, 130);
    const QPointF outer = hyperbolaPoint(2, 2, near1);
    const QPointF far = hyperbolaPoint(2, 2, T2);
    const QPointF inner = hyperbolaPoint(2, 2, far1);
    // Passes one and two draw the right branch outwards from the vertex, the upper half first.
    // Passes three and four draw the left branch inwards from its far end, the lower half first.
    QTest::newRow("hyperbola defaults, x²/a²")
        << Conic::Hyperbola << defaultTexts(Conic::Hyperbola) << true
        << QList<int>{131, 131, 131, 131}
        << QList<QPointF>{{2, 0}, {2, 0}, far, mirroredY(far)}
        << QList<QPointF>{outer, mirroredY(outer), inner, mirroredY(inner)}
        << mirroredY(inner) << advanced(T2, 131);
    // Mirroring in y before the swap and mirroring in x after it give the same point, so the
    // second and fourth ends follow one rule despite their different spelling.
    QTest::newRow("hyperbola defaults, y²/a²")
        << Conic::Hyperbola << defaultTexts(Conic::Hyperbola) << false
        << QList<int>{131, 131, 131, 131}
        << QList<QPointF>{{0, 2}, {0, 2}, swapped(far), swapped(mirroredY(far))}
        << QList<QPointF>{swapped(outer), mirroredX(swapped(outer)), swapped(inner),
                          swapped(mirroredY(inner))}
        << swapped(mirroredY(inner)) << advanced(T2, 131);
    // The absolute value puts both halves of the left branch above the x axis.
    QTest::newRow("hyperbola negative b")
        << Conic::Hyperbola << QStringList{"2", "-2", "2", "2"} << true
        << QList<int>{131, 131, 131, 131}
        << QList<QPointF>{{2, 0}, {2, 0}, mirroredY(far), mirroredY(far)}
        << QList<QPointF>{mirroredY(outer), outer, mirroredY(inner), mirroredY(inner)}
        << mirroredY(inner) << advanced(T2, 131);
    // With a = 0 every x is 0, and the four passes collapse onto the y axis.
    QTest::newRow("hyperbola a = 0: on the y axis")
        << Conic::Hyperbola << QStringList{"0", "2", "2", "2"} << true
        << QList<int>{131, 131, 131, 131}
        << QList<QPointF>{{0, 0}, {0, 0}, {0, far.y()}, {0, -far.y()}}
        << QList<QPointF>{{0, outer.y()}, {0, -outer.y()}, {0, inner.y()}, {0, -inner.y()}}
        << QPointF(0, -inner.y()) << advanced(T2, 131);

    // The limit is sqrt(4 / 4) = 1, but a hundred additions of 0.01 land slightly above 1 through
    // rounding. The loop thus stops after 0.99, and the curve ends at about (3.92, 3.96) instead
    // of (4, 4).
    const double last = advanced(0, 99);
    // The second pass is drawn mirrored, yet the state keeps the unmirrored point, which is the
    // end of the first pass. The hyperbola rows differ: there the state holds the end of the last
    // pass.
    QTest::newRow("parabola defaults, y² = px")
        << Conic::Parabola << defaultTexts(Conic::Parabola) << true << QList<int>{100, 100}
        << QList<QPointF>{{0, 0}, {0, 0}}
        << QList<QPointF>{{4 * last * last, 4 * last}, {4 * last * last, -4 * last}}
        << QPointF(4 * last * last, 4 * last) << advanced(0, 100);
    QTest::newRow("parabola defaults, x² = py")
        << Conic::Parabola << defaultTexts(Conic::Parabola) << false << QList<int>{100, 100}
        << QList<QPointF>{{0, 0}, {0, 0}}
        << QList<QPointF>{{4 * last, 4 * last * last}, {-4 * last, 4 * last * last}}
        << QPointF(4 * last, 4 * last * last) << advanced(0, 100);
    // The parameter multiplies y as well, so a negative one sends the first pass below the axis.
    QTest::newRow("parabola p < 0")
        << Conic::Parabola << QStringList{"-4", "", "-4", "0"} << true << QList<int>{100, 100}
        << QList<QPointF>{{0, 0}, {0, 0}}
        << QList<QPointF>{{-4 * last * last, -4 * last}, {-4 * last * last, 4 * last}}
        << QPointF(-4 * last * last, -4 * last) << advanced(0, 100);
    // Start and limit are both sqrt(2 / 4), so each pass consists of its opening segment alone.
    const double t = std::sqrt(0.5);
    QTest::newRow("parabola range 2 to 2: one point per pass")
        << Conic::Parabola << QStringList{"4", "4", "2", "2"} << true << QList<int>{1, 1}
        << QList<QPointF>{{4 * t * t, 4 * t}, {4 * t * t, -4 * t}}
        << QList<QPointF>{{4 * t * t, 4 * t}, {4 * t * t, -4 * t}} << QPointF(4 * t * t, 4 * t)
        << t + 0.01;
    // The parameter runs from sqrt(100 / 0.01) = 100 to sqrt(200 / 0.01), about 141.42, which is
    // 4142 steps and 4143 segments.
    const double end = advanced(100, 4142);
    QTest::newRow("parabola range 100 to 200 over p = 0.01")
        << Conic::Parabola << QStringList{"0.01", "4", "100", "200"} << true
        << QList<int>{4143, 4143} << QList<QPointF>{{100, 1}, {100, -1}}
        << QList<QPointF>{{0.01 * end * end, 0.01 * end}, {0.01 * end * end, -0.01 * end}}
        << QPointF(0.01 * end * end, 0.01 * end) << advanced(100, 4143);
}

void TestConicPlots::tracesThePasses()
{
    QFETCH(Conic, conic);
    QFETCH(QStringList, texts);
    QFETCH(bool, option1);
    QFETCH(QList<int>, counts);
    QFETCH(QList<QPointF>, starts);
    QFETCH(QList<QPointF>, ends);
    QFETCH(QPointF, current);
    QFETCH(double, loopX);

    PlotFixture f;
    f.state = markedState();
    QVERIFY(plot(conic, texts, option1, f.context()));
    std::vector<CanvasOp> lines = f.recorder.lines();
    // Axes are on in this fixture; dropping their lines leaves the trace at index 0.
    lines.erase(lines.begin(), lines.begin() + AxisLines);

    int total = 0;
    for (int count : counts)
        total += count;
    // Has to hold before the loop, which uses the counts to index into the lines.
    QCOMPARE(int(lines.size()), total);

    size_t first = 0;
    for (int pass = 0; pass < counts.size(); ++pass) {
        // Index of the last segment, included in the pass. A count of 1 makes it equal to first.
        const size_t last = first + size_t(counts[pass]) - 1;
        const CanvasOp& opening = lines[first];
        const CanvasOp& closing = lines[last];
        // Each pass opens with a segment of zero length at its start point.
        QVERIFY2(opening == lineOp(float(starts[pass].x()), float(starts[pass].y()),
                                   float(starts[pass].x()), float(starts[pass].y()), TraceBlack),
                 qPrintable(QStringLiteral("pass %1: %2").arg(pass + 1).arg(toString(opening))));
        QVERIFY2(closing.x2 == float(ends[pass].x()) && closing.y2 == float(ends[pass].y()),
                 qPrintable(QStringLiteral("pass %1: %2").arg(pass + 1).arg(toString(closing))));
        for (size_t i = first; i <= last; ++i) {
            QCOMPARE(lines[i].color, TraceBlack);
            // Within a pass every segment starts where the one before it ended. The first is left
            // out because passes are not joined to each other.
            if (i > first)
                QVERIFY(lines[i].x1 == lines[i - 1].x2 && lines[i].y1 == lines[i - 1].y2);
        }
        first = last + 1;
    }

    const PlotState& s = f.state;
    QCOMPARE(s.CurX, current.x());
    QCOMPARE(s.CurY, current.y());
    // After the last segment the previous point has caught up with the current one.
    QCOMPARE(s.PrevX, current.x());
    QCOMPARE(s.PrevY, current.y());
    QCOMPARE(s.LoopX, loopX);
}

void TestConicPlots::refuses_data()
{
    QTest::addColumn<Conic>("conic");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("option1");
    QTest::addColumn<QString>("message");

    const QString bad = QString::fromUtf8(messages::BadData);
    const QString minAboveMax = QString::fromUtf8(messages::MinAboveMax);
    // Spelled out here while the others come from the messages header, so a change of wording in
    // the program has to be repeated in this line.
    const QString wrongRange = QStringLiteral("x(y)的取值范围有误！请检查。");
    const QString outOfRange = QString::fromUtf8(messages::ValueOutOfRange);
    const QString tooLarge = QString::fromUtf8(messages::RangeTooLarge);

    // Empty, zero, negative and non-numeric texts all lead to the same message.
    for (const char* r : {"", "0", "-2", "abc"})
        QTest::addRow("circle r = '%s'", r) << Conic::Circle << QStringList{r} << true << bad;
    QTest::newRow("ellipse a = 0") << Conic::Ellipse << QStringList{"0", "4"} << true << bad;
    QTest::newRow("ellipse b = -2") << Conic::Ellipse << QStringList{"5", "-2"} << true << bad;
    QTest::newRow("ellipse a = 'abc'") << Conic::Ellipse << QStringList{"abc", "4"} << true << bad;
    QTest::newRow("ellipse b empty") << Conic::Ellipse << QStringList{"5", ""} << true << bad;

    // This row and the one with range -1 to 4 break two rules at once and pin the order of the
    // checks: range order first, then the parameter, then the side on which the range lies.
    QTest::newRow("parabola range 4 to 1 before the zero parameter")
        << Conic::Parabola << QStringList{"0", "4", "4", "1"} << true << minAboveMax;
    QTest::newRow("parabola range 4 to 1") << Conic::Parabola << QStringList{"4", "4", "4", "1"}
                                           << true << minAboveMax;
    QTest::newRow("parabola empty parameter")
        << Conic::Parabola << QStringList{"", "4", "0", "4"} << true << bad;
    QTest::newRow("parabola zero parameter before the wrong side")
        << Conic::Parabola << QStringList{"0", "4", "-1", "4"} << true << bad;
    QTest::newRow("parabola x² = py reads the second parameter")
        << Conic::Parabola << QStringList{"4", "0", "0", "4"} << false << bad;
    // x = y² / p cannot be negative for p = 4, so a range starting at -1 has no points there. The
    // next row is the mirrored case.
    QTest::newRow("parabola p > 0 below 0") << Conic::Parabola << QStringList{"4", "4", "-1", "4"}
                                           << true << wrongRange;
    QTest::newRow("parabola p < 0 above 0") << Conic::Parabola
                                           << QStringList{"-4", "4", "-4", "1"} << true
                                           << wrongRange;

    // What the canvas cannot take in single precision, and traces that would not end.
    QTest::newRow("circle beyond the single range")
        << Conic::Circle << QStringList{"3.4e38"} << true << outOfRange;
    QTest::newRow("circle beyond the double range")
        << Conic::Circle << QStringList{"1e400"} << true << outOfRange;
    // 3.3e38 alone still fits a float, whose largest value is about 3.4e38, so the check must look
    // at more than the number as typed.
    QTest::newRow("ellipse beyond the single range")
        << Conic::Ellipse << QStringList{"1", "3.3e38"} << true << outOfRange;
    // 1e38 divided by cos(T1) is about 3.86e38, too large for a float although the input is not.
    QTest::newRow("hyperbola beyond the single range")
        << Conic::Hyperbola << QStringList{"1e38", "2", "2", "2"} << true << outOfRange;
    // With option1 false the second pair of fields is read, so the infinite value is the b in use.
    QTest::newRow("hyperbola infinite b")
        << Conic::Hyperbola << QStringList{"2", "2", "2", "1e400"} << false << outOfRange;
    // 4 / 1e-320 overflows a double, so the loop limit would be infinite.
    QTest::newRow("parabola parameter too small for its range")
        << Conic::Parabola << QStringList{"1e-320", "4", "0", "4"} << true << outOfRange;
    QTest::newRow("parabola infinite parameter")
        << Conic::Parabola << QStringList{"1e400", "4", "0", "4"} << true << outOfRange;
    // The limit is sqrt(1e6 / 0.0001) = 100000, which at steps of 0.01 means ten million segments
    // per pass.
    QTest::newRow("parabola over a million segments")
        << Conic::Parabola << QStringList{"0.0001", "4", "0", "1e6"} << true << tooLarge;
    // The counter would start at 1e15, where neighbouring doubles are 0.125 apart. Adding 0.01
    // rounds back to the same value, and the loop would never end.
    QTest::newRow("parabola counter that cannot advance")
        << Conic::Parabola << QStringList{"1", "4", "1e30", "2e30"} << true << tooLarge;
}

void TestConicPlots::refuses()
{
    QFETCH(Conic, conic);
    QFETCH(QStringList, texts);
    QFETCH(bool, option1);
    QFETCH(QString, message);

    PlotFixture f;
    f.state = markedState();
    QVERIFY(!plot(conic, texts, option1, f.context()));
    QCOMPARE(f.messages.shown, QStringList{message});
    // A refusal comes before the canvas is touched, so the previous drawing stays.
    QVERIFY(f.recorder.ops().empty());

    // Only the parabola writes before its checks: the range as entered.
    PlotState expected = markedState();
    if (conic == Conic::Parabola) {
        expected.FrameLeft = texts[2].toDouble();
        expected.FrameRight = texts[3].toDouble();
    }
    // All other fields must still hold their marked values, including for the refusals caused by
    // size.
    QVERIFY(sameState(f.state, expected));
}

void TestConicPlots::checkBoxesSteerCanvasAndAxes_data()
{
    QTest::addColumn<Conic>("conic");
    QTest::addColumn<bool>("option1");
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<bool>("noAxes");

    // One entry per curve and equation. The loop adds three rows for each; the case with both
    // boxes off needs none, as the test plots it itself for reference.
    const struct {
        const char* name;
        Conic conic;
        bool option1;
    } plots[] = {{"circle", Conic::Circle, true},
                 {"ellipse", Conic::Ellipse, true},
                 {"hyperbola", Conic::Hyperbola, true},
                 {"hyperbola y²/a²", Conic::Hyperbola, false},
                 {"parabola", Conic::Parabola, true},
                 {"parabola x² = py", Conic::Parabola, false}};
    for (const auto& p : plots) {
        QTest::addRow("%s, overlay", p.name) << p.conic << p.option1 << true << false;
        QTest::addRow("%s, no axes", p.name) << p.conic << p.option1 << false << true;
        QTest::addRow("%s, both", p.name) << p.conic << p.option1 << true << true;
    }
}

void TestConicPlots::checkBoxesSteerCanvasAndAxes()
{
    QFETCH(Conic, conic);
    QFETCH(bool, option1);
    QFETCH(bool, overlay);
    QFETCH(bool, noAxes);

    // A run with both boxes off supplies the reference, which is cut into clear and scale, axes,
    // and trace. The expected recording is then put together from these pieces.
    PlotFixture plain;
    QVERIFY(plot(conic, defaultTexts(conic), option1, plain.context()));
    const std::vector<CanvasOp> plainOps = plain.recorder.ops();
    const std::vector<CanvasOp> prepare(plainOps.begin(), plainOps.begin() + 2);
    const std::vector<CanvasOp> axes(plainOps.begin() + 2, plainOps.begin() + 2 + AxisLines);
    const std::vector<CanvasOp> trace(plainOps.begin() + 2 + AxisLines, plainOps.end());

    PlotFixture f;
    f.options.overlay = overlay;
    f.options.noAxes = noAxes;
    QVERIFY(plot(conic, defaultTexts(conic), option1, f.context()));

    std::vector<CanvasOp> expected;
    // An overlay must neither clear nor rescale, or the curve already on the canvas would be lost
    // or no longer match.
    if (!overlay)
        expected.insert(expected.end(), prepare.begin(), prepare.end());
    // An overlay leaves the axes out even if the box for hiding them is off.
    if (!overlay && !noAxes)
        expected.insert(expected.end(), axes.begin(), axes.end());
    // The trace is the same in every combination.
    expected.insert(expected.end(), trace.begin(), trace.end());
    QVERIFY(f.recorder.ops() == expected);

    // The frame is fitted into the plot state whatever the check boxes say; only the
    // ellipse keeps it unsquared when the axes are off.
    QVERIFY(sameState(f.state, plain.state, !(conic == Conic::Ellipse && noAxes)));
}

void TestConicPlots::ellipseWithEqualAxesIsTheCircle()
{
    PlotFixture circle;
    QVERIFY(plotCircle({QStringLiteral("3")}, circle.context()));
    PlotFixture ellipse;
    QVERIFY(plotEllipse({QStringLiteral("3"), QStringLiteral("3")}, ellipse.context()));
    // Compares the drawing and not the states, which differ: the circle leaves the spans alone and
    // the ellipse leaves LoopX alone.
    QVERIFY(ellipse.recorder.ops() == circle.recorder.ops());
}

// Starts without a GUI application, since no widget is created here.
QTEST_GUILESS_MAIN(TestConicPlots)
#include "tst_conic_plots.moc"
