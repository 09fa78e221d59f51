#include "cli/plot_command.h"
#include "plot_words.h"
#include "support/pdf_pages.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

using Outcome = quillon::test::PlotOutcome;
const auto runPlot = quillon::test::runPlotWords;

// What a program prints for the arguments, or nothing when it cannot run.
std::optional<QString> outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The dark pixels of a page: how much ink it carries.
int inkOf(const QImage& page)
{
    int ink = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
    }
    return ink;
}

} // namespace

class TestHandouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesAndTexts_data();
    void pagesAndTexts();
    void titleWiderThanThePageIsCutShort_data();
    void titleWiderThanThePageIsCutShort();
    void fittedEllipseStaysRound();
    void studentBlankHasNoCurves();
    void answerKeyListsKeyPoints_data();
    void answerKeyListsKeyPoints();
    void misuse_data();
    void misuse();
    void documentsNameTheirGraphs_data();
    void documentsNameTheirGraphs();
    void scaledPngIsSmoothAndWide();
    void scaledPngKeepsTheLayout_data();
    void scaledPngKeepsTheLayout();
    void tikzPictureForLatex();
    void tikzCarriesTheMarks_data();
    void tikzCarriesTheMarks();
    void tikzLabelsKeepApart_data();
    void tikzLabelsKeepApart();
};

void TestHandouts::pagesAndTexts_data()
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
    QTest::newRow("plain with ticks brought back")
        << "--sheet 2x1 --plain --ticks -o OUT sin // power" << 1 << QStringList{"π/2", "0.5"}
        << QStringList{};
    QTest::newRow("a cut-short overlay now fitted") << "--sheet 1x1 -o OUT " + overlay << 1
                                                    << QStringList{"4π"} << QStringList{};
    QTest::newRow("the panel's own view kept")
        << "--sheet 1x1 -o OUT " + overlay + " --view=0,7,-2,2" << 1 << QStringList{"17π/8"}
        << QStringList{"4π"};
    // What is stacked copies on one line, not its numerator and denominator apart, nor
    // its brackets or a stacked exponent off the line.
    QTest::newRow("a fraction copies as written")
        << "--sheet 1x1 -o OUT ellipse txtA=5 txtB=4" << 1
        << QStringList{"x²/5² + y²/4² = 1"} << QStringList{};
    QTest::newRow("a fraction in brackets")
        << "--sheet 1x1 -o OUT func txtExpr=(1/x)^2" << 1 << QStringList{"y = (1/x)²，"}
        << QStringList{};
    QTest::newRow("a fraction raised") << "--sheet 1x1 -o OUT func txtExpr=2^(x/2)" << 1
                                       << QStringList{"y = 2^(x/2)，"} << QStringList{};
    QTest::newRow("pieces and a cube root as the textbook writes them")
        << "--sheet 2x1 -o OUT func txtExpr={x^2,x<0;2x,x>=0} // func txtExpr=\u221bx+log2x" << 1
        << QStringList{"y = {x², x < 0; 2x, x ≥ 0}，", "y = ∛x + log₂x，"} << QStringList{};
    QTest::newRow("title and name line")
        << "--sheet 1x2 --title 三角函数 --name-line -o OUT sin // cos" << 1
        << QStringList{"三角函数", "姓名：", "班级：", "日期："} << QStringList{"答案"};
    QTest::newRow("answers double the pages")
        << "--sheet 1x2 --answers --title 三角函数 -o OUT sin // cos // tan" << 4
        << QStringList{"三角函数", "（2）"} << QStringList{"答案", "（3）"};
}

