#include "plot_words.h"
#include "support/pdf_pages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <vector>

namespace {

// quillon-plot's status for the words (see runPlotWords), its complaint shown on failure.
int runPlot(const QString& line, const QString& out)
{
    const quillon::test::PlotOutcome outcome = quillon::test::runPlotWords(line, out);
    if (outcome.status != 0)
        qWarning().noquote() << outcome.err;
    return outcome.status;
}

// Twelve sines overlaid, A = 1 … 12, in each of the twelve panels of a 3x4 sheet.
QString crowdedSheet()
{
    QString panel = QStringLiteral("sin");
    for (int a = 2; a <= 12; ++a)
        panel += QStringLiteral(" -- sin txtA=%1 --overlay").arg(a);
    QStringList panels;
    for (int i = 0; i < 12; ++i)
        panels << panel;
    return QStringLiteral("--sheet 3x4 ") + QStringLiteral("-o OUT ") + panels.join(QStringLiteral(" // "));
}

// The lesson of the README: a sheet to hand out, with its key.
const QString Lesson = QStringLiteral(
    "--sheet 2x3 --title 函数的图像 --name-line -o OUT sin txtA=2 txtW=2 txtFi=30 // cos -- sin --overlay "
    "// power // exp // circle txtR=3 // ellipse txtA=5 txtB=4");

struct WordBox {
    int page;
    QRectF box;
    QString text;
};

// Every word of the PDF with its box, as poppler reads them (pdftotext -bbox).
std::optional<std::vector<WordBox>> wordBoxes(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<WordBox> words;
    int page = 0;
    for (const QString& part : html.split(QStringLiteral("<page "))) {
        for (QRegularExpressionMatchIterator it = word.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            words.push_back({page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                             m.captured(5)});
        }
        ++page;
    }
    return words;
}

// The dark pixels of an image within the rectangle.
int inkIn(const QImage& image, const QRect& rect)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    return ink;
}

} // namespace

class TestSheetLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void studentPagesStayWithTheKey_data();
    void studentPagesStayWithTheKey();
    void noTextCoversAnother_data();
    void noTextCoversAnother();
    void crowdedPanelShowsItsCurves();
    void shortenedLabelsAreInTheKey();
    void arrowheadsAtTheAxesEnds_data();
    void arrowheadsAtTheAxesEnds();
};

void TestSheetLayout::studentPagesStayWithTheKey_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("studentPages");
    QTest::newRow("the lesson") << Lesson << 1;
    QTest::newRow("blank panels, two pages")
        << "--sheet 2x1 --student-blank -o OUT sin txtA=2 txtW=2 txtFi=60 // tan // cos -- sin --overlay" << 2;
    QTest::newRow("an overlay's long key") << "--sheet 1x2 -o OUT sin -- cos --overlay -- sin txtA=2 --overlay // exp"
                                           << 1;
}

// The students' pages come out pixel for pixel the same with the answer key after them.
void TestSheetLayout::studentPagesStayWithTheKey()
{
    QFETCH(QString, line);
    QFETCH(int, studentPages);
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("alone.pdf"));
    const QString keyed = dir.filePath(QStringLiteral("keyed.pdf"));
    QCOMPARE(runPlot(line, alone), 0);
    QCOMPARE(runPlot(QStringLiteral("--answers ") + line, keyed), 0);
    const std::vector<QImage> students = quillon::test::renderPdf(alone, 50);
    const std::vector<QImage> withKey = quillon::test::renderPdf(keyed, 50);
    if (students.empty())
        QSKIP("pdftoppm (poppler-utils) is not installed: the pages cannot be compared");
    QCOMPARE(int(students.size()), studentPages);
    QCOMPARE(int(withKey.size()), 2 * studentPages);
    for (int page = 0; page < studentPages; ++page)
        QVERIFY2(students[std::size_t(page)] == withKey[std::size_t(page)],
                 qPrintable(QStringLiteral("page %1 differs").arg(page + 1)));
}

void TestSheetLayout::noTextCoversAnother_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("the lesson with its key") << "--answers " + Lesson;
    QTest::newRow("trigonometry, tick steps in π")
        << "--sheet 3x2 --answers -o OUT sin txtA=2 txtW=2 txtFi=60 // cos -- sin --overlay // tan // cot // log // hyperbola";
    QTest::newRow("conics, numbers where the curves cross the axes")
        << "--sheet 2x2 --answers -o OUT parabola // circle txtR=3 // ellipse txtA=5 txtB=4 // power --option Option2";
    QTest::newRow("nine small panels on A5")
        << "--sheet 3x3 --answers --page a5 -o OUT sin txtA=2 txtW=2 txtFi=60 // tan // exp // log // power // circle "
           "// ellipse // hyperbola // parabola";
    QTest::newRow("the crowded panels") << "--answers " + crowdedSheet();
    QTest::newRow("a picture of its own, key points and ticks")
        << "--ticks --key-points --distinct -o OUT sin txtA=2 txtW=2 txtFi=60 -- cos --overlay";
}

// No word of any page stands over another: tick numbers, letters, key points' labels,
// legend, captions and the key each keep to their own place.
void TestSheetLayout::noTextCoversAnother()
{
    QFETCH(QString, line);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the words' boxes cannot be read");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QCOMPARE(runPlot(line, path), 0);
    const std::optional<std::vector<WordBox>> words = wordBoxes(path);
    QVERIFY(words && !words->empty());
    // Boxes that touch by a hair (a glyph's side bearing) do not cover each other.
    constexpr qreal Touch = 0.3;
    for (std::size_t i = 0; i < words->size(); ++i) {
        for (std::size_t j = i + 1; j < words->size(); ++j) {
            const WordBox& a = (*words)[i];
            const WordBox& b = (*words)[j];
            const QRectF both = a.box.intersected(b.box);
            if (a.page == b.page && both.width() > Touch && both.height() > Touch)
                QFAIL(qPrintable(QStringLiteral("page %1: “%2” over “%3”").arg(a.page).arg(a.text, b.text)));
        }
    }
}

