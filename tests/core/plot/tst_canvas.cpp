/*
 * Draws on a Canvas and judges the result by reading pixels back from Image(), by counting pixels
 * that are not white, and by asking for the current point, the strokes and the operations told to
 * an observer. Tests with rows come in pairs: Qt Test runs the _data slot first, then calls the
 * slot of the same name once per row, which fetches its columns by name and type. A test builds
 * its own Canvas, so no drawing or scale carries over from one to the next. The save tests hand
 * Image() to SavePicture in a temporary folder and examine what is then on disk.
 */
#include "core/plot/canvas.h"
#include "support/canvas_recorder.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

using quillon::Canvas;
using quillon::test::CanvasOp;
using quillon::test::CanvasRecorder;

namespace {

// Divisible by 4, so that on a scale from -1 to 1 the points -0.5, 0 and 0.5 fall on whole pixels:
// 49, 98 and 147. Another size would shift the pixel numbers written out in the rows below.
constexpr int Side = 196;
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// Compares whole QRgb values, alpha included, so a transparent pixel would count as inked too.
int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != White;
    }
    return count;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWhiteInTwips();
    void clsKeepsScaleAndResetsCurrentPoint();
    void mirroredScales_data();
    void mirroredScales();
    void zeroScaleIsIgnored();
    void unusableViewFrameIsIgnored_data();
    void unusableViewFrameIsIgnored();
    void clipsFarLines_data();
    void clipsFarLines();
    void leavesOutNonFiniteLines();
    void lineToStartsAtCurrentPoint();
    void observerSeesEveryOperation_data();
    void observerSeesEveryOperation();
    void highDensityImageKeepsLogicalCoordinates();
    void savesBitmapAndReadsItBack();
    void replacesAnExistingFile();
    void failedSaveLeavesOldFile_data();
    void failedSaveLeavesOldFile();
};

void TestCanvas::startsWhiteInTwips()
{
    Canvas canvas(QSize(Side, Side));
    QCOMPARE(canvas.Image().size(), QSize(Side, Side));
    QCOMPARE(inkedPixels(canvas.Image()), 0);
    // 15 twips to a pixel, origin top-left, y down.
    canvas.Line(150, 300, 150, 300 + 15 * 10);
    const QImage image = canvas.Image();
    QCOMPARE(image.pixel(10, 20), Black);
    QCOMPARE(image.pixel(10, 29), Black);
    QCOMPARE(image.pixel(11, 25), White);
    QCOMPARE(image.pixel(10, 31), White);
}

void TestCanvas::clsKeepsScaleAndResetsCurrentPoint()
{
    Canvas canvas(QSize(Side, Side));
    canvas.Scale(-1, 1, 1, -1);
    canvas.Line(-1, 0, 1, 0);
    QCOMPARE(canvas.currentPoint(), QPointF(1, 0));
    canvas.Cls();
    QCOMPARE(canvas.currentPoint(), QPointF(0, 0));
    QCOMPARE(inkedPixels(canvas.Image()), 0);
    // Still the scale of before: a vertical line through x = 0 lands mid-canvas.
    canvas.Line(0, 1, 0, -1);
    // x = 0 gives (0 + 1) / 2 * 196 = 98. Had Cls gone back to twips, the same line would lie at
    // the left edge and leave this pixel white.
    QCOMPARE(canvas.Image().pixel(Side / 2, 10), Black);
}

void TestCanvas::mirroredScales_data()
{
    // QRectF does not sort its corners, so a left greater than the right, or a top greater than
    // the bottom, reaches Scale() as written.
    QTest::addColumn<QRectF>("scale"); // x1, y1 as topLeft; x2, y2 as bottomRight
    QTest::addColumn<QPoint>("pixelOfPoint");
    // The point (0.5, 0.5) in four orientations.
    QTest::newRow("y up") << QRectF(QPointF(-1, 1), QPointF(1, -1)) << QPoint(147, 49);
    QTest::newRow("y down") << QRectF(QPointF(-1, -1), QPointF(1, 1)) << QPoint(147, 147);
    QTest::newRow("x mirrored") << QRectF(QPointF(1, 1), QPointF(-1, -1)) << QPoint(49, 49);
    QTest::newRow("both mirrored") << QRectF(QPointF(1, -1), QPointF(-1, 1)) << QPoint(49, 147);
}