void TestHandouts::pagesAndTexts()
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
    const QStringList text = quillon::test::pdfText(path).split(QLatin1Char('\f'));
    const QString first = text.front().simplified();
    for (const QString& word : present)
        QVERIFY2(first.contains(word), qPrintable(word + QStringLiteral(" not in ") + first));
    for (const QString& word : absent)
        QVERIFY2(!first.contains(word), qPrintable(word + QStringLiteral(" in ") + first));
    // The answer pages repeat the students' under their own heading, without the name line.
    if (line.contains(QLatin1String("--answers"))) {
        const QString key = text.at(pages / 2).simplified();
        // The heading's two words, which the text read back may part with the y axis's
        // letter standing level with them, before the first panel's caption.
        QVERIFY2(key.contains(QStringLiteral("三角函数")) && key.contains(QStringLiteral("答案")) &&
                     key.indexOf(QStringLiteral("答案")) < key.indexOf(QStringLiteral("（1）")),
                 qPrintable(key));
        QVERIFY(key.contains(QStringLiteral("（1）y = sin(x)")));
    }
}

void TestHandouts::titleWiderThanThePageIsCutShort_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("cut");
    QTest::newRow("40,000 characters")
        << QString(20000, QChar(0x7EC3)) + QString(20000, QChar(0x4E60)) << true;
    QTest::newRow("one line") << QString(20, QChar(0x7EC3)) << false;
}

void TestHandouts::titleWiderThanThePageIsCutShort()
{
    QFETCH(QString, title);
    QFETCH(bool, cut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString err;
    QTextStream errStream(&err);
    QTextStream out(stdout);
    const int status = quillon::cli::run(
        {"--sheet", "1x1", "--answers", "--title", title, "-o", path, "sin"}, out, errStream);
    errStream.flush();
    QCOMPARE(status, 0);
    QCOMPARE(err.contains(QStringLiteral("it is cut short with …")), cut);
    const QStringList pages = quillon::test::pdfText(path).split(QLatin1Char('\f'));
    QVERIFY(pages.size() > 2);
    // The students' page and the answer page, each headed by one line across the page.
    for (const QString& page : {pages.at(0), pages.at(1)}) {
        const QString heading = page.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(heading.startsWith(title.left(10)), qPrintable(heading.left(40)));
        QCOMPARE(heading.contains(QStringLiteral("…")), cut);
        QVERIFY(heading.size() < 80);
    }
    // 答案 after the title, which the text read back sets apart.
    QVERIFY(pages.at(1).section(QLatin1Char('\n'), 1, 2).contains(QStringLiteral("答案")));
}

void TestHandouts::fittedEllipseStaysRound()
{
    // Fitted to x from −5 to 5 and y from −4 to 4, the frame keeps one unit both ways:
    // the y axis reaches −5 as the x axis does.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QCOMPARE(runPlot(QStringLiteral("--sheet 1x1 -o OUT ellipse txtA=5 txtB=4"), path).status, 0);
    const QString text = quillon::test::pdfText(path);
    QVERIFY2(text.count(QStringLiteral("−5")) == 2, qPrintable(text.simplified()));
}

void TestHandouts::studentBlankHasNoCurves()
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    const QString blank = dir.filePath(QStringLiteral("blank.pdf"));
    const QString panel = QStringLiteral("--sheet 1x1 --plain -o OUT sin txtA=3 txtW=4");
    QCOMPARE(runPlot(panel, whole).status, 0);
    QCOMPARE(runPlot(panel + QStringLiteral(" --student-blank --answers"), blank).status, 0);
    const std::vector<QImage> wholePages = quillon::test::renderPdf(whole, 72);
    const std::vector<QImage> blankPages = quillon::test::renderPdf(blank, 72);
    QCOMPARE(int(blankPages.size()), 2);
    // The students' frame carries the axes and caption only; the key has the curves back.
    QVERIFY2(inkOf(blankPages[0]) < inkOf(wholePages[0]),
             qPrintable(QStringLiteral("%1 of %2").arg(inkOf(blankPages[0])).arg(inkOf(wholePages[0]))));
    QVERIFY(inkOf(blankPages[1]) >= inkOf(wholePages[0]));
}

