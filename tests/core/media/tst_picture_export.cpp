#include "core/plot/canvas.h"
#include "core/media/output_words.h"
#include "core/media/picture_export.h"
#include "core/media/printed_page.h"
#include "support/pdf_pages.h"

#include <QCryptographicHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using quillon::Canvas;
using quillon::ExportPicture;
using quillon::Stroke;

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);

// Axes, a sine as one chain, and a red stroke that crosses the edge: a little of all
// that the plots draw.
void drawPicture(Canvas& canvas)
{
    canvas.Scale(-0.5f, 1.5f, 6.8f, -1.5f);
    canvas.Line(-0.5f, 0, 6.8f, 0);
    canvas.Line(0, -1.5f, 0, 1.5f);
    canvas.Line(0, 0, 0.01f, static_cast<float>(std::sin(0.01)));
    for (float t = 0.02f; t <= 6.3f; t += 0.01f)
        canvas.LineTo(t, static_cast<float>(std::sin(static_cast<double>(t))), Black);
    canvas.Line(1, 1, 9, -1, Red);
}

QImage renderSvg(const QString& path, QSize size)
{
    QSvgRenderer renderer(path);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black); // the SVG's own background must cover it
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPictureExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void strokesFollowTheChains_data();
    void strokesFollowTheChains();
    void strokesKeepTheDrawingDirection_data();
    void strokesKeepTheDrawingDirection();
    void strokesLastUntilTheImageIsFilled();
    void strokesKeepNoPointsCloserThanThePixels();
    void strokesStopAtTheCeiling_data();
    void strokesStopAtTheCeiling();
    void formatFollowsTheExtension_data();
    void formatFollowsTheExtension();
    void writesTheImage_data();
    void writesTheImage();
    void writesTheStrokesAsSvg_data();
    void writesTheStrokesAsSvg();
    void writesTheStrokesAsPdf_data();
    void writesTheStrokesAsPdf();
    void refusesWhatItCannotWrite_data();
    void refusesWhatItCannotWrite();
    void refusedPdfPageIsReported();
};

void TestPictureExport::strokesFollowTheChains_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("one pixel per logical pixel") << 1.0;
    QTest::newRow("high density") << 2.0;
}

void TestPictureExport::strokesFollowTheChains()
{
    QFETCH(qreal, ratio);
    // Ten logical pixels to the unit, y up: (x, y) lies at (10 x, 100 - 10 y).
    Canvas canvas(QSize(100, 100), ratio);
    canvas.Scale(0, 10, 10, 0);
    canvas.Line(1, 1, 2, 2);
    canvas.LineTo(3, 1, Black);             // continues the chain
    canvas.LineTo(4, 1, Red);               // another colour: a new stroke
    canvas.Line(5, 5, 6, 6, Red);           // a gap: a new stroke
    canvas.Line(-5, 5, 15, 5);              // only the visible part
    canvas.Line(20, 20, 30, 30);            // wholly outside: nothing
    canvas.Line(std::numeric_limits<float>::infinity(), 0, 1, 1); // not finite: nothing

    const auto at = [ratio](qreal x, qreal y) { return QPointF(10 * x, 100 - 10 * y) * ratio; };
    const std::vector<Stroke>& strokes = canvas.strokes();
    QCOMPARE(strokes.size(), std::size_t(4));
    QCOMPARE(strokes[0].color, Black);
    QCOMPARE(strokes[0].points, QPolygonF({at(1, 1), at(2, 2), at(3, 1)}));
    QCOMPARE(strokes[1].color, Red);
    QCOMPARE(strokes[1].points, QPolygonF({at(3, 1), at(4, 1)}));
    QCOMPARE(strokes[2].points, QPolygonF({at(5, 5), at(6, 6)}));
    QCOMPARE(strokes[3].color, Black);
    QCOMPARE(strokes[3].points, QPolygonF({at(0, 5), at(10, 5)}));
}