// Twelve curves in a panel of a 3x4 sheet leave no corner for their legend: it goes under
// the panel, beside the formulas, and the curves stay in sight.
void TestSheetLayout::crowdedPanelShowsItsCurves()
{
    QTemporaryDir dir;
    const QString shown = dir.filePath(QStringLiteral("shown.pdf"));
    const QString blank = dir.filePath(QStringLiteral("blank.pdf"));
    QCOMPARE(runPlot(crowdedSheet(), shown), 0);
    QCOMPARE(runPlot(QStringLiteral("--student-blank ") + crowdedSheet(), blank), 0);
    const std::optional<std::vector<WordBox>> words = wordBoxes(shown);
    const std::vector<QImage> shownPage = quillon::test::renderPdf(shown, 72);
    const std::vector<QImage> blankPage = quillon::test::renderPdf(blank, 72);
    if (!words || shownPage.empty() || blankPage.empty())
        QSKIP("poppler-utils is not installed: the sheet cannot be read back");
    // A legend's row names a curve without its range, which every caption's line gives.
    for (const WordBox& word : *words)
        QVERIFY2(!QRegularExpression(QStringLiteral("^\\d*sin\\(x\\)$")).match(word.text).hasMatch(),
                 qPrintable(word.text));
    // The page's panels carry the ink of their curves over that of their axes.
    const QRect page = shownPage.front().rect();
    const int curves = inkIn(shownPage.front(), page) - inkIn(blankPage.front(), page);
    QVERIFY2(curves > inkIn(blankPage.front(), page) / 2,
             qPrintable(QStringLiteral("%1 more than %2").arg(curves).arg(inkIn(blankPage.front(), page))));
}

// In a small panel a key point's label that finds no room is shortened to its number,
// which the key below puts before the point's full text.
void TestSheetLayout::shortenedLabelsAreInTheKey()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QCOMPARE(runPlot(QStringLiteral("--sheet 2x2 --answers --page a5 -o OUT sin txtA=2 txtW=2 txtFi=60 // exp"), path), 0);
    const QStringList pages = quillon::test::pdfText(path).split(QLatin1Char('\f'));
    if (pages.size() < 2)
        QSKIP("pdftotext (poppler-utils) is not installed: the key cannot be read back");
    const QString key = pages.at(1);
    QVERIFY2(!pages.front().contains(QChar(0x2460)), "the students' page shows no key point");
    int shortened = 0;
    for (int n = 1; n <= 20; ++n) {
        const QString number(QChar(0x2460 + n - 1));
        if (!key.contains(number))
            continue;
        ++shortened;
        // Once by its ring, once before its kind and place in the key.
        QVERIFY2(key.count(number) >= 2, qPrintable(number + QStringLiteral(" only once")));
        QVERIFY2(QRegularExpression(number + QStringLiteral(" [^(]*点 \\(")).match(key).hasMatch(),
                 qPrintable(number + QStringLiteral(" not in the key: ") + key.simplified()));
    }
    QVERIFY2(shortened > 0, qPrintable(key.simplified()));
}

void TestSheetLayout::arrowheadsAtTheAxesEnds_data()
{
    QTest::addColumn<QString>("plot");
    // Each panel fitted beyond the frame its plot drew its axes in.
    QTest::newRow("y = x²") << "power";
    QTest::newRow("y = 2ˣ") << "exp";
    QTest::newRow("y = tan x") << "tan";
}

// The y axis runs up the whole panel with its arrowhead at the top edge, nowhere else.
void TestSheetLayout::arrowheadsAtTheAxesEnds()
{
    QFETCH(QString, plot);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QCOMPARE(runPlot(QStringLiteral("--sheet 1x1 --plain -o OUT ") + plot, path), 0);
    const std::vector<QImage> pages = quillon::test::renderPdf(path, 100);
    if (pages.empty())
        QSKIP("pdftoppm (poppler-utils) is not installed: the page cannot be read back");
    const QImage& image = pages.front();
    // The y axis: the column with the most ink.
    int axis = 0, most = 0;
    for (int x = 0; x < image.width(); ++x) {
        const int ink = inkIn(image, QRect(x, 0, 1, image.height()));
        if (ink > most)
            std::tie(axis, most) = std::pair(x, ink);
    }
    int top = 0;
    while (top < image.height() && qGray(image.pixel(axis, top)) >= 100)
        ++top;
    int bottom = image.height() - 1;
    while (bottom > top && qGray(image.pixel(axis, bottom)) >= 100)
        --bottom;
    const int length = bottom - top;
    QVERIFY(length > image.height() / 3);
    // Beside the axis, ink near its top (the arrowhead) and none further down its upper
    // part, where no curve of these comes near it.
    const auto beside = [&](int from, int to) {
        return inkIn(image, QRect(axis + 3, from, 6, to - from)) + inkIn(image, QRect(axis - 8, from, 6, to - from));
    };
    QVERIFY(beside(top, top + length / 30) > 0);
    QCOMPARE(beside(top + length / 20, top + 2 * length / 5), 0);
}

QTEST_MAIN(TestSheetLayout)
#include "tst_sheet_layout.moc"