void TestHandouts::answerKeyListsKeyPoints_data()
{
    QTest::addColumn<QString>("graphs");
    QTest::addColumn<QStringList>("present"); // on the answer page
    QTest::addColumn<QStringList>("absent");  // from it
    // The zero at the origin is the y-intercept too: one item with both words, not two.
    QTest::newRow("sine: exact, a point of two kinds once")
        << "sin"
        << QStringList{"关键点：零点、与 y 轴的交点 (0, 0)", "最大值点 (π/2, 1)", "最小值点 (3π/2, −1)"}
        << QStringList{"零点 (0, 0)", "(0, 0)，(0, 0)"};
    QTest::newRow("ellipse: its foci") << "ellipse txtA=5 txtB=4"
                                       << QStringList{"焦点 (−3, 0)", "焦点 (3, 0)", "中心 (0, 0)"}
                                       << QStringList{};
    QTest::newRow("lines with their kinds")
        << "tan" << QStringList{"渐近线 x = −π/2", "渐近线 x = π/2"} << QStringList{};
    QTest::newRow("slanted asymptotes") << "hyperbola" << QStringList{"渐近线 y = x", "渐近线 y = −x"}
                                        << QStringList{};
    QTest::newRow("an overlay, curve by curve, with the meetings")
        << "sin -- cos --overlay"
        << QStringList{"第 1 条：零点、与 y 轴的交点 (0, 0)", "第 2 条：最大值点、与 y 轴的交点 (0, 1)",
                       "交点 (π/4, √2/2)"}
        << QStringList{"关键点："};
}

void TestHandouts::answerKeyListsKeyPoints()
{
    // The answer key names each key point with its kind, on the panel's fitted frame; the
    // students' page names none.
    QFETCH(QString, graphs);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QCOMPARE(runPlot(QStringLiteral("--sheet 1x1 --answers -o OUT ") + graphs, path).status, 0);
    const QStringList text = quillon::test::pdfText(path).split(QLatin1Char('\f'));
    QVERIFY2(!text.front().contains(QStringLiteral("关键点")) && !text.front().contains(QStringLiteral("点 (")),
             qPrintable(text.front().simplified()));
    const QString key = text.at(1).simplified();
    for (const QString& item : present)
        QVERIFY2(key.contains(item), qPrintable(item + QStringLiteral(" not in ") + key));
    for (const QString& item : absent)
        QVERIFY2(!key.contains(item), qPrintable(item + QStringLiteral(" in ") + key));
}

void TestHandouts::misuse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("answers as PNG") << "--sheet 1x1 --answers -o OUT.png sin"
                                    << "--answers adds pages, which a PNG does not have";
    QTest::newRow("title without a sheet") << "--title 练习 -o OUT.pdf sin" << "are for a --sheet";
    QTest::newRow("plain without a sheet") << "--plain -o OUT.pdf sin" << "are for a --sheet";
    QTest::newRow("fit on a sheet") << "--sheet 1x1 --fit -o OUT.pdf sin" << "not a --sheet";
}

void TestHandouts::misuse()
{
    QFETCH(QString, line);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    const Outcome outcome = runPlot(line, dir.filePath(QStringLiteral("sheet")));
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains(complaint), qPrintable(outcome.err));
}

void TestHandouts::documentsNameTheirGraphs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("described"); // in the description, or a sheet's subject
    const QString spoken = QStringLiteral("正弦函数 y = 2sin(x)，x 从 0° 到 360°");
    QTest::newRow("SVG") << "plot.svg" << "" << spoken;
    QTest::newRow("PDF") << "plot.pdf" << "" << spoken;
    QTest::newRow("PDF with ticks") << "plot.pdf" << "--ticks" << spoken;
    QTest::newRow("sheet") << "sheet.pdf" << "--sheet 1x1"
                           << "y = 2sin(x)，0° ≤ x ≤ 360°；y = cos(x)，0° ≤ x ≤ 360°";
}