void TestCanvas::mirroredScales()
{
    QFETCH(QRectF, scale);
    QFETCH(QPoint, pixelOfPoint);
    Canvas canvas(QSize(Side, Side));
    canvas.Scale(float(scale.left()), float(scale.top()), float(scale.right()), float(scale.bottom()));
    canvas.Line(0.5f, 0.5f, 0.5f, 0.5f);
    // 0.01 is 0.98 of a pixel here, so this line stays beside its start whichever way the axes
    // run. Ink from either of the two lines satisfies the check.
    canvas.Line(0.5f, 0.5f, 0.51f, 0.51f);
    QCOMPARE(canvas.Image().pixel(pixelOfPoint), Black);
}

void TestCanvas::zeroScaleIsIgnored()
{
    Canvas canvas(QSize(Side, Side));
    canvas.Scale(-1, 1, 1, -1);
    // No width, then no height, then an edge that is not finite: all three must leave the scale of
    // the first call in force. Under it y = 0 is row (1 - 0) / 2 * 196 = 98, the row checked
    // below.
    canvas.Scale(3, 1, 3, -1);
    canvas.Scale(-1, 2, 1, 2);
    canvas.Scale(std::numeric_limits<float>::infinity(), 1, 1, -1);
    canvas.Line(-1, 0, 1, 0);
    QCOMPARE(canvas.Image().pixel(Side / 2, Side / 2), Black);
}

void TestCanvas::unusableViewFrameIsIgnored_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    // The two edges are neighbouring doubles, and both become 3 as floats, which would leave a
    // width of zero.
    QTest::newRow("edges equal in single precision") << 3.0 << 3.0000000000000004 << -1.0 << 1.0;
    // The largest float is about 3.4e38, so these edges have no finite float value.
    QTest::newRow("past the single range") << -1e39 << 1e39 << -1.0 << 1.0;
    // Near 1e6 floats lie 0.0625 apart, so a height of 1 holds just 16 steps for 196 rows of
    // pixels.
    QTest::newRow("too narrow for where it lies") << -1.0 << 1.0 << 1e6 << 1e6 + 1;
    QTest::newRow("not a number") << -1.0 << 1.0 << std::nan("") << 1.0;
}

// Such a frame would divide by zero or turn a NaN into a pixel: the plots' scale stays.
void TestCanvas::unusableViewFrameIsIgnored()
{
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(double, top);
    Canvas canvas(QSize(Side, Side));
    canvas.Scale(-1, 1, 1, -1);
    // WorldFrame lists left, right, bottom, top, whereas Scale() takes two corners as x1, y1, x2,
    // y2.
    canvas.setViewFrame(quillon::WorldFrame{left, right, bottom, top});
    canvas.Line(-1, 0, 1, 0);
    QCOMPARE(canvas.Image().pixel(Side / 2, Side / 2), Black);
    const quillon::WorldFrame shown = canvas.view();
    QCOMPARE(shown.left, -1.0);
    QCOMPARE(shown.top, 1.0);
    // Refusing the frame must not cost the line its place among the strokes.
    QCOMPARE(canvas.strokes().size(), std::size_t{1});
}

void TestCanvas::clipsFarLines_data()
{
    QTest::addColumn<QLineF>("line");
    // The number of pixels expected to be inked. When it is 0, inkedPixel is not looked at.
    QTest::addColumn<int>("inked");
    QTest::addColumn<QPoint>("inkedPixel");
    // The length from -big to big is twice FLT_MAX, which is infinite in float, so clipping these
    // lines cannot rest on a float difference of their ends. QLineF holds doubles and hands the
    // ends back unchanged.
    const float big = FLT_MAX;
    // Scale (-1, 1)-(1, -1): the canvas shows x and y from -1 to 1.
    QTest::newRow("whole width from the single range's ends")
        << QLineF(-big, 0, big, 0) << Side << QPoint(0, Side / 2);
    QTest::newRow("diagonal through the corners, far out")
        << QLineF(-big, -big, big, big) << Side << QPoint(Side - 1, 0);
    // The line is y = x / 2, so it enters at x = -1, y = -0.5, which is row (1 + 0.5) / 2 * 196 =
    // 147. It inks one pixel per column, hence Side pixels in spite of the slope.
    QTest::newRow("half slope through the origin, far out")
        << QLineF(-big, -big / 2, big, big / 2) << Side << QPoint(0, 147);
    QTest::newRow("from inside to far outside")
        << QLineF(0, 0, big, 0) << Side / 2 << QPoint(Side - 1, Side / 2);
    QTest::newRow("wholly outside") << QLineF(2, 2, big, big) << 0 << QPoint(-1, -1);
    QTest::newRow("steep, mostly outside")
        << QLineF(0, -1e30, 0, 1e30) << Side << QPoint(Side / 2, 0);
}

