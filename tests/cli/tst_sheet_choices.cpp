/*
 * Runs quillon-plot with the words of a command line and reads back what it made: the text, page
 * size and pixels of a PDF, the source of a TikZ picture, or the status and complaint of a
 * refusal. The table tests take each row through the same path, from a command line to a file in a
 * fresh temporary directory to checks on it. Layout choices are judged by extracted words, the
 * reference curve by counting grey pixels, and a saved sheet session by comparing its PDF with one
 * made directly. The PDF checks depend on the poppler-utils programs being installed.
 */
#include "plot_words.h"
#include "support/pdf_pages.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Outcome = quillon::test::PlotOutcome;
const auto runPlot = quillon::test::runPlotWords;

void needPoppler()
{
    // findExecutable gives an empty string for a program it cannot find. Both are looked for
    // because pdftotext yields only words and pdftoppm only images, and the tests that call this
    // compare one or the other, or both.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed: the PDF cannot be read back");
}

// Pixels of a middle grey, as the reference curve is drawn; black ink, white paper and the
// light grid are not.
int greyOf(const QImage& page)
{
    // Grey levels 101 to 214 count, both limits left out. Other marks may fall in that band too,
    // so the number means something only beside the count of a page drawn without the curve.
    int grey = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const int g = qGray(page.pixel(x, y));
            grey += g > 100 && g < 215 ? 1 : 0;
        }
    }
    return grey;
}

} // namespace

// Qt Test runs the private slots in the order declared, and fills the table of a test from the
// slot of the same name with _data added. Renaming one of such a pair without the other leaves the
// test without its rows.
class TestSheetChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choicesReadBack_data();
    void choicesReadBack();
    void papers_data();
    void papers();
    void referenceStaysOnTheStudentsBlankPanels();
    void sheetSessionMakesTheSamePdf();
    void misuse_data();
    void misuse();
    void sheetSessionInABatchIsRefused();
    void stepsInATikzPicture();
};

// Each row gives a command line, in which OUT stands for the output path, with the words the PDF
// must hold and those it must not. The absent words matter as much as the present ones: they catch
// a caption that gives degrees and radians at once.
void TestSheetChoices::choicesReadBack_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString sine = QStringLiteral("sin txtA=2 txtW=2 txtFi=60");
    QTest::newRow("degrees as before") << "--sheet 1x1 -o OUT " + sine
                                       << QStringList{"y = 2sin(2x + 60°)，0° ≤ x ≤ 360°"}
                                       << QStringList{"π/3)", "x ∈"};
    QTest::newRow("radians") << "--sheet 1x1 --radians -o OUT " + sine
                             << QStringList{"y = 2sin(2x + π/3)，x ∈ [0, 2π]"} << QStringList{"°"};
    // Degrees turn into multiples of π by dividing by 180: -45 gives −π/4, -180 gives −π and 720
    // gives 4π. The expected text has the true minus sign (U+2212), not the hyphen of the command
    // line, so a plain hyphen here would not match.
    QTest::newRow("radians, negative phase and a range past 2π")
        << "--sheet 1x1 --radians -o OUT cos txtFi=-45 txtStartAngle=-180 txtEndAngle=720"
        << QStringList{"y = cos(x − π/4)，x ∈ [−π, 4π]"} << QStringList{"°"};
    QTest::newRow("radians leave a conic alone")
        << "--sheet 1x1 --radians -o OUT parabola" << QStringList{"≤ x"} << QStringList{"∈"};
    // With W = 2 the period is 2π/2 = π, and 60° is π/3. Without --radians the key gives the phase
    // both ways; the next row wants the degrees gone.
    QTest::newRow("facts on the key") << "--sheet 1x1 --answers --facts -o OUT " + sine
                                      << QStringList{"振幅 2", "周期 π", "初相 π/3（60°）"} << QStringList{};
    QTest::newRow("facts in radians") << "--sheet 1x1 --answers --facts --radians -o OUT " + sine
                                      << QStringList{"初相 π/3"} << QStringList{"60°"};
    // For a = 5 and b = 4, c = √(25 − 16) = 3, hence the eccentricity 3/5. The hyperbola in the
    // second panel is there for its asymptotes.
    QTest::newRow("facts of conics") << "--sheet 2x1 --answers --facts -o OUT ellipse txtA=5 txtB=4 // hyperbola"
                                     << QStringList{"离心率 3/5", "渐近线"} << QStringList{};
    QTest::newRow("no facts unless asked") << "--sheet 1x1 --answers -o OUT " + sine << QStringList{}
                                           << QStringList{"振幅", "周期"};
    // The words are the 1st, 3rd, 5th and 11th multiples of π/6 in lowest terms, so 3π/6 has to be
    // written π/2. The sine's range of 0° to 360° has room for all four.
    QTest::newRow("x step in π") << "--sheet 1x1 --x-step π/6 -o OUT sin"
                                 << QStringList{"π/6", "π/2", "5π/6", "11π/6"} << QStringList{};
    QTest::newRow("y step") << "--sheet 1x1 --y-step 0.25 -o OUT sin"
                            << QStringList{"0.25", "0.75"} << QStringList{};
    QTest::newRow("steps beside ticks on one picture") << "--ticks --size 400 --y-step 0.5 -o OUT sin"
                                                       << QStringList{"0.5", "2.5"} << QStringList{};
    // The circle's x axis counts in plain numbers, so a step given in π must neither relabel it
    // nor be refused: the run still has to end with status 0.
    QTest::newRow("a step in π leaves a plain axis alone")
        << "--sheet 1x1 --x-step π/6 -o OUT circle txtR=3" << QStringList{"−2", "2"} << QStringList{"π"};
}