void TestHandouts::documentsNameTheirGraphs()
{
    // The title gives the formulas, the description what a screen reader says of the canvas.
    QFETCH(QString, name);
    QFETCH(QString, options);
    QFETCH(QString, described);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QCOMPARE(runPlot(options + QStringLiteral(" -o OUT sin txtA=2 -- cos --overlay"), path).status, 0);
    const QString title = QStringLiteral("y = 2sin(x)，0° ≤ x ≤ 360°；y = cos(x)，0° ≤ x ≤ 360°");
    if (name.endsWith(QLatin1String(".svg"))) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        QVERIFY2(svg.contains(QStringLiteral("<title>") + title + QStringLiteral("</title>")), qPrintable(svg.left(600)));
        const qsizetype desc = svg.indexOf(QStringLiteral("<desc>"));
        QVERIFY(desc >= 0 && svg.indexOf(described, desc) > desc);
        return;
    }
    const std::optional<QString> info = outputOf(QStringLiteral("pdfinfo"), {path});
    const std::optional<QString> meta = outputOf(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    if (!info || !meta)
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QVERIFY2(info->contains(QStringLiteral("Title:           ") + title), qPrintable(*info));
    QVERIFY2(meta->contains(QStringLiteral("<dc:description>")) && meta->contains(described),
             qPrintable(*meta));
}

void TestHandouts::scaledPngKeepsTheLayout_data()
{
    QTest::addColumn<QString>("options");
    QTest::newRow("ticks and key points") << "--ticks --key-points";
    QTest::newRow("grid and legend") << "--grid --distinct";
}

// At three times the pixels the picture is the same one magnified: the numbers, the
// labels and the legend stay where they were, not laid out again for a larger picture.
void TestHandouts::scaledPngKeepsTheLayout()
{
    QFETCH(QString, options);
    QTemporaryDir dir;
    const auto drawn = [&](const QString& scale) {
        const QString path = dir.filePath(QStringLiteral("plot.png"));
        const Outcome outcome = runPlot(options + scale + QStringLiteral(" -o OUT sin -- cos --overlay"), path);
        return outcome.status == 0 ? QImage(path).convertToFormat(QImage::Format_RGB32) : QImage();
    };
    const QImage plain = drawn(QString());
    const QImage scaled = drawn(QStringLiteral(" --scale 3"));
    QCOMPARE(scaled.size(), plain.size() * 3);
    const QImage reduced = scaled.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QString where;
    QVERIFY2(quillon::test::sameInk(plain, reduced, &where), qPrintable(where));
}

void TestHandouts::scaledPngIsSmoothAndWide()
{
    QTemporaryDir dir;
    const auto drawn = [&](const QString& options) {
        const QString path = dir.filePath(QStringLiteral("plot.png"));
        const Outcome outcome = runPlot(options + QStringLiteral(" -o OUT sin"), path);
        return outcome.status == 0 ? QImage(path).convertToFormat(QImage::Format_RGB32) : QImage();
    };
    const QImage plain = drawn(QString());
    const QImage scaled = drawn(QStringLiteral("--scale 2"));
    const QImage wide = drawn(QStringLiteral("--scale 2 --line-width 3"));
    QCOMPARE(scaled.size(), plain.size() * 2);
    QCOMPARE(wide.size(), plain.size() * 2);
    // Smoothed: the edges of the lines are in many greys, not only in the lines' colours.
    const auto greys = [](const QImage& image) {
        QSet<int> levels;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                levels.insert(qGray(image.pixel(x, y)));
        }
        return levels.size();
    };
    QVERIFY2(greys(scaled) > 16, qPrintable(QString::number(greys(scaled))));
    // Three pixels at scale 1 are six at scale 2: about three times the ink of one.
    QVERIFY2(inkOf(wide) > 2 * inkOf(scaled),
             qPrintable(QStringLiteral("%1 against %2").arg(inkOf(wide)).arg(inkOf(scaled))));
}

void TestHandouts::tikzCarriesTheMarks_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString ring = QStringLiteral("circle[radius=1.5pt] node[above right] {\\scriptsize $(\\pi /2, 1)$}");
    const QString legend = QStringLiteral("node[right] {\\scriptsize $y = \\cos (x)");
    QTest::newRow("key points") << "--key-points" << QStringList{ring} << QStringList{legend};
    QTest::newRow("legend") << "--distinct" << QStringList{legend, QStringLiteral("[thick,dashed]")}
                            << QStringList{ring};
    QTest::newRow("both") << "--key-points --distinct" << QStringList{ring, legend} << QStringList();
    QTest::newRow("neither") << "--ticks" << QStringList() << QStringList{ring, legend};
}