void TestCanvas::clipsFarLines()
{
    QFETCH(QLineF, line);
    QFETCH(int, inked);
    QFETCH(QPoint, inkedPixel);
    Canvas canvas(QSize(Side, Side));
    canvas.Scale(-1, 1, 1, -1);
    canvas.Line(float(line.x1()), float(line.y1()), float(line.x2()), float(line.y2()));
    const QImage image = canvas.Image();
    // One pixel of leeway, for an end pixel that may or may not be inked.
    QVERIFY(std::abs(inkedPixels(image) - inked) <= 1);
    if (inked)
        QCOMPARE(image.pixel(inkedPixel), Black);
    // The current point is the end that was asked for, not the place where clipping cut the line.
    // A following LineTo would otherwise set off in a wrong direction.
    QCOMPARE(canvas.currentPoint(), QPointF(float(line.x2()), float(line.y2())));
}

void TestCanvas::leavesOutNonFiniteLines()
{
    Canvas canvas(QSize(Side, Side));
    canvas.Scale(-1, 1, 1, -1);
    canvas.Line(5, 5, 5, 5); // outside: moves the current point, draws nothing
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    canvas.Line(-1, 0, inf, 0);
    canvas.Line(nan, 0, 1, 0);
    canvas.LineTo(0, -inf, Black);
    QCOMPARE(inkedPixels(canvas.Image()), 0);
    // The second line has a finite end, (1, 0), and still must not move the point. (5, 5) differs
    // from that end and from the (0, 0) that Cls leaves, so either change would show.
    QCOMPARE(canvas.currentPoint(), QPointF(5, 5));
}

void TestCanvas::lineToStartsAtCurrentPoint()
{
    Canvas canvas(QSize(Side, Side));
    // One unit per pixel with y down, so coordinates ending in .5 are pixel centres: 10.5 lies in
    // the middle of pixel 10.
    canvas.Scale(0, 0, Side, Side);
    canvas.Line(10.5f, 10.5f, 20.5f, 10.5f);
    canvas.LineTo(20.5f, 30.5f, qRgb(255, 0, 0));
    const QImage image = canvas.Image();
    QCOMPARE(image.pixel(15, 10), Black);
    // Proves the start as well as the colour: drawn from (0, 0) instead, the line would cross this
    // row near column 17, not 20.
    QCOMPARE(image.pixel(20, 25), qRgb(255, 0, 0));
    QCOMPARE(canvas.currentPoint(), QPointF(20.5, 30.5));
}

void TestCanvas::observerSeesEveryOperation_data()
{
    QTest::addColumn<bool>("imageDrawn");
    QTest::newRow("image drawn") << true;
    // A replay painted as vectors: the observers and the strokes see the same lines.
    QTest::newRow("image left blank") << false;
}

void TestCanvas::observerSeesEveryOperation()
{
    QFETCH(bool, imageDrawn);
    Canvas canvas(QSize(Side, Side));
    canvas.setImageDrawn(imageDrawn);
    // Attached before the colour is set, yet the list below has no entry for that: the colour
    // shows up in the first line's operation. Declared after the canvas, the recorder is also
    // destroyed before it.
    CanvasRecorder recorder(canvas);
    canvas.setForeColor(qRgb(0, 0, 255));
    canvas.Cls();
    canvas.Scale(-1, 1, 1, -1);
    // 0.25 and 0.5 are exact in binary, so the recorded numbers can be compared for equality.
    canvas.Line(0, 0, 0.25f, 0.5f);
    canvas.LineTo(1, 1, Black);
    const std::vector<CanvasOp> expected = {
        {CanvasOp::Kind::Cls},
        {CanvasOp::Kind::Scale, -1, 1, 1, -1},
        quillon::test::lineOp(0, 0, 0.25f, 0.5f, qRgb(0, 0, 255)),
        quillon::test::lineOp(0.25f, 0.5f, 1, 1, Black),
    };
    QVERIFY(recorder.ops() == expected);
    QCOMPARE(canvas.strokes().size(), std::size_t{2});
    QCOMPARE(inkedPixels(canvas.Image()) > 0, imageDrawn);
}

