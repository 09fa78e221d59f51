/*
 * Exercises the marks laid over a plotted canvas: axis ticks and their labels, the grid, the
 * legend, the looks of the curves, and the words that tell an x value. The tables feed number
 * ranges, frames and canvas states to the library's functions, and the results are compared as
 * strings, as measured label extents or as pixels. The painting tests work on a white image and
 * count the pixels that changed, so they pin where marks may land and not how they look. Each such
 * test also needs some proof that something was painted, because an empty picture would satisfy
 * the placement check by itself.
 */
#include "core/access/canvas_description.h"
#include "core/media/formula_painter.h"
#include "core/plot/pi.h"
#include "core/access/trace_point.h"
#include "core/view/label_placer.h"
#include "core/view/replay_drawing.h"
#include "core/view/view_marks.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <set>

using quillon::AxisTick;
using quillon::Canvas;
using quillon::AxisUnit;
using quillon::Medium;
using quillon::Pi;
using quillon::ViewOptions;
using quillon::WorldFrame;

// QTest columns and QFETCH carry their values in a QVariant, so these types must be registered
// here, at global scope, ahead of the data functions that use them.
Q_DECLARE_METATYPE(AxisUnit)
Q_DECLARE_METATYPE(Medium)
Q_DECLARE_METATYPE(WorldFrame)

namespace {

// The default sine's frame: x from −0.5 to 2π + 0.5, y as wide, on the window's canvas.
constexpr WorldFrame SineFrame{-0.5, 6.78319, -4.14159, 4.14159};

// Unlabelled ticks stay in the list as empty strings, so a comparison also pins how many ticks
// there are and which of them lost their label.
QStringList labelsOf(const std::vector<AxisTick>& ticks)
{
    QStringList labels;
    for (const AxisTick& tick : ticks)
        labels << tick.label;
    return labels;
}

// A new QImage holds uninitialised pixels, so the fill is what makes images comparable. RGB32
// reads back as opaque, which lets white pixels equal qRgb(255, 255, 255).
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixels of the image outside the rectangle that are not white.
int paintedOutside(const QImage& image, const QRect& rect)
{
    // A default QRect contains no point, so passing QRect() counts the painted pixels of the whole
    // image. The tests use that to show that something was drawn.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!rect.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                ++painted;
        }
    }
    return painted;
}

// Builds just enough of a graph for its description to be read: the formula's text and whether its
// x is an angle in radians. No curve points are set here.
quillon::Graph graph(const QString& formula, bool xInRadians)
{
    quillon::Graph g;
    g.description = {QStringLiteral("函数"), quillon::Formula(formula), std::nullopt, xInRadians};
    return g;
}

} // namespace

class TestViewMarks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tickLabels_data();
    void tickLabels();
    void labelsKeepApart_data();
    void labelsKeepApart();
    void curveLooksDiffer();
    void spokenX_data();
    void spokenX();
    void pointerAndTraceSpeakAngles();
    void marksStayInTheirPlace_data();
    void marksStayInTheirPlace();
    void legendAvoidsTheCurves();
    void legendWithoutRoomIsLeftOut();
    void noTicksWithoutAGraph_data();
    void noTicksWithoutAGraph();
};

