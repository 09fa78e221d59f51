/*
 * Checks worksheets made with --sheet by running the command line inside this process and reading
 * the finished PDF back. Text is taken page by page to see which captions, ticks, headings and key
 * points appear, and rendered pages are compared by their dark pixels to tell whether curves were
 * drawn. With --answers the students' pages come first and as many answer pages follow, so the
 * first answer page sits at half the page count. Wrong combinations of options must end with 2 and
 * a message.
 */
#include "cli/plot_command.h"
#include "core/canvas.h"
#include "core/math/key_points.h"
#include "core/plot_procedure.h"
#include "catalog/plot_catalog.h"
#include "support/pdf_pages.h"
#include "support/plot_fixture.h"

#include <QtTest>

#include <algorithm>

namespace {

struct Outcome {
    int status;
    QString err;
};

// quillon-plot's words, split at spaces, with OUT standing for the output file's path.
Outcome runPlot(const QString& line, const QString& out)
{
    // Since a line splits at each space, no argument can hold one. OUT is replaced within words
    // too, so OUT.pdf becomes the path with .pdf added.
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words)
        word.replace(QLatin1String("OUT"), out);
    QString output, err;
    QTextStream outStream(&output), errStream(&err);
    const int status = quillon::cli::run(words, outStream, errStream);
    // err is copied while the stream still exists, so it is flushed first.
    errStream.flush();
    return {status, err};
}

// The dark pixels of a page: how much ink it carries.
int inkOf(const QImage& page)
{
    // qGray runs from 0 for black to 255 for white; only values below 160 count, so light greys
    // and faint edges do not.
    int ink = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
    }
    return ink;
}

} // namespace

class TestWorksheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesAndTexts_data();
    void pagesAndTexts();
    void studentBlankHasNoCurves();
    void answerKeyListsKeyPoints();
    void misuse_data();
    void misuse();
};

void TestWorksheet::pagesAndTexts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("present"); // on the first page
    QTest::addColumn<QStringList>("absent");  // from the first page
    // Fitted, the overlay reaches 720° (4π); in the first scale it stopped at 2π.
    const QString overlay = QStringLiteral("sin -- sin --overlay txtEndAngle=720");
    QTest::newRow("ticks and legend by default, numbered")
        << "--sheet 2x1 -o OUT sin // power" << 1
        << QStringList{"π/2", "（1）y = sin(x)", "（2）y = x"}
        << QStringList{"答案", "姓名"};
    QTest::newRow("plain: no ticks, no legend")
        << "--sheet 2x1 --plain -o OUT sin // power" << 1 << QStringList{"（1）y = sin(x)"}
        << QStringList{"π/2", "0.5"};
    QTest::newRow("a cut-short overlay now fitted") << "--sheet 1x1 -o OUT " + overlay << 1
                                                    << QStringList{"4π"} << QStringList{};
    // The view's x runs from 0 to 7: 17π/8 is about 6.68 and fits, 4π is about 12.57 and does not.
    // Fitting the graph in spite of --view would bring 4π back.
    QTest::newRow("the panel's own view kept")
        << "--sheet 1x1 -o OUT " + overlay + " --view=0,7,-2,2" << 1 << QStringList{"17π/8"}
        << QStringList{"4π"};
    QTest::newRow("title and name line")
        << "--sheet 1x2 --title 三角函数 --name-line -o OUT sin // cos" << 1
        << QStringList{"三角函数", "姓名：", "班级：", "日期："} << QStringList{"答案"};
    // Three panels at two a page fill two pages, and the answers two more, so 4. （3） falls on the
    // second page and is absent from the first.
    QTest::newRow("answers double the pages")
        << "--sheet 1x2 --answers --title 三角函数 -o OUT sin // cos // tan" << 4
        << QStringList{"三角函数", "（2）"} << QStringList{"答案", "（3）"};
}