void TestCanvas::highDensityImageKeepsLogicalCoordinates()
{
    Canvas canvas(QSize(Side, Side), 2.0);
    // Sizes and pixel positions of the image count device pixels: 2 * 196 = 392 a side.
    QCOMPARE(canvas.Image().size(), QSize(2 * Side, 2 * Side));
    // 150 twips is 10 logical pixels, 20 device pixels; lines stay one device pixel wide.
    canvas.Line(150, 0, 150, 150);
    const QImage image = canvas.Image();
    QCOMPARE(image.pixel(20, 5), Black);
    QCOMPARE(image.pixel(21, 5), White);
    QCOMPARE(image.pixel(19, 5), White);
}

void TestCanvas::savesBitmapAndReadsItBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qd.bmp"));
    Canvas canvas(QSize(Side, Side));
    canvas.Scale(-1, 1, 1, -1);
    canvas.Line(-1, 0, 1, 0);
    QString reason;
    QVERIFY(quillon::SavePicture(canvas.Image(), path, &reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A BMP file begins with these two bytes. Checking them directly shows the format without
    // relying on the image reader.
    QCOMPARE(file.read(2), QByteArray("BM"));
    const QImage read(path, "bmp");
    QCOMPARE(read.size(), QSize(Side, Side));
    QCOMPARE(read.pixel(0, 0), White);
    QCOMPARE(read.pixel(Side / 2, Side / 2), Black);
    QCOMPARE(read.pixel(Side / 2, Side / 2 - 5), White);
}

void TestCanvas::replacesAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qd.bmp"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // These bytes are no picture, so a readable image of the right size at this path can come from
    // the new save alone.
    old.write(QByteArray(100000, 'x'));
    // Closing writes out what is still buffered and releases the file, which Windows may otherwise
    // refuse to have replaced.
    old.close();
    Canvas canvas(QSize(Side, Side));
    QString reason;
    QVERIFY(quillon::SavePicture(canvas.Image(), path, &reason));
    const QImage read(path, "bmp");
    QCOMPARE(read.size(), QSize(Side, Side));
    QCOMPARE(read.pixel(5, 5), White);
}

void TestCanvas::failedSaveLeavesOldFile_data()
{
    QTest::addColumn<QString>("target"); // relative to a fresh folder
    QTest::newRow("missing parent folder") << "missing/qd.bmp";
    QTest::newRow("folder where the file should be") << "qd.bmp";
}

void TestCanvas::failedSaveLeavesOldFile()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    // The folder case: qd.bmp is a folder with a picture saved inside it earlier.
    const bool folder = !target.contains(QLatin1Char('/'));
    QString keptPath;
    if (folder) {
        QVERIFY(QDir(dir.path()).mkdir(target));
        keptPath = path + QStringLiteral("/kept.bmp");
        // The pixels stay unset because the later check compares just the size, and 4 by 4 cannot
        // be mistaken for the canvas.
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(keptPath, "bmp"));
    }
    Canvas canvas(QSize(Side, Side));
    QString reason;
    QVERIFY(!quillon::SavePicture(canvas.Image(), path, &reason));
    QVERIFY(!reason.isEmpty());
    // A failed save must leave a folder and its contents alone, and in the other case must create
    // neither the file nor its parent.
    if (folder) {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QImage(keptPath).size(), QSize(4, 4));
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
}

// The main function made here creates no application object, so tests that need an event loop or a
// QPixmap do not belong here. The moc include that follows is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_APPLESS_MAIN(TestCanvas)
#include "tst_canvas.moc"