// In the default sine row 7.28319 world units share 196 units of length, about 26.9 each. Ticks at
// every π/4 would stand 21.1 apart, but a label such as "π/4" is itself 21 wide and "3π/4" is 28,
// so they would collide. At π/2 the ticks stand 42.3 apart and the labels fit.
void TestViewMarks::tickLabels_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("length");
    QTest::addColumn<AxisUnit>("unit");
    QTest::addColumn<QStringList>("labels"); // empty where a label would leave the length

    // Labels estimated at 7 units a character, ticks at least 21 apart.
    QTest::newRow("default sine in halves of π")
        << SineFrame.left << SineFrame.right << 196.0 << AxisUnit::PiMultiples
        << QStringList{"0", "π/2", "π", "3π/2", "2π"};
    // The scale is 196 / 1.8, about 108.9 per world unit, so π/8 takes 42.8 units, enough for the
    // 28 of "3π/8".
    QTest::newRow("narrow: eighths of π") << -0.1 << 1.7 << 196.0 << AxisUnit::PiMultiples
                                          << QStringList{"0", "π/8", "π/4", "3π/8", "π/2"};
    // Here 72 world units share the length, so 5π again comes to about 42.8 units.
    QTest::newRow("wide: multiples of 5π") << -2.0 << 70.0 << 196.0 << AxisUnit::PiMultiples
                                           << QStringList{"0", "5π", "10π", "15π", "20π"};
    // Only one simple multiple, π/2, falls in this range, so the π unit gives way to decimals. The
    // ticks at 1.5 and 1.65 stand on the two ends, where half of a centred label would hang
    // outside, so they keep their place with an empty label.
    QTest::newRow("too narrow for π: decimals")
        << 1.5 << 1.65 << 196.0 << AxisUnit::PiMultiples
        << QStringList{"", "1.55", "1.6", ""};
    // A step of 1 is 28 units here, while a step of 0.5 would be 14, under the least distance of
    // 21.
    QTest::newRow("plain steps of 1") << -2.5 << 4.5 << 196.0 << AxisUnit::Plain
                                      << QStringList{"−2", "−1", "0", "1", "2", "3", "4"};
    QTest::newRow("mirrored: the same ticks") << 4.5 << -2.5 << 196.0 << AxisUnit::Plain
                                              << QStringList{"−2", "−1", "0", "1", "2", "3", "4"};
    // Steps of 0.1 would be 19.6 units apart, too close, so 0.2 is used. In doubles 0.2 + 0.2 +
    // 0.2 gives 0.6000000000000001, and the label must still read 0.6.
    QTest::newRow("tenths add up to round labels")
        << 0.0 << 1.0 << 196.0 << AxisUnit::Plain
        << QStringList{"", "0.2", "0.4", "0.6", "0.8", ""};
    // The seven characters of "1000002" take 49 units. A step of 1 is only 40 units, so the step
    // becomes 2, which is 80.
    QTest::newRow("far from the origin")
        << 1e6 << 1e6 + 10 << 400.0 << AxisUnit::Plain
        << QStringList{"", "1000002", "1000004", "1000006", "1000008", ""};
    QTest::newRow("tiny steps in one notation")
        << 0.0 << 1e-4 << 400.0 << AxisUnit::Plain
        << QStringList{"", "0.00002", "0.00004", "0.00006", "0.00008", ""};
    // The notation is chosen for the axis as a whole: 5e14 is below 1e15 and still takes the
    // exponent form, so that neighbouring labels read alike.
    QTest::newRow("across 1e15: all scientific")
        << 0.0 << 2e15 << 400.0 << AxisUnit::Plain
        << QStringList{"", "5e14", "1e15", "1.5e15", ""};
    // A range without width, a bound that is not a number and an axis without length leave no
    // scale to divide by. These rows expect an empty list.
    QTest::newRow("zero width") << 3.0 << 3.0 << 196.0 << AxisUnit::Plain << QStringList{};
    QTest::newRow("not a number") << 0.0 << std::nan("") << 196.0 << AxisUnit::PiMultiples << QStringList{};
    QTest::newRow("no length") << 0.0 << 1.0 << 0.0 << AxisUnit::Plain << QStringList{};
}

void TestViewMarks::tickLabels()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, length);
    QFETCH(AxisUnit, unit);
    QFETCH(QStringList, labels);
    const std::vector<AxisTick> ticks = quillon::axisTicks(from, to, length, unit);
    QCOMPARE(labelsOf(ticks), labels);
    // Values must rise strictly even in the mirrored row, where from is greater than to: the order
    // follows the value and not the place on the axis.
    for (std::size_t i = 1; i < ticks.size(); ++i)
        QVERIFY(ticks[i - 1].value < ticks[i].value);
}

// These rows go through the overload that measures real glyphs, so they fix no label text, which
// would depend on the font. Each range must run from low to high, because the check walks the
// ticks by value and takes that for left to right.
void TestViewMarks::labelsKeepApart_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("length");
    QTest::addColumn<AxisUnit>("unit");
    QTest::newRow("default sine") << SineFrame.left << SineFrame.right << 196.0 << AxisUnit::PiMultiples;
    QTest::newRow("sine on a page") << SineFrame.left << SineFrame.right << 3000.0 << AxisUnit::PiMultiples;
    QTest::newRow("wide π") << -500.0 << 500.0 << 196.0 << AxisUnit::PiMultiples;
    QTest::newRow("far from the origin") << 1e6 << 1e6 + 10 << 196.0 << AxisUnit::Plain;
    QTest::newRow("far and negative") << -1e6 - 3 << -1e6 << 196.0 << AxisUnit::Plain;
    QTest::newRow("huge") << -3e9 << 7e9 << 196.0 << AxisUnit::Plain;
    QTest::newRow("tiny") << -1e-7 << 3e-7 << 196.0 << AxisUnit::Plain;
    QTest::newRow("a small canvas") << -2.5 << 4.5 << 60.0 << AxisUnit::Plain;
}