void TestSheetChoices::choicesReadBack()
{
    needPoppler();
    QFETCH(QString, line);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    const Outcome outcome = runPlot(line, path);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    const QString text = quillon::test::pdfText(path);
    // These are substring tests on the whole text, so a short word such as 2 is also found inside
    // a longer number or a caption.
    for (const QString& word : present)
        QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" not in ") + text.simplified()));
    // The subject and title hold the captions too: only the pages' text is read here.
    for (const QString& word : absent)
        QVERIFY2(!text.contains(word), qPrintable(word + QStringLiteral(" in ") + text.simplified()));
}

// Sizes are width by height in millimetres. The 8K row also checks that the name is read whatever
// its case, and the landscape row that width and height change places.
void TestSheetChoices::papers_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSizeF>("millimetres");
    QTest::newRow("16k") << "16k" << QSizeF(195, 270);
    QTest::newRow("8k") << "8K" << QSizeF(270, 390);
    // This is the ISO size; the Japanese B5 of 182 x 257 mm would miss the width by about 17
    // points and fail.
    QTest::newRow("b5") << "b5" << QSizeF(176, 250);
    QTest::newRow("16k landscape") << "16k-landscape" << QSizeF(270, 195);
    QTest::newRow("a4 as before") << "a4" << QSizeF(210, 297);
}

void TestSheetChoices::papers()
{
    // needPoppler does not look for pdfinfo, which this test relies on instead of the other two
    // programs.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QFETCH(QString, page);
    QFETCH(QSizeF, millimetres);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    const Outcome outcome = runPlot(QStringLiteral("--sheet 2x2 --page %1 -o OUT sin").arg(page), path);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    const QSizeF points = quillon::test::pdfInfo(path).pageSize;
    // A PDF point is 1/72 inch and an inch 25.4 mm, so 195 mm should come out near 552.8 points.
    // The 1.5 points allowed, about half a millimetre, leave room for rounding.
    QVERIFY2(std::abs(points.width() - millimetres.width() * 72 / 25.4) < 1.5 &&
                 std::abs(points.height() - millimetres.height() * 72 / 25.4) < 1.5,
             qPrintable(QStringLiteral("%1 x %2 pt").arg(points.width()).arg(points.height())));
}