// The view's key points and legend reach the LaTeX picture as they reach the others; a
// point of two kinds, the origin of the sine, is ringed once.
void TestHandouts::tikzCarriesTheMarks()
{
    QFETCH(QString, flags);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marks.tex"));
    const Outcome outcome = runPlot(flags + QStringLiteral(" -o OUT sin -- cos --overlay"), path);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString tex = QString::fromUtf8(file.readAll());
    for (const QString& text : present)
        QVERIFY2(tex.contains(text), qPrintable(text));
    for (const QString& text : absent)
        QVERIFY2(!tex.contains(text), qPrintable(text));
    QVERIFY(tex.count(QStringLiteral("\\fill (0,0) circle")) <= 1);
}

void TestHandouts::tikzPictureForLatex()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sine.tex"));
    const Outcome outcome = runPlot(QStringLiteral("--ticks --grid -o OUT sin txtA=2"), path);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString tex = QString::fromUtf8(file.readAll());
    QVERIFY(tex.startsWith(QStringLiteral("% Quillon: y = 2sin(x)")));
    QVERIFY(tex.contains(QStringLiteral("\\begin{tikzpicture}")));
    QVERIFY(tex.endsWith(QStringLiteral("\\end{tikzpicture}\n")));
    // The curve as coordinates in world units: its top at the amplitude.
    double top = -1;
    for (const QString& line : tex.split(QLatin1Char('\n'))) {
        if (!line.contains(QStringLiteral("plot coordinates {")))
            continue;
        QRegularExpressionMatchIterator points =
            QRegularExpression(QStringLiteral("\\(([-0-9.e]+),([-0-9.e]+)\\)")).globalMatch(line);
        while (points.hasNext())
            top = std::max(top, points.next().captured(2).toDouble());
    }
    QVERIFY2(std::abs(top - 2) < 0.05, qPrintable(QString::number(top)));
    // The ticks in π and the caption in math mode.
    QVERIFY(tex.contains(QStringLiteral("{\\scriptsize $\\pi /2$}")));
    QVERIFY(tex.contains(QStringLiteral("{$y = 2\\sin (x),\\quad 0^\\circ  \\le  x \\le  360^\\circ $}")));
    if (QStandardPaths::findExecutable(QStringLiteral("pdflatex")).isEmpty())
        QSKIP("pdflatex is not installed (scripts/install-deps.sh latex): the picture is not compiled");
    QFile document(dir.filePath(QStringLiteral("sheet.tex")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.write("\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n"
                   "\\input{sine.tex}\n\\end{document}\n");
    document.close();
    QProcess latex;
    latex.setWorkingDirectory(dir.path());
    latex.start(QStringLiteral("pdflatex"), {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("sheet.tex")});
    QVERIFY(latex.waitForFinished(120000));
    QVERIFY2(latex.exitCode() == 0, latex.readAllStandardOutput().right(2000).constData());
    QCOMPARE(quillon::test::pdfInfo(dir.filePath(QStringLiteral("sheet.pdf"))).pages, 1);
}

namespace {

// A TikZ label's text as TeX sets it, roughly: a letter for each sign or command.
int texLetters(QString tex)
{
    tex.remove(QRegularExpression(QStringLiteral("\\\\(scriptsize|tiny|quad|circ)\\b|[${}^_ ]")));
    tex.replace(QRegularExpression(QStringLiteral("\\\\[a-zA-Z]+")), QStringLiteral("x"));
    return static_cast<int>(tex.size());
}

// The boxes of the picture's label nodes (the ticks' numbers, the axes' letters, the key
// points'), in points, from the places TikZ is told: each node's point, the side it is set
// on and a size of its text smaller than TeX's, so that only a true overlap counts.
std::vector<std::pair<QRectF, QString>> tikzLabelBoxes(const QString& tex)
{
    const QRegularExpressionMatch scale =
        QRegularExpression(QStringLiteral("tikzpicture\\}\\[x=([-0-9.e]+)cm,y=([-0-9.e]+)cm\\]")).match(tex);
    const double cm = 72.27 / 2.54, sx = scale.captured(1).toDouble() * cm, sy = scale.captured(2).toDouble() * cm;
    const QRegularExpression node(QStringLiteral(
        "\\\\(?:draw|fill)(?:\\[->\\])? \\(([-0-9.e]+),([-0-9.e]+)\\) (?:-- \\(([-0-9.e]+),([-0-9.e]+)\\) |"
        "-- \\+\\+\\(([-0-9.]+)(?:pt)?,([-0-9.]+)(?:pt)?\\) |circle\\[radius=1.5pt\\] )node\\[([a-z ]+)\\] \\{(.*)\\};$"));
    std::vector<std::pair<QRectF, QString>> boxes;
    for (const QString& line : tex.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = node.match(line.trimmed());
        if (!m.hasMatch())
            continue;
        QPointF at = m.captured(3).isEmpty() ? QPointF(m.captured(1).toDouble() * sx, m.captured(2).toDouble() * sy)
                                             : QPointF(m.captured(3).toDouble() * sx, m.captured(4).toDouble() * sy);
        if (!m.captured(5).isEmpty())
            at += QPointF(m.captured(5).toDouble(), m.captured(6).toDouble());
        const QString side = m.captured(7);
        const double sep = 7.0 / 3, w = 3.0 * texLetters(m.captured(8)), h = 4.5;
        const double x = side.contains(QLatin1String("right")) ? at.x() + sep
                         : side.contains(QLatin1String("left")) ? at.x() - sep - w
                                                                 : at.x() - w / 2;
        const double y = side.contains(QLatin1String("above")) ? at.y() + sep
                         : side.contains(QLatin1String("below")) ? at.y() - sep - h
                                                                  : at.y() - h / 2;
        boxes.emplace_back(QRectF(x, y, w, h), m.captured(8));
    }
    return boxes;
}

} // namespace

void TestHandouts::tikzLabelsKeepApart_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("labels"); // at least
    QTest::newRow("sine and cosine with their key points")
        << "--ticks --key-points --distinct -o OUT sin -- cos --overlay" << 20;
    QTest::newRow("a textbook sine, ticks in sixths of pi")
        << "--ticks --key-points --x-step π/6 -o OUT sin txtA=2 txtW=2 txtFi=60" << 12;
    QTest::newRow("a fast sine, its key points a sixth of pi apart")
        << "--ticks --key-points -o OUT sin txtW=6" << 20;
    QTest::newRow("a circle through its ticks") << "--ticks --key-points -o OUT circle txtR=3" << 8;
    QTest::newRow("a parabola") << "--ticks --key-points -o OUT power" << 6;
}