// Measured in the face the marks are set in, every label lies within the length and
// keeps clear of its neighbours.
void TestViewMarks::labelsKeepApart()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, length);
    QFETCH(AxisUnit, unit);
    // The one-pixel image is never painted on. It is there to give the font metrics a device whose
    // resolution they follow.
    QImage device = blank(QSize(1, 1));
    const QFontMetricsF metrics(quillon::formulaFont(8), &device);
    const auto width = [&metrics](const QString& label) { return metrics.horizontalAdvance(label); };
    // Three digit widths, the same proportion as the 21 units to a 7-unit character in the
    // estimated labels above.
    const double spacing = 3 * metrics.horizontalAdvance(QLatin1Char('0'));
    const std::vector<AxisTick> ticks = quillon::axisTicks(from, to, length, unit, width, spacing);
    // Starting below 0 lets a first label that begins exactly at 0 pass the strict comparison.
    double previousEnd = -1;
    int labelled = 0;
    for (const AxisTick& tick : ticks) {
        if (tick.label.isEmpty())
            continue;
        ++labelled;
        // The value's share of the range, scaled to the length: 0 on the default sine lies at 0.5
        // / 7.28319 * 196, about 13.5. The label is centred there.
        const double at = (tick.value - from) / (to - from) * length;
        const double half = width(tick.label) / 2;
        QVERIFY2(at - half >= 0 && at + half <= length, qPrintable(tick.label));
        QVERIFY2(at - half > previousEnd, qPrintable(tick.label));
        previousEnd = at + half;
    }
    // Without this, a result whose labels were all empty would pass the loop unchecked.
    QVERIFY(labelled >= 1);
}

void TestViewMarks::curveLooksDiffer()
{
    QCOMPARE(quillon::curveLook(0).color, qRgb(0, 0, 0));
    QVERIFY(quillon::curveLook(0).dashes.isEmpty());
    // Sets drop duplicates, so their sizes equal the number of looks only if no two looks share a
    // colour and no two share a dash pattern. The first look's empty pattern, a solid line, counts
    // as one of them.
    std::set<QRgb> colors;
    std::set<QVector<qreal>> dashes;
    constexpr std::size_t Looks = 7;
    for (std::size_t i = 0; i < Looks; ++i) {
        const quillon::CurveLook look = quillon::curveLook(i);
        colors.insert(look.color);
        dashes.insert(look.dashes);
        // Dark enough to stand out on white.
        QVERIFY2(qGray(look.color) < 180, qPrintable(QString::number(i)));
        // On paper the pen is black whatever the index, so colour can't tell printed curves apart.
        // That is why the dash patterns must differ among themselves as well.
        QCOMPARE(quillon::curvePen(i, Medium::Paper, 1).color(), QColor(Qt::black));
    }
    QCOMPARE(colors.size(), Looks);
    QCOMPARE(dashes.size(), Looks);
    // They come round again, in the same order.
    QCOMPARE(quillon::curveLook(Looks + 2).color, quillon::curveLook(2).color);
}

// The resolution is the width of a pixel in world units: 7.28319 / 196 is about 0.037. It sets how
// near x must come to a multiple of π to be named as one, and how fine the decimals are otherwise.
void TestViewMarks::spokenX_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<AxisUnit>("unit");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<QString>("spoken");
    // 0.037: a pixel of the default sine's canvas.
    QTest::newRow("π/2") << Pi / 2 << AxisUnit::PiMultiples << 0.037 << "π/2（90°）";
    QTest::newRow("−3π/2") << -3 * Pi / 2 << AxisUnit::PiMultiples << 0.037 << "−3π/2（−270°）";
    QTest::newRow("0") << 0.0 << AxisUnit::PiMultiples << 0.037 << "0";
    QTest::newRow("π") << Pi << AxisUnit::PiMultiples << 0.037 << "π（180°）";
    QTest::newRow("2π") << 2 * Pi << AxisUnit::PiMultiples << 0.037 << "2π（360°）";
    QTest::newRow("π/3") << Pi / 3 << AxisUnit::PiMultiples << 0.037 << "π/3（60°）";
    // Widened from float, the value is about 0.0008 short of π/2, well within half a pixel,
    // 0.0185. The next row's 1.6 is 0.029 away and stays a decimal.
    QTest::newRow("the traced 1.57 is π/2 within a pixel")
        << double(1.57f) << AxisUnit::PiMultiples << 0.037 << "π/2（90°）";
    QTest::newRow("beyond half a pixel: decimals") << 1.6 << AxisUnit::PiMultiples << 0.037 << "1.6";
    QTest::newRow("coarse: π/3 not told from π/2")
        << Pi / 3 << AxisUnit::PiMultiples << 0.2 << "1";
    // A pixel wider than π can't single out any multiple. The value 6.28 is then read as a whole
    // number, not rounded to a multiple of 4.
    QTest::newRow("coarser than π: decimals") << 2 * Pi << AxisUnit::PiMultiples << 4.0 << "6";
    QTest::newRow("plain: decimals") << Pi / 2 << AxisUnit::Plain << 0.037 << "1.57";
    QTest::newRow("plain: true minus") << -0.25 << AxisUnit::Plain << 0.05 << "−0.25";
}