void TestWorksheet::pagesAndTexts()
{
    QFETCH(QString, line);
    QFETCH(int, pages);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    const Outcome outcome = runPlot(line, path);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    QCOMPARE(quillon::test::pdfInfo(path).pages, pages);
    // Pages are split at form feeds. simplified() turns line breaks and runs of blanks into single
    // spaces, so the layout of the extracted text matters less to the searches.
    const QStringList text = quillon::test::pdfText(path).split(QLatin1Char('\f'));
    const QString first = text.front().simplified();
    for (const QString& word : present)
        QVERIFY2(first.contains(word), qPrintable(word + QStringLiteral(" not in ") + first));
    for (const QString& word : absent)
        QVERIFY2(!first.contains(word), qPrintable(word + QStringLiteral(" in ") + first));
    // The answer pages repeat the students' under their own heading, without the name line.
    if (line.contains(QLatin1String("--answers"))) {
        // With 4 pages, index 2 is the third: the first answer page, after the two for students.
        const QString key = text.at(pages / 2).simplified();
        QVERIFY2(key.contains(QStringLiteral("三角函数 答案")), qPrintable(key));
        QVERIFY(key.contains(QStringLiteral("（1）y = sin(x)")));
    }
}

void TestWorksheet::studentBlankHasNoCurves()
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    const QString blank = dir.filePath(QStringLiteral("blank.pdf"));
    const QString panel = QStringLiteral("--sheet 1x1 --plain -o OUT sin txtA=3 txtW=4");
    // Both runs share the same panel words and both PDFs are rendered at 72 dpi, so their ink
    // counts can be compared.
    QCOMPARE(runPlot(panel, whole).status, 0);
    QCOMPARE(runPlot(panel + QStringLiteral(" --student-blank --answers"), blank).status, 0);
    const std::vector<QImage> wholePages = quillon::test::renderPdf(whole, 72);
    const std::vector<QImage> blankPages = quillon::test::renderPdf(blank, 72);
    QCOMPARE(int(blankPages.size()), 2);
    // The students' frame carries the axes and caption only; the key has the curves back.
    QVERIFY2(inkOf(blankPages[0]) < inkOf(wholePages[0]),
             qPrintable(QStringLiteral("%1 of %2").arg(inkOf(blankPages[0])).arg(inkOf(wholePages[0]))));
    // At least as much rather than equal, as the answer page can carry text beyond the graph.
    QVERIFY(inkOf(blankPages[1]) >= inkOf(wholePages[0]));
}

void TestWorksheet::answerKeyListsKeyPoints()
{
    // The answer key lists what the key points of the graph say, on the panel's fitted frame
    // or any other; the sine's maximum at π/2 is among them.
    quillon::Canvas canvas(QSize(196, 196));
    quillon::PlotState state;
    quillon::test::MessageLog messages;
    // Plots the sine without the command line, to get the key points the PDF is then expected to
    // list.
    QVERIFY(quillon::findPlot(QStringLiteral("sin"))->plot({{}, {}}, {state, canvas, messages, {}}));
    const std::vector<quillon::KeyPoint> points = quillon::keyPointsOf(canvas, 0);
    // Without points the loop at the end would check nothing and pass, so the test reports itself
    // skipped instead.
    if (points.empty())
        QSKIP("the key points of a graph are not computed yet (keyPointsOf gives none)");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QCOMPARE(runPlot(QStringLiteral("--sheet 1x1 --answers -o OUT sin"), path).status, 0);
    const QStringList text = quillon::test::pdfText(path).split(QLatin1Char('\f'));
    QVERIFY(!text.front().contains(QStringLiteral("关键点")));
    // One panel makes one students' page, so index 1 is the answer page.
    const QString key = text.at(1).simplified();
    QVERIFY2(key.contains(QStringLiteral("关键点：")), qPrintable(key));
    for (const quillon::KeyPoint& point : points)
        QVERIFY2(key.contains(point.exact), qPrintable(point.exact + QStringLiteral(" not in ") + key));
}

void TestWorksheet::misuse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("answers as PNG") << "--sheet 1x1 --answers -o OUT.png sin"
                                    << "--answers adds pages, which a PNG does not have";
    QTest::newRow("title without a sheet") << "--title 练习 -o OUT.pdf sin" << "are for a --sheet";
    QTest::newRow("plain without a sheet") << "--plain -o OUT.pdf sin" << "are for a --sheet";
    QTest::newRow("fit on a sheet") << "--sheet 1x1 --fit -o OUT.pdf sin" << "not a --sheet";
}

void TestWorksheet::misuse()
{
    QFETCH(QString, line);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    // The name has no ending: the rows write OUT.pdf or OUT.png, so each picks its own format.
    const Outcome outcome = runPlot(line, dir.filePath(QStringLiteral("sheet")));
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains(complaint), qPrintable(outcome.err));
}

// The command and the canvas draw inside this process, so the GUI application has to be made here.
QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