void TestPictureExport::strokesKeepTheDrawingDirection_data()
{
    // Traces in world units on a 100-pixel canvas showing 0 to 10 on both axes, y up.
    QTest::addColumn<QPolygonF>("trace");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<QPointF>("start"); // where the first stroke begins, in world units
    // The raster as the canvas drew it before the strokes kept their direction: keeping
    // it must not move a pixel.
    QTest::addColumn<QByteArray>("raster");

    QTest::newRow("enters through the top, going down")
        << QPolygonF({{2, 15}, {3, 8}, {4, 6}, {5, 5}}) << 1 << QPointF(2 + 5.0 / 7, 10)
        << QByteArray("810d8f3b750be07a82074c7e86e3d634");
    QTest::newRow("enters through the right, going left")
        << QPolygonF({{15, 5}, {8, 4}, {6, 3}}) << 1 << QPointF(10, 5 - 5.0 / 7)
        << QByteArray("5d7b45adb84898ad7c6f67c0049c57b7");
    QTest::newRow("enters through the bottom, going up and left")
        << QPolygonF({{5, -5}, {4, 2}, {3, 3}}) << 1 << QPointF(5.0 - 5.0 / 7, 0)
        << QByteArray("f5df1b31134cc3318c03bad32f1612c4");
    QTest::newRow("enters through the left, going right")
        << QPolygonF({{-5, 5}, {2, 5}, {3, 6}}) << 1 << QPointF(0, 5) << QByteArray("94230ddb18328d02f05e5f06701c8a97");
    QTest::newRow("crosses from the bottom right to the top left")
        << QPolygonF({{15, -5}, {-5, 15}}) << 1 << QPointF(10, 0) << QByteArray("0d7596db7e55893f41043b9ab29f8581");
    QTest::newRow("leaves through the top and comes back")
        << QPolygonF({{5, 5}, {5, 15}, {6, 5}, {7, 4}}) << 2 << QPointF(5, 5) << QByteArray("a2a369c15b254a7be16024876dd0d3f7");
    // The power function with exponent -1 over -1 to 1, as its plot traces it: the right
    // branch comes in through the top from far outside and stays in; the left one
    // leaves through the bottom.
    for (const int side : {1, -1}) {
        QPolygonF branch;
        for (int i = 1; i <= 100; ++i) {
            const double x = side * i / 100.0;
            branch << QPointF(5 + 5 * x, 5 + 0.523 / x);
        }
        if (side < 0)
            std::reverse(branch.begin(), branch.end());
        // The right branch meets the top edge between x = 0.10 and 0.11.
        const QPointF a = branch[9], b = branch[10];
        const QPointF entry(a.x() + (b.x() - a.x()) * (10 - a.y()) / (b.y() - a.y()), 10);
        QTest::newRow(side > 0 ? "power function, exponent -1, right branch"
                               : "power function, exponent -1, left branch")
            << branch << 1 << (side > 0 ? entry : branch[0])
            << QByteArray(side > 0 ? "da0d71fbfef5258bef97031d5c109df8"
                                   : "4f20ffe81be6ffe1ca530e8e1314c4dc");
    }
}

void TestPictureExport::strokesKeepTheDrawingDirection()
{
    QFETCH(QPolygonF, trace);
    QFETCH(int, strokes);
    QFETCH(QPointF, start);
    QFETCH(QByteArray, raster);
    Canvas canvas(QSize(100, 100));
    canvas.Scale(0, 10, 10, 0);
    const auto single = [](qreal v) { return static_cast<float>(v); };
    canvas.Line(single(trace[0].x()), single(trace[0].y()), single(trace[1].x()),
                single(trace[1].y()));
    for (qsizetype i = 2; i < trace.size(); ++i)
        canvas.LineTo(single(trace[i].x()), single(trace[i].y()), Black);

    QCOMPARE(int(canvas.strokes().size()), strokes);
    const QPointF first = canvas.strokes().front().points.constFirst();
    QVERIFY2((first - canvas.imageAt(start)).manhattanLength() < 1e-3,
             qPrintable(QStringLiteral("starts at %1, %2").arg(first.x()).arg(first.y())));
    const QImage image = canvas.Image().convertToFormat(QImage::Format_RGB32);
    const QByteArray hash =
        QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                 QCryptographicHash::Md5)
            .toHex();
    QCOMPARE(hash, raster);
}

void TestPictureExport::strokesLastUntilTheImageIsFilled()
{
    Canvas canvas(QSize(100, 100));
    canvas.Scale(0, 10, 10, 0);
    canvas.Line(1, 1, 2, 2);
    // A new scale keeps what was drawn, where it was drawn.
    canvas.Scale(0, 100, 100, 0);
    canvas.Line(10, 10, 20, 20);
    QCOMPARE(canvas.strokes().size(), std::size_t(2));
    QCOMPARE(canvas.strokes()[0].points.constFirst(), QPointF(10, 90));
    QCOMPARE(canvas.strokes()[1].points.constFirst(), QPointF(10, 90));

    canvas.Cls();
    QVERIFY(canvas.strokes().empty());
    canvas.Line(10, 10, 20, 20);
    canvas.setBackColor(White);
    QVERIFY(canvas.strokes().empty());
}