void TestViewMarks::spokenX()
{
    QFETCH(double, x);
    QFETCH(AxisUnit, unit);
    QFETCH(double, resolution);
    QFETCH(QString, spoken);
    QCOMPARE(quillon::spokenX(x, unit, resolution), spoken);
}

// Over a trigonometric plot's graph the pointer and the trace point say x in π; over
// any other graph, or a mix, in decimals as before.
void TestViewMarks::pointerAndTraceSpeakAngles()
{
    for (const bool radians : {true, false}) {
        quillon::Canvas canvas(QSize(196, 196));
        // The corners are given as left, top, right, bottom, with y falling from 1 to −1, so that
        // y grows upwards in the picture.
        canvas.Scale(0, 1, static_cast<float>(2 * Pi), -1);
        canvas.beginGraph(graph(QStringLiteral("y = sin(x)"), radians).description, false);
        // The world point is turned into an image point, and both readers must turn it back. A
        // pixel is 2π / 196, about 0.032 wide, so π/2 survives the trip.
        const QPointF image = canvas.imageAt(QPointF(Pi / 2, 0.5));
        const QString x = radians ? QStringLiteral("π/2（90°）") : QStringLiteral("1.57");
        QCOMPARE(quillon::tracePointSentence(canvas, 0, image),
                 QStringLiteral("描点 x = %1，y = 0.5").arg(x));
        QCOMPARE(quillon::pointerReading(canvas, image), QStringLiteral("x = %1，y = 0.5").arg(x));
    }
    const std::vector<quillon::Graph> mixed = {graph(QStringLiteral("y = sin(x)"), true),
                                               graph(QStringLiteral("y = x"), false)};
    // One graph not in radians is enough to make the shared axis plain, and so is having no graph.
    QCOMPARE(quillon::xUnitOf(mixed), AxisUnit::Plain);
    QCOMPARE(quillon::xUnitOf({}), AxisUnit::Plain);
}

void TestViewMarks::marksStayInTheirPlace_data()
{
    QTest::addColumn<Medium>("medium");
    QTest::addColumn<WorldFrame>("frame");
    QTest::addColumn<QRect>("target");
    // The target sits off the origin in a 240 by 260 image, which leaves margins of 20, 24, 30 and
    // 34 pixels on the left, right, top and bottom. Paint that spills over any edge has room to
    // show.
    const QRect canvas(20, 30, 196, 196);
    QTest::newRow("screen, default sine") << Medium::Screen << SineFrame << canvas;
    QTest::newRow("paper, default sine") << Medium::Paper << SineFrame << canvas;
    // Neither x = 0 nor y = 0 lies in this frame, so the ticks have no visible axis to stand
    // beside.
    QTest::newRow("screen, axes outside") << Medium::Screen << WorldFrame{2, 9, -7, -1} << canvas;
    QTest::newRow("screen, mirrored")
        << Medium::Screen << WorldFrame{4.5, -2.5, 3.5, -3.5} << canvas;
    QTest::newRow("a thumbnail") << Medium::Screen << SineFrame << QRect(20, 30, 40, 40);
}