void TestSheetChoices::referenceStaysOnTheStudentsBlankPanels()
{
    needPoppler();
    QTemporaryDir dir;
    // An empty result stands for a failed run. The QVERIFY macros return without a value, so they
    // cannot be used in a lambda that returns a vector; the size checks below report the failure
    // instead.
    const auto greyOnPages = [&dir](const QString& flags) -> std::vector<int> {
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        // One panel with --answers makes two pages, the students' and then the key. --plain goes
        // without ticks and grid, which leaves less on the page besides the curves.
        const Outcome outcome = runPlot(
            QStringLiteral("--sheet 1x1 --plain --student-blank --answers %1 -o OUT sin txtA=2").arg(flags), path);
        if (outcome.status != 0)
            return {};
        std::vector<int> grey;
        for (const QImage& page : quillon::test::renderPdf(path, 150))
            grey.push_back(greyOf(page));
        return grey;
    };
    const std::vector<int> without = greyOnPages({});
    const std::vector<int> with = greyOnPages(QStringLiteral("--reference 'cos txtA=3'"));
    // Both sizes are settled before the loop, which indexes the two vectors by the same page
    // number.
    QCOMPARE(with.size(), std::size_t(2));
    QCOMPARE(without.size(), std::size_t(2));
    // On the students' blank page and on the key alike.
    for (std::size_t page = 0; page < 2; ++page)
        QVERIFY2(with[page] > without[page] + 100,
                 qPrintable(QStringLiteral("page %1: %2 grey pixels, %3 without the reference")
                                .arg(page + 1)
                                .arg(with[page])
                                .arg(without[page])));
}

// The same words go once to a PDF and once to a session, and the session is then opened with
// nothing but an output path. Any choice the session fails to keep therefore has to come from its
// default, which the many flags here are meant to make visible.
void TestSheetChoices::sheetSessionMakesTheSamePdf()
{
    needPoppler();
    QTemporaryDir dir;
    const QString words = QStringLiteral(
        "--sheet 2x1 --page b5 --title 练习 --name-line --answers --facts --radians --x-step π/4 "
        "--reference 'sin' --student-blank -o OUT sin txtA=2 txtW=2 txtFi=30 // cos -- sin --overlay");
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    const QString session = dir.filePath(QStringLiteral("sheet.quillon"));
    const QString opened = dir.filePath(QStringLiteral("opened.pdf"));
    Outcome outcome = runPlot(words, direct);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    outcome = runPlot(words, session);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    outcome = runPlot(QStringLiteral("--open %1 -o OUT").arg(session), opened);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    // Text is compared first since a mismatch there names the words; the images then cover lines,
    // curves and places.
    QCOMPARE(quillon::test::pdfText(opened), quillon::test::pdfText(direct));
    const std::vector<QImage> a = quillon::test::renderPdf(direct, 40);
    const std::vector<QImage> b = quillon::test::renderPdf(opened, 40);
    // Without this count two empty renderings would be equal and the loop below would compare
    // nothing.
    QCOMPARE(a.size(), std::size_t(2));
    QCOMPARE(b.size(), a.size());
    for (std::size_t page = 0; page < a.size(); ++page)
        QVERIFY2(a[page] == b[page], qPrintable(QStringLiteral("page %1 differs").arg(page + 1)));
}