void TestPictureExport::strokesKeepNoPointsCloserThanThePixels()
{
    // A hundred thousand steps across a 100-pixel canvas: each moves a thousandth of a
    // pixel, and the stroke keeps only what can be seen, corners included.
    Canvas canvas(QSize(100, 100));
    canvas.Scale(0, 1, 1, 0);
    canvas.Line(0, 0.5f, 0, 0.5f);
    for (int i = 1; i <= 100000; ++i)
        canvas.LineTo(static_cast<float>(i) / 100000, 0.5f, Black);
    canvas.LineTo(1, 0.75f, Black);
    QCOMPARE(canvas.strokes().size(), std::size_t(1));
    const QPolygonF& points = canvas.strokes().front().points;
    QVERIFY(points.size() < 2100);
    QCOMPARE(points.constFirst(), QPointF(0, 50));
    QVERIFY(std::abs(points[points.size() - 2].x() - 100) < 0.05);
    QCOMPARE(points.constLast(), QPointF(100, 25));
}

void TestPictureExport::strokesStopAtTheCeiling_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("one pixel per logical pixel") << 1.0;
    QTest::newRow("high density") << 2.0;
}

void TestPictureExport::strokesStopAtTheCeiling()
{
    QFETCH(qreal, ratio);
    // A zigzag of pixel steps keeps every point; graphs of a hundred thousand points
    // each, one over the other, pass the ceiling in the third.
    Canvas canvas(QSize(100, 100), ratio);
    canvas.Scale(0, 1, 1, 0);
    const auto zigzag = [&canvas](int points) {
        canvas.beginGraph({}, false);
        canvas.Line(0, 0, 0.02f, 0.01f, Red);
        for (int i = 2; i < points; ++i)
            canvas.LineTo(static_cast<float>(i % 2) / 50, static_cast<float>(i % 3) / 100, Red);
    };
    const auto kept = [&canvas] {
        std::size_t points = 0;
        for (const Stroke& stroke : canvas.strokes())
            points += std::size_t(stroke.points.size());
        return points;
    };
    zigzag(100'000);
    zigzag(100'000);
    QVERIFY(canvas.strokesComplete());
    const std::size_t whole = kept();
    QCOMPARE(whole, std::size_t(200'000));
    zigzag(100'000);
    QVERIFY(!canvas.strokesComplete());
    QVERIFY(kept() <= Canvas::MaxStrokePoints);
    const std::size_t atCeiling = kept();
    zigzag(100'000); // nothing more is kept, the graph is still recorded
    QCOMPARE(kept(), atCeiling);
    QCOMPARE(canvas.graphs().size(), std::size_t(4));
    QCOMPARE(canvas.strokesOf(1).second, canvas.strokesOf(2).first);
    QCOMPARE(canvas.strokesOf(3), std::pair(canvas.strokes().size(), canvas.strokes().size()));

    // No picture stands in for the lines: the SVG and the PDF are refused and say why.
    QTemporaryDir dir;
    for (const char* name : {"plot.svg", "plot.pdf"}) {
        const QString path = dir.filePath(QLatin1String(name));
        QString reason;
        QVERIFY(!ExportPicture(canvas, path, &reason));
        QCOMPARE(reason, QString::fromUtf8(quillon::messages::TooManyPointsForVectors));
        QVERIFY(!QFile::exists(path));
    }

    canvas.Cls();
    QVERIFY(canvas.strokesComplete());
    zigzag(1000);
    QCOMPARE(kept(), std::size_t(1000));
}

void TestPictureExport::formatFollowsTheExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format"); // -1: none
    using quillon::PictureFormat;
    QTest::newRow("bmp") << "a/qd.bmp" << int(PictureFormat::Bmp);
    QTest::newRow("png in capitals") << "QD.PNG" << int(PictureFormat::Png);
    QTest::newRow("svg") << "/tmp/x.y/plot.svg" << int(PictureFormat::Svg);
    QTest::newRow("pdf in capitals") << "plot.PDF" << int(PictureFormat::Pdf);
    QTest::newRow("jpeg") << "plot.jpg" << -1;
    QTest::newRow("no extension") << "plot" << -1;
    QTest::newRow("dot in the folder only") << "x.png/plot" << -1;
    QTest::newRow("last extension counts") << "plot.svg.txt" << -1;
}

void TestPictureExport::formatFollowsTheExtension()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    const auto found = quillon::pictureFormatOf(path);
    QCOMPARE(found ? int(*found) : -1, format);
}

void TestPictureExport::writesTheImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bmp") << "plot.bmp" << QByteArray("bmp");
    QTest::newRow("png") << "plot.png" << QByteArray("png");
    QTest::newRow("png in capitals") << "PLOT.PNG" << QByteArray("png");
}

void TestPictureExport::writesTheImage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();

    Canvas canvas(QSize(196, 196));
    drawPicture(canvas);
    QString reason;
    QVERIFY2(ExportPicture(canvas, path, &reason), qPrintable(reason));
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage read = reader.read();
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
             canvas.Image().convertToFormat(QImage::Format_RGB32));
}

void TestPictureExport::writesTheStrokesAsSvg_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("one pixel per logical pixel") << 1.0;
    QTest::newRow("high density") << 2.0;
}