// With the options off nothing is painted; with them on, all of it inside the target.
void TestViewMarks::marksStayInTheirPlace()
{
    QFETCH(Medium, medium);
    QFETCH(WorldFrame, frame);
    QFETCH(QRect, target);
    const std::vector<quillon::Graph> graphs = {graph(QStringLiteral("y = sin(x)"), true),
                                                graph(QStringLiteral("y = cos(x)"), true)};
    const auto paint = [&](const ViewOptions& options) {
        QImage image = blank(QSize(240, 260));
        QPainter painter(&image);
        quillon::paintGrid(painter, target, frame, AxisUnit::PiMultiples, options, medium);
        quillon::paintTicks(painter, target, frame, AxisUnit::PiMultiples, options, medium);
        quillon::paintLegend(painter, target, graphs, options, medium);
        // The painter must let go of the image before it is returned and its pixels are read.
        painter.end();
        return image;
    };
    QCOMPARE(paint(ViewOptions{}), blank(QSize(240, 260)));
    const QImage marked = paint(ViewOptions{true, true, true});
    QCOMPARE(paintedOutside(marked, target), 0);
    // Shows that the marks were painted at all, since the check above also holds for a blank
    // image.
    QVERIFY(paintedOutside(marked, QRect()) > 0);
}

// The legend goes to the corner the curves leave free: here, with a curve along the
// top, to the bottom right.
void TestViewMarks::legendAvoidsTheCurves()
{
    const QRect target(0, 0, 196, 196);
    const std::vector<quillon::Graph> graphs = {graph(QStringLiteral("y = x"), false)};
    // The curve is made by hand in image coordinates and has nothing to do with the formula, which
    // here only supplies the legend's text.
    const std::vector<QPolygonF> curves = {QPolygonF({QPointF(0, 20), QPointF(196, 20)})};
    QImage image = blank(target.size());
    QPainter painter(&image);
    quillon::LabelPlacer labels(target, curves, 1);
    quillon::paintLegend(painter, target, graphs, ViewOptions{false, false, true}, Medium::Screen,
                         &labels);
    painter.end();
    // The rectangle is the bottom right quarter of the 196-pixel square.
    QCOMPARE(paintedOutside(image, QRect(98, 98, 98, 98)), 0);
    QVERIFY(paintedOutside(image, QRect()) > 0);
}

// Where curves run through every place the legend could take, it is left out rather
// than cover them.
void TestViewMarks::legendWithoutRoomIsLeftOut()
{
    const QRect target(0, 0, 196, 196);
    const std::vector<quillon::Graph> graphs = {graph(QStringLiteral("y = x"), false),
                                                graph(QStringLiteral("y = 2x"), false)};
    // Level lines from y = 4 to y = 188, 8 pixels apart, leave no gap tall enough for two rows of
    // legend text.
    std::vector<QPolygonF> curves;
    for (int y = 4; y < 196; y += 8)
        curves.push_back(QPolygonF({QPointF(0, y), QPointF(196, y)}));
    QImage image = blank(target.size());
    QPainter painter(&image);
    quillon::LabelPlacer labels(target, curves, 1);
    // The return value tells whether the legend was painted, and the blank image afterwards
    // confirms that a refusal leaves no trace, such as a background.
    QVERIFY(!quillon::paintLegend(painter, target, graphs, ViewOptions{false, false, true},
                                  Medium::Screen, &labels));
    painter.end();
    QCOMPARE(image, blank(target.size()));
}

void TestViewMarks::noTicksWithoutAGraph_data()
{
    QTest::addColumn<bool>("drawn"); // a graph is on the canvas
    QTest::addColumn<bool>("cleared");
    QTest::newRow("a fresh canvas, in its own units") << false << false;
    QTest::newRow("a graph") << true << false;
    QTest::newRow("cleared after a graph") << true << true;
}

// Ticks and grid belong to a graph's frame: a canvas without one shows its image as it is.
void TestViewMarks::noTicksWithoutAGraph()
{
    QFETCH(bool, drawn);
    QFETCH(bool, cleared);
    Canvas canvas(QSize(196, 196));
    if (drawn) {
        canvas.Scale(-1, 1, 1, -1);
        canvas.beginGraph(graph(QStringLiteral("y = x"), false).description, false);
        canvas.Line(-1, -1, 1, 1);
    }
    // Clearing also ends the graph's hold on the frame, so the picture must go back to being
    // unmarked although the scale was set earlier.
    if (cleared)
        canvas.Cls();
    const QImage marked = quillon::markedPicture(canvas, ViewOptions{true, true, false});
    // Equal pictures mean no marks were added. Of the three rows only the one with a graph drawn
    // and not cleared makes the right side false. The legend option is off, so the difference can
    // come only from ticks or grid.
    QCOMPARE(marked == canvas.Image(), !drawn || cleared);
}

// Fonts and text painting need an application object, which this macro creates before running the
// tests.
QTEST_MAIN(TestViewMarks)
#include "tst_view_marks.moc"
