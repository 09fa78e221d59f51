/*
 * Draws small scenes on a canvas and checks two texts made from it: the description of the whole
 * picture and the reading at a pointer position. Each data row carries its scene as a function,
 * which the test runs on a fresh canvas of 196 by 196 pixels before it asks for the text. Most
 * scenes share one frame and one line, so positions and sentences can be worked out from the same
 * scale. The order of calls in a scene matters: the scale comes first, and strokes count towards
 * the graph begun before them.
 */
#include "core/access/canvas_description.h"

#include <QtTest>

#include <functional>

using quillon::Canvas;
using quillon::Formula;
using quillon::GraphDescription;
using quillon::GraphRange;

namespace {

// A canvas of the window's size in which one pixel is 0.05 wide and high, y up.
void frame(Canvas& canvas)
{
    // The arguments are left, top, right and bottom. 196 pixels of 0.05 make 9.8 units, so pixel
    // (px, py) stands for x = 0.05px and y = 9.8 − 0.05py.
    canvas.Scale(0, 9.8f, 9.8f, 0);
}

GraphDescription line()
{
    return {QStringLiteral("直线"), Formula(QStringLiteral("y = 2")),
            GraphRange{QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("8")}};
}

// Axes, then a graph whose curve runs from (2, 2) to (8, 2).
void axesAndLine(Canvas& canvas)
{
    frame(canvas);
    // This stroke comes before beginGraph, so it belongs to no graph, and the pointer rows rely on
    // it not being read as a curve.
    canvas.Line(0, 0, 9, 0);
    canvas.beginGraph(line(), true);
    canvas.Line(2, 2, 8, 2);
}

using Drawing = std::function<void(Canvas&)>;

} // namespace

// Lets Drawing be the type of a test data column. The macro has to stand at global scope, so it
// comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Drawing)

class TestCanvasDescription : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void describes_data();
    void describes();
    void pointerReads_data();
    void pointerReads();
};

void TestCanvasDescription::describes_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("description");
    const QString graph = QStringLiteral("直线 y = 2，x 从 2 到 8；横轴 0 到 9.8，纵轴 0 到 9.8。");

    QTest::newRow("empty") << Drawing([](Canvas&) {}) << QStringList() << "画布是空白的。";
    QTest::newRow("a graph with axes") << Drawing(axesAndLine) << QStringList()
                                       << graph + QStringLiteral("画有坐标轴。");
    QTest::newRow("a second graph in the same frame")
        << Drawing([](Canvas& c) {
               // The first graph was begun with axes and the second without; the picture as a
               // whole must still be said to have them.
               axesAndLine(c);
               c.beginGraph({QStringLiteral("圆"), Formula(QStringLiteral("x² + y² = 1")),
                             std::nullopt},
                            false);
               c.Line(1, 1, 2, 2);
           })
        << QStringList()
        << QStringLiteral("圆 x² + y² = 1；横轴 0 到 9.8，纵轴 0 到 9.8。直线 y = 2，x 从 2 到 8。"
                          "画有坐标轴。");
    // The newest first, the frame once; past ten graphs only a count.
    QTest::newRow("twelve graphs")
        << Drawing([](Canvas& c) {
               frame(c);
               for (int i = 1; i <= 12; ++i) {
                   // Graphs 12 down to 3 make the ten that are listed, which leaves 2 for the
                   // closing count.
                   c.beginGraph({QString::number(i), Formula(QStringLiteral("y = 1")), std::nullopt},
                                false);
                   c.Line(1, 1, 2, 1);
               }
           })
        << QStringList()
        << QStringLiteral("12 y = 1；横轴 0 到 9.8，纵轴 0 到 9.8。11 y = 1。10 y = 1。9 y = 1。"
                          "8 y = 1。7 y = 1。6 y = 1。5 y = 1。4 y = 1。3 y = 1。"
                          "另有 2 个图象未列出。没有画坐标轴。");
    QTest::newRow("a press that drew nothing")
        << Drawing([](Canvas& c) {
               axesAndLine(c);
               // No stroke follows this call, so the newest graph is expected to say that no curve
               // came out, while the older line keeps its own sentence.
               c.beginGraph({QStringLiteral("双曲线"), Formula(QStringLiteral("x²/0² − y²/2² = 1")),
                             std::nullopt},
                            false);
           })
        << QStringList()
        << QStringLiteral("双曲线 x²/0² − y²/2² = 1，没有画出曲线；横轴 0 到 9.8，纵轴 0 到 9.8。"
                          "直线 y = 2，x 从 2 到 8。画有坐标轴。");
    QTest::newRow("no axes, frame edges to three digits")
        << Drawing([](Canvas& c) {
               // Three significant digits are kept: 6.78318 is said as 6.78 and 4.14159 as 4.14,
               // while −0.5 gets no padding zeros.
               c.Scale(-0.5f, 4.14159f, 6.78318f, -4.14159f);
               c.beginGraph(line(), false);
               c.Line(2, 2, 3, 2);
           })
        << QStringList()
        << QStringLiteral("直线 y = 2，x 从 2 到 8；横轴 −0.5 到 6.78，纵轴 −4.14 到 4.14。没有画坐标轴。");
    QTest::newRow("cleared") << Drawing([](Canvas& c) {
        axesAndLine(c);
        // With the graph from axesAndLine this begins MaxGraphs + 2 graphs, past the limit, so
        // that Cls has both the incomplete mark and the count of graphs left out to reset.
        for (std::size_t i = 0; i <= Canvas::MaxGraphs; ++i)
            c.beginGraph(line(), false);
        c.Cls();
        // A failed check here returns from the lambda only; the row is marked as failed, but
        // describes() still goes on to compare the description.
        QVERIFY(c.strokesComplete());
        QCOMPARE(c.graphsLeftOut(), std::size_t{0});
    }) << QStringList() << "画布是空白的。";
    // Past the graphs the canvas keeps, the rest are counted, and no longer heard or drawn
    // as vectors.
    QTest::newRow("more graphs than kept")
        << Drawing([](Canvas& c) {
               c.Scale(0, 9.8f, 9.8f, 0);
               for (std::size_t i = 0; i < Canvas::MaxGraphs + 2; ++i)
                   c.beginGraph(line(), false);
               // Two graphs are past the limit. The closing count must cover them as well as the
               // kept graphs that are not listed, hence MaxGraphs + 2 − DescribedGraphs in the
               // expected text.
               QVERIFY(!c.strokesComplete());
               QCOMPARE(c.graphs().size(), Canvas::MaxGraphs);
           })
        << QStringList()
        << graph +
               QStringList(int(quillon::DescribedGraphs) - 1, QStringLiteral("直线 y = 2，x 从 2 到 8。"))
                   .join(QString()) +
               QStringLiteral("另有 %1 个图象未列出。没有画坐标轴。")
                   .arg(Canvas::MaxGraphs + 2 - quillon::DescribedGraphs);
    // The extra sentences are joined on as they are, with no separator, after the sentence about
    // the axes.
    QTest::newRow("extra sentences follow")
        << Drawing(axesAndLine) << QStringList{QStringLiteral("一。"), QStringLiteral("二。")}
        << graph + QStringLiteral("画有坐标轴。一。二。");
}