void TestPictureExport::writesTheStrokesAsSvg()
{
    QFETCH(qreal, ratio);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.svg"));
    Canvas canvas(QSize(196, 196), ratio);
    canvas.Line(0, 0, 2940, 2940); // cleared below: must not appear
    canvas.Cls();
    drawPicture(canvas);
    QString reason;
    QVERIFY2(ExportPicture(canvas, path, &reason), qPrintable(reason));

    const QByteArray svg = contents(path);
    const QSize size = canvas.Image().size();
    QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"")
                             .arg(size.width())
                             .arg(size.height())
                             .toLatin1()));
    // Axes, the sine and the red line: one polyline each, the sine as a single one.
    QCOMPARE(svg.count("<polyline"), 4);
    QVERIFY(svg.contains("stroke=\"#ff0000\""));

    // Drawn again at the image's size, the vectors cover the same pixels as the raster,
    // give or take the one pixel that rounding and smoothing move them.
    const QImage raster = canvas.Image().convertToFormat(QImage::Format_RGB32);
    const QImage vector = renderSvg(path, size);
    QString where;
    QVERIFY2(quillon::test::sameInk(raster, vector, &where), qPrintable(where));
    QCOMPARE(vector.pixel(size.width() - 1, 0), White); // the background is the canvas's
}

void TestPictureExport::writesTheStrokesAsPdf_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("size");
    QTest::newRow("the window's canvas") << 1.0 << 196;
    QTest::newRow("high density") << 2.0 << 196;
    QTest::newRow("a larger canvas") << 1.0 << 300;
}

void TestPictureExport::writesTheStrokesAsPdf()
{
    QFETCH(qreal, ratio);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.pdf"));
    Canvas canvas(QSize(size, size), ratio);
    canvas.Line(0, 0, 2940, 2940); // cleared below: must not appear
    canvas.Cls();
    drawPicture(canvas);
    QString reason;
    QVERIFY2(ExportPicture(canvas, path, &reason), qPrintable(reason));

    // One page as large as the canvas on a 96-dpi screen: 0.75 points to the pixel.
    const quillon::test::PdfInfo info = quillon::test::pdfInfo(path);
    QCOMPARE(info.pages, 1);
    QCOMPARE(info.pageSize, QSizeF(size * 0.75, size * 0.75));
    // Rendered at the image's resolution, the page shows what the raster does.
    const std::vector<QImage> pages = quillon::test::renderPdf(path, qRound(96 * ratio));
    QCOMPARE(pages.size(), std::size_t(1));
    QString where;
    QVERIFY2(quillon::test::sameInk(canvas.Image().convertToFormat(QImage::Format_RGB32),
                                    pages.front(), &where),
             qPrintable(where));
}

void TestPictureExport::refusesWhatItCannotWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown extension") << "plot.jpg";
    QTest::newRow("no extension") << "plot";
    QTest::newRow("png in a missing folder") << "missing/plot.png";
    QTest::newRow("svg in a missing folder") << "missing/plot.svg";
    QTest::newRow("bmp in a missing folder") << "missing/plot.bmp";
    QTest::newRow("pdf in a missing folder") << "missing/plot.pdf";
}

void TestPictureExport::refusesWhatItCannotWrite()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    Canvas canvas(QSize(196, 196));
    drawPicture(canvas);
    QString reason;
    QVERIFY(!ExportPicture(canvas, path, &reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestPictureExport::refusedPdfPageIsReported()
{
    // A page the writer cannot take (here one without a size) would have been an A4.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    Canvas canvas(QSize(196, 196));
    drawPicture(canvas);
    QString reason;
    QVERIFY(!quillon::ExportPrintedPdf(quillon::canvasDrawing(canvas), QPageLayout(), 1200, path, &reason));
    QVERIFY2(reason.startsWith(QStringLiteral("PDF 不接受 ")), qPrintable(reason));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestPictureExport)
#include "tst_picture_export.moc"