void TestSheetChoices::misuse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("complaint");
    QTest::addColumn<int>("status"); // 2 for a usage error, 1 for a refused plot
    QTest::newRow("radians without a sheet") << "--radians -o OUT.pdf sin" << "are for a --sheet" << 2;
    QTest::newRow("reference without a sheet") << "--reference sin -o OUT.pdf sin" << "are for a --sheet" << 2;
    QTest::newRow("facts without the key") << "--sheet 1x1 --facts -o OUT.pdf sin" << "give --answers too" << 2;
    QTest::newRow("step of nothing") << "--sheet 1x1 --x-step 0 -o OUT.pdf sin" << "not '0'" << 2;
    QTest::newRow("step in a half of π") << "--sheet 1x1 --x-step 1.5π -o OUT.pdf sin" << "not '1.5π'" << 2;
    QTest::newRow("step without ticks") << "--y-step 0.5 -o OUT.pdf sin" << "give --ticks or --grid" << 2;
    QTest::newRow("step on a plain sheet") << "--sheet 1x1 --plain --y-step 0.5 -o OUT.pdf sin"
                                           << "give --ticks or --grid" << 2;
    QTest::newRow("reference of no plot") << "--sheet 1x1 --reference 'sine' -o OUT.pdf sin" << "unknown plot 'sine'" << 2;
    QTest::newRow("reference of two plots") << "--sheet 1x1 --reference 'sin -- cos' -o OUT.pdf sin"
                                            << "one plot" << 2;
    // The only row with status 1: the words are well formed, but the plot itself refuses a range
    // from 100 to 0. The complaint must name the plot and say that the reference curve is at
    // fault.
    QTest::newRow("reference that refuses")
        << "--sheet 1x1 --reference 'sin txtStartAngle=100 txtEndAngle=0' -o OUT.pdf sin"
        << "sin: 参考曲线：起始角度大于终止角度" << 1;
    QTest::newRow("reference with a wrong field") << "--sheet 1x1 --reference 'sin txtQ=1' -o OUT.pdf sin"
                                                  << "no field 'txtQ'" << 2;
}

void TestSheetChoices::misuse()
{
    QFETCH(QString, line);
    QFETCH(QString, complaint);
    QFETCH(int, status);
    QTemporaryDir dir;
    // The path has no suffix because the rows write OUT.pdf themselves.
    const Outcome outcome = runPlot(line, dir.filePath(QStringLiteral("sheet")));
    QCOMPARE(outcome.status, status);
    QVERIFY2(outcome.err.contains(complaint), qPrintable(outcome.err));
}

void TestSheetChoices::sheetSessionInABatchIsRefused()
{
    // A batch runs without the fonts the captions need: the job says so, and nothing aborts.
    QTemporaryDir dir;
    const QString session = dir.filePath(QStringLiteral("sheet.quillon"));
    QCOMPARE(runPlot(QStringLiteral("--sheet 1x1 -o OUT sin"), session).status, 0);
    QFile jobs(dir.filePath(QStringLiteral("jobs.txt")));
    QVERIFY(jobs.open(QIODevice::WriteOnly));
    // The paths are quoted so that a space in the temporary directory does not split them. Closing
    // the file next writes out the buffered line before the program reads it.
    jobs.write(QStringLiteral("-o '%1' --open '%2'\n").arg(dir.filePath(QStringLiteral("sheet.pdf")), session).toUtf8());
    jobs.close();
    QProcess plot;
    plot.start(QStringLiteral(QUILLON_PLOT_PROGRAM), {QStringLiteral("--batch"), jobs.fileName()});
    QVERIFY(plot.waitForFinished(60000));
    // A crash would also leave an exit code, so the normal exit is checked before the code 1 of a
    // failed job.
    QCOMPARE(plot.exitStatus(), QProcess::NormalExit);
    QCOMPARE(plot.exitCode(), 1);
    QVERIFY2(plot.readAllStandardError().contains("jobs.txt:1: a sheet session is not drawn here"), "no message");
}

void TestSheetChoices::stepsInATikzPicture()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sine.tex"));
    QCOMPARE(runPlot(QStringLiteral("--ticks --x-step π/6 -o OUT sin"), path).status, 0);
    QFile tex(path);
    QVERIFY(tex.open(QIODevice::ReadOnly));
    const QString picture = QString::fromUtf8(tex.readAll());
    // Thirds of π, which the axis's own π/2 steps never number.
    QVERIFY2(picture.contains(QStringLiteral("$2\\pi /3$")), qPrintable(picture));
    // π/2 is three steps of π/6 and must still not appear as a label, while 2π/3, four steps,
    // must. The picture is thus not expected to number every multiple of the step.
    QVERIFY2(!picture.contains(QStringLiteral("$\\pi /2$")), qPrintable(picture));
}

QTEST_MAIN(TestSheetChoices)
#include "tst_sheet_choices.moc"