void TestCanvasDescription::describes()
{
    QFETCH(Drawing, drawing);
    QFETCH(QStringList, extra);
    QFETCH(QString, description);
    Canvas canvas(QSize(196, 196));
    drawing(canvas);
    QCOMPARE(quillon::describeCanvas(canvas, extra), description);
}

void TestCanvasDescription::pointerReads_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<qreal>("ratio"); // the image's device pixel ratio
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QString>("reading");
    // (2, 2) is at pixel (40, 156).
    QTest::newRow("twips: nothing") << Drawing([](Canvas&) {}) << 1.0 << QPointF(50, 100) << "";
    // Without a call to Scale there are no mathematical coordinates to report, even when a graph
    // has been drawn.
    QTest::newRow("overlaid in twips: nothing")
        << Drawing([](Canvas& c) {
               c.beginGraph(line(), false);
               c.Line(100, 100, 900, 900);
           })
        << 1.0 << QPointF(10, 10) << "";
    // Pixel (50, 100) gives x = 50 · 0.05 = 2.5 and y = 9.8 − 5 = 4.8.
    QTest::newRow("two decimals resolve 0.05") << Drawing(axesAndLine) << 1.0 << QPointF(50, 100)
                                               << "x = 2.5，y = 4.8";
    // The pointer is 2 pixels right of and 3 below the point, about 3.6 away, so the point's own
    // coordinates are read instead of the pointer's (2.1, 1.85).
    QTest::newRow("a traced point within 4 pixels")
        << Drawing(axesAndLine) << 1.0 << QPointF(42, 159) << "曲线上的点 x = 2，y = 2";
    // The pointer lies on the drawn segment but 5 pixels from its end. Only the traced points
    // attract it, not the stroke between them.
    QTest::newRow("just beyond 4 pixels") << Drawing(axesAndLine) << 1.0 << QPointF(45, 156)
                                          << "x = 2.25，y = 2";
    QTest::newRow("axes are no curve") << Drawing(axesAndLine) << 1.0 << QPointF(1, 195)
                                       << "x = 0.05，y = 0.05";
    // The frame was set before Cls, and the pointer is close to a point that used to be there;
    // neither may show in the reading.
    QTest::newRow("cleared: a blank canvas reads nothing")
        << Drawing([](Canvas& c) {
               axesAndLine(c);
               c.Cls();
           })
        << 1.0 << QPointF(42, 157) << "";
    // Columns run from 0 to 195, so 196 is the first position outside.
    QTest::newRow("outside the interior") << Drawing(axesAndLine) << 1.0 << QPointF(196, 10) << "";
    // The pointer is 3.5 logical pixels away, which is 7 device pixels at this ratio; a limit
    // counted in device pixels would miss the point.
    QTest::newRow("high density: 4 logical pixels")
        << Drawing(axesAndLine) << 2.0 << QPointF(43.5, 156) << "曲线上的点 x = 2，y = 2";
}

void TestCanvasDescription::pointerReads()
{
    QFETCH(Drawing, drawing);
    QFETCH(qreal, ratio);
    QFETCH(QPointF, pointer);
    QFETCH(QString, reading);
    Canvas canvas(QSize(196, 196), ratio);
    drawing(canvas);
    QCOMPARE(quillon::pointerReading(canvas, pointer), reading);
}

QTEST_APPLESS_MAIN(TestCanvasDescription)
#include "tst_canvas_description.moc"