// The LaTeX picture's labels are placed by the program, as on every other medium, so that
// none covers another; a key point whose label has no room is shown by its number, which
// the caption lists with the point in full.
void TestHandouts::tikzLabelsKeepApart()
{
    QFETCH(QString, line);
    QFETCH(int, labels);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("apart.tex"));
    const Outcome outcome = runPlot(line, path);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString tex = QString::fromUtf8(file.readAll());
    const auto boxes = tikzLabelBoxes(tex);
    QVERIFY2(static_cast<int>(boxes.size()) >= labels, qPrintable(tex));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes[i].first.intersects(boxes[j].first),
                     qPrintable(boxes[i].second + QStringLiteral(" over ") + boxes[j].second));
    }
    QRegularExpressionMatchIterator numbers =
        QRegularExpression(QStringLiteral("node\\[[a-z ]+\\] \\{\\\\scriptsize\\\\textcircled\\{\\\\tiny (\\d+)\\}\\}")).globalMatch(tex);
    while (numbers.hasNext()) {
        const QString listed = QStringLiteral("\\textcircled{\\tiny %1} $").arg(numbers.next().captured(1));
        QVERIFY2(tex.contains(listed), qPrintable(listed));
    }
}

QTEST_MAIN(TestHandouts)
#include "tst_handouts.moc"
