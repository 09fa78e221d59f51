/*
 * Runs the plot program as a separate process and measures the files it writes for touch and for
 * braille displays. Two tactile SVG pictures are drawn once before the tests and then read by
 * several of them; the PDF, braille text and refusal tests each run the program themselves.
 * Braille in the pictures is checked by turning the positions of its dots back into characters and
 * comparing these with what liblouis writes for the same text. All output goes into one temporary
 * folder that lives as long as the test object.
 */
#include "core/access/braille.h"
#include "support/liblouis_reference.h"
#include "support/pdf_pages.h"
#include "support/tactile_svg.h"


#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using quillon::test::louis;
using quillon::test::Circle;
using quillon::test::findGroup;
using quillon::test::Group;
using quillon::test::Line;
using quillon::test::readSvg;
using quillon::test::Svg;

constexpr double Pi = 3.14159265358979323846;

// The status is the program's exit code, or −1 when it could not be started, crashed or ran out of
// time.
struct Outcome {
    int status;
    QString err;
};

Outcome runPlot(const QStringList& arguments)
{
    QProcess process;
    // The arguments go over as a list with no shell between, so paths and formulas need no
    // quoting.
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM), arguments);
    // Waits for up to two minutes. A crash also counts as finished for waitForFinished, so the
    // exit status has to be asked separately.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("the program did not finish")};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// The braille cells of dots laid out at the standard sizes, from the first cell's dot 1
// at (x0, y0): 2.5 mm between the dots of a cell, 6 mm from cell to cell, lines 10 mm
// apart. Empty when a dot is off that grid.
QStringList cellsOf(const std::vector<Circle>& dots, double x0, double y0)
{
    std::vector<std::vector<int>> lines;
    for (const Circle& dot : dots) {
        const double dx = dot.centre.x() - x0, dy = dot.centre.y() - y0;
        const int cell = static_cast<int>(std::floor((dx + 0.01) / 6));
        const double inCell = dx - 6 * cell;
        const int line = static_cast<int>(std::floor((dy + 0.01) / 10));
        const double inLine = dy - 10 * line;
        const int column = std::fabs(inCell) < 0.01 ? 0 : std::fabs(inCell - 2.5) < 0.01 ? 1 : -1;
        const int row = static_cast<int>(std::lround(inLine / 2.5));
        // One dot off the grid empties the whole result, so a comparison with the expected braille
        // fails instead of passing on the dots that fit.
        if (column < 0 || cell < 0 || line < 0 || row > 2 || std::fabs(inLine - 2.5 * row) > 0.01)
            return {};
        // Dots may come in any order, so lines and cells grow as needed. A cell passed over stays
        // 0 and reads as a blank one.
        if (lines.size() <= static_cast<std::size_t>(line))
            lines.resize(static_cast<std::size_t>(line) + 1);
        std::vector<int>& cells = lines[static_cast<std::size_t>(line)];
        if (cells.size() <= static_cast<std::size_t>(cell))
            cells.resize(static_cast<std::size_t>(cell) + 1, 0);
        // The bits follow the Unicode braille patterns: dots 1 to 3 run down the left column and 4
        // to 6 down the right. Column 1, row 1 sets bit 4, which is dot 5.
        cells[static_cast<std::size_t>(cell)] |= 1 << (column * 3 + row);
    }
    QStringList text;
    for (const std::vector<int>& cells : lines) {
        QString line;
        // Braille patterns start at U+2800, and adding the bits gives the character with those
        // dots.
        for (const int bits : cells)
            line += QChar(static_cast<char16_t>(0x2800 + bits));
        text << line;
    }
    return text;
}

// The distance from p to the segment from a to b, not to the endless line through them. For p =
// (5, 3), a = (0, 0), b = (4, 0), u is 20 / 16 = 1.25 and is held at 1, so the distance is
// measured to b and is √10.
double distance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    // This is the length squared, which is what the projection divides by; a segment of no length
    // is treated as the point a.
    const double length = QPointF::dotProduct(ab, ab);
    const double u = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0;
    const QPointF q = a + u * ab - p;
    return std::hypot(q.x(), q.y());
}

// With minY this finds the origin for cellsOf. That is dot 1's place only if the first cell has a
// dot in its left column and the first line has one in its top row. An empty list gives 1e9.
double minX(const std::vector<Circle>& dots)
{
    double x = 1e9;
    for (const Circle& dot : dots)
        x = std::min(x, dot.centre.x());
    return x;
}

double minY(const std::vector<Circle>& dots)
{
    double y = 1e9;
    for (const Circle& dot : dots)
        y = std::min(y, dot.centre.y());
    return y;
}

} // namespace

class TestAccessOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tactileSvgHasTheMeasuresOfTouch();
    void tactileTitlesAreChinese();
    void overlaidCurvesFeelApart();
    void tactilePdfIsPageSized_data();
    void tactilePdfIsPageSized();
    void brailleViewOfTheSineIsTheCurve();
    void refused_data();
    void refused();

private:
    // The folder and its files are removed when the test object is destroyed.
    QTemporaryDir dir_;
    Svg three_; // the sine, the cosine and a sine of amplitude 2, overlaid
    Svg marked_; // the sine and the cosine with their key points
};

// Draws and reads the two shared pictures. If this fails, Qt Test runs none of the test functions,
// so they can rely on both pictures being there.
void TestAccessOutput::initTestCase()
{
    QVERIFY(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("three.svg"));
    // The words "--" separate the plots, and --overlay puts a plot on the canvas of the one before
    // it.
    const Outcome outcome = runPlot({QStringLiteral("--tactile"), QStringLiteral("-o"), path,
                                     QStringLiteral("sin"), QStringLiteral("--"), QStringLiteral("cos"),
                                     QStringLiteral("--overlay"), QStringLiteral("--"), QStringLiteral("sin"),
                                     QStringLiteral("txtA=2"), QStringLiteral("--overlay")});
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    three_ = readSvg(path);
    QVERIFY2(three_.error.isEmpty(), qPrintable(three_.error));
    const QString marked = dir_.filePath(QStringLiteral("marked.svg"));
    const Outcome drawn = runPlot({QStringLiteral("--tactile"), QStringLiteral("--key-points"), QStringLiteral("-o"),
                                   marked, QStringLiteral("sin"), QStringLiteral("--"), QStringLiteral("cos"),
                                   QStringLiteral("--overlay")});
    QVERIFY2(drawn.status == 0, qPrintable(drawn.err));
    marked_ = readSvg(marked);
    QVERIFY2(marked_.error.isEmpty(), qPrintable(marked_.error));
}

// What a touch reader's screen reader says of each shape: the program's Chinese words,
// with the formulas and numbers as they are written.
void TestAccessOutput::tactileTitlesAreChinese()
{
    const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    // Ticks are the one kind of title allowed without Chinese, such as "x = −π/2". The first
    // character in the brackets is the minus sign, not a hyphen, so it forms no range.
    const QRegularExpression tick(QStringLiteral("^[xy] = [−0-9.π/]+$"));
    for (const Svg* svg : {&three_, &marked_}) {
        for (const Group& group : svg->groups)
            QVERIFY2(group.title.contains(chinese) || group.title.contains(tick), qPrintable(group.title));
    }
    // Key points are marked with 关键点 (--key-points) only.
    QVERIFY(findGroup(marked_, QStringLiteral("最大值点 (π/2, 1)")));
    QVERIFY(findGroup(marked_, QStringLiteral("零点 (π, 0)")));
    // The picture drawn without the option must lack the same title, so its presence above is due
    // to --key-points.
    QVERIFY(!findGroup(three_, QStringLiteral("最大值点 (π/2, 1)")));
}

void TestAccessOutput::tactileSvgHasTheMeasuresOfTouch()
{
    // Black ink on white, every shape named for a touch reader.
    QCOMPARE(three_.paints, (std::set<QString>{QStringLiteral("black"), QStringLiteral("none"),
                                               QStringLiteral("white")}));
    QCOMPARE(three_.untitled, 0);
    std::vector<double> xTicks, yTicks;
    int labels = 0;
    for (const Group& group : three_.groups) {
        QVERIFY2(!group.title.isEmpty(), "a group without a title");
        for (const Line& line : group.lines)
            QVERIFY2(line.width >= 0.5, qPrintable(group.title + QStringLiteral(": a hairline")));
        for (const Circle& dot : group.circles) {
            // Filled circles are taken for braille dots; other circles are not held to this size.
            if (dot.filled)
                QCOMPARE(dot.r, 0.75); // braille dots 1.5 mm across
        }
        const bool xTick = group.title.startsWith(QLatin1String("x = "));
        const bool yTick = group.title.startsWith(QLatin1String("y = "));
        if (!xTick && !yTick)
            continue;
        QCOMPARE(group.lines.size(), std::size_t(1));
        // A tick is a short line across its axis, so its middle gives its place: x for a tick on
        // the x axis, y for one on the y axis.
        const QPointF mid = (group.lines[0].points.front() + group.lines[0].points.back()) / 2;
        (xTick ? xTicks : yTicks).push_back(xTick ? mid.x() : mid.y());
        // A number whose braille begins with the number sign, which has dots in both
        // columns, reads back from its dots on the standard grid as liblouis writes it;
        // a tick too near the end of its axis has no number.
        const QString number = group.title.mid(4);
        bool positive = false;
        // Despite its name the flag says only that the text is a whole number; the test for more
        // than 0 comes in the next condition. "π/2" fails here and 0 fails there.
        number.toInt(&positive);
        if (positive && number.toInt() > 0 && !group.circles.empty()) {
            // The number sign is dots 3, 4, 5 and 6: dot 3 fixes the left edge and dot 4 the top,
            // so the smallest x and y give the origin of the grid.
            const QStringList cells = cellsOf(group.circles, minX(group.circles), minY(group.circles));
            QCOMPARE(cells, QStringList{louis(number)});
            ++labels;
        }
    }
    // Without this the comparison above could pass by never having run.
    QVERIFY(labels >= 2);
    // Each number is felt apart from the curves: 1.5 mm between a dot's edge and a line's.
    for (const Group& group : three_.groups) {
        if (!group.title.startsWith(QLatin1String("x = ")) && !group.title.startsWith(QLatin1String("y = ")))
            continue;
        for (const Group& curve : three_.groups) {
            // Curves are told from axes and ticks by their width of at least 1.5. The entries of
            // the key are left out, as their sample lines stand beside braille on purpose.
            if (curve.lines.empty() || curve.lines.front().width < 1.5 || curve.title.startsWith(QStringLiteral("图例")))
                continue;
            for (const Line& line : curve.lines) {
                for (std::size_t i = 1; i < line.points.size(); ++i) {
                    // Measured from centre to centre: 0.75 for the dot's radius, 1.5 for the gap
                    // and 0.75 for half the width of a curve make 3, less 0.01 for rounding.
                    for (const Circle& dot : group.circles)
                        QVERIFY2(distance(dot.centre, line.points[i - 1], line.points[i]) >= 0.75 + 1.5 + 0.75 - 0.01,
                                 qPrintable(group.title + QStringLiteral(" touches ") + curve.title));
                }
            }
        }
    }
    // The x axis counts in π, whose braille numbers are long.
    QVERIFY(xTicks.size() >= 2);
    QVERIFY(yTicks.size() >= 5);
    for (std::vector<double>* ticks : {&xTicks, &yTicks}) {
        // The groups need not come in order along the axis, and the spacing is measured between
        // neighbours.
        std::sort(ticks->begin(), ticks->end());
        for (std::size_t i = 1; i < ticks->size(); ++i)
            QVERIFY2((*ticks)[i] - (*ticks)[i - 1] >= 6 - 1e-6, "ticks closer than 6 mm");
    }
    // The axes are felt as the lesser lines.
    const Group* axes = findGroup(three_, QStringLiteral("坐标轴"));
    // Stops here if the axes are missing, before the pointer is used.
    QVERIFY(axes);
    for (const Line& line : axes->lines)
        QVERIFY(line.width <= 0.5);
}

void TestAccessOutput::overlaidCurvesFeelApart()
{
    // In the order the plots were drawn. The loop below pairs curve i with key i, so the keys must
    // come in the same order in the file.
    const QString titles[] = {QStringLiteral("正弦函数 y = sin(x)"), QStringLiteral("余弦函数 y = cos(x)"),
                              QStringLiteral("正弦函数 y = 2sin(x)")};
    std::vector<const Group*> curves, keys;
    for (const QString& title : titles) {
        const Group* curve = findGroup(three_, title);
        QVERIFY2(curve, qPrintable(title));
        curves.push_back(curve);
    }
    for (const Group& group : three_.groups) {
        if (group.title.startsWith(QStringLiteral("图例：")))
            keys.push_back(&group);
    }
    // Also makes keys[i] valid for each of the three curves.
    QCOMPARE(keys.size(), std::size_t(3));
    // Solid, dashed, dotted: a dotted line is dashes of no length with round ends.
    const auto texture = [](const Line& line) {
        if (line.dashes.isEmpty())
            return QStringLiteral("solid");
        const QStringList parts = line.dashes.split(QLatin1Char(' '));
        if (parts.size() == 2 && parts[0].toDouble() < 0.1 && line.cap == QLatin1String("round"))
            return QStringLiteral("dotted:") + parts[1];
        // A dash shorter than 3 or a gap shorter than 2 is "other", which matches none of the
        // names expected at the end.
        return parts.size() == 2 && parts[0].toDouble() >= 3 && parts[1].toDouble() >= 2
                   ? QStringLiteral("dashed")
                   : QStringLiteral("other");
    };
    QStringList textures;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        QVERIFY(!curves[i]->lines.empty());
        // A curve may be drawn as several lines, and all of them must have the same texture to
        // feel like one.
        for (const Line& line : curves[i]->lines) {
            QVERIFY(line.width >= 1.5);
            QCOMPARE(texture(line), texture(curves[i]->lines.front()));
        }
        // Cuts off the gap, so "dotted:3" counts as "dotted".
        textures << texture(curves[i]->lines.front()).section(QLatin1Char(':'), 0, 0);
        // The key shows the same texture beside the curve's formula in braille.
        QCOMPARE(keys[i]->lines.size(), std::size_t(1));
        QCOMPARE(texture(keys[i]->lines.front()), texture(curves[i]->lines.front()));
        // Drops the three characters of "图例：", which leaves the caption that the braille should
        // spell.
        const QString caption = keys[i]->title.mid(3);
        const QStringList cells = cellsOf(keys[i]->circles, minX(keys[i]->circles), minY(keys[i]->circles));
        QVERIFY2(!cells.isEmpty(), "a key's dots off the braille grid");
        // A line may end in a blank cell, which has no dots to read back.
        const QChar blank(quillon::BrailleBlank);
        QVERIFY(cells.size() >= 2); // the formula runs on 10 mm lower
        // The lines are joined because where the formula breaks is a matter of layout, while
        // liblouis gives it in one piece. Blanks are taken out on both sides so that a lost one at
        // a line's end makes no difference.
        QCOMPARE(cells.join(QString()).remove(blank), louis(caption).remove(blank));
    }
    QCOMPARE(textures, (QStringList{QStringLiteral("solid"), QStringLiteral("dashed"),
                                    QStringLiteral("dotted")}));
}

void TestAccessOutput::tactilePdfIsPageSized_data()
{
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<QStringList>("plots");
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<int>("pages");
    const QStringList sine{QStringLiteral("sin")};
    const QStringList four = QStringLiteral("sin -- cos --overlay -- tan --overlay -- exp --overlay")
                                 .split(QLatin1Char(' '));
    QTest::newRow("A4 by default") << QStringList{} << sine << QSizeF(595, 842) << 1;
    QTest::newRow("letter, landscape") << QStringList{QStringLiteral("--page"), QStringLiteral("letter-landscape")}
                                       << sine << QSizeF(792, 612) << 1;
    // Four formulas under the graph would leave it too small: they go on a page of their own.
    QTest::newRow("the key on a second page")
        << QStringList{QStringLiteral("--page"), QStringLiteral("a5-landscape")} << four << QSizeF(595, 420) << 2;
}

void TestAccessOutput::tactilePdfIsPageSized()
{
    QFETCH(QStringList, page);
    QFETCH(QStringList, plots);
    QFETCH(QSizeF, points);
    QFETCH(int, pages);
    const QString path = dir_.filePath(QStringLiteral("touch.pdf"));
    const Outcome outcome = runPlot(QStringList{QStringLiteral("--tactile"), QStringLiteral("-o"), path} + page + plots);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    const quillon::test::PdfInfo info = quillon::test::pdfInfo(path);
    // No pages is taken to mean that the tool is missing, so the rest is skipped. The program's
    // own success has been checked by then.
    if (info.pages == 0)
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QCOMPARE(info.pages, pages);
    // The expected sizes are whole points, while 148 mm is 419.5, so a small difference is
    // allowed.
    QVERIFY(std::fabs(info.pageSize.width() - points.width()) < 1.5);
    QVERIFY(std::fabs(info.pageSize.height() - points.height()) < 1.5);
    // The graph is drawn on it.
    const std::vector<QImage> rendered = quillon::test::renderPdf(path, 50);
    // There must be one image for each page before the pages are looked at.
    QCOMPARE(rendered.size(), std::size_t(pages));
    for (const QImage& image : rendered) {
        int black = 0;
        for (int y = 0; y < image.height(); ++y) {
            // The comparison adds 1 for each pixel darker than middle grey.
            for (int x = 0; x < image.width(); ++x)
                black += qGray(image.pixel(x, y)) < 128;
        }
        // Holds for each page, so a second page left blank would fail as well.
        QVERIFY(black > 200);
    }
}

void TestAccessOutput::brailleViewOfTheSineIsTheCurve()
{
    const QString path = dir_.filePath(QStringLiteral("sine.txt"));
    const Outcome outcome = runPlot({QStringLiteral("--braille"), QStringLiteral("-o"), path, QStringLiteral("sin")});
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The picture: 40 cells by 20 lines of 2 × 4 dots for the 196-pixel square canvas.
    const qsizetype blank = lines.indexOf(QString());
    // The first empty line ends the picture, so its place is also the picture's height. A missing
    // empty line gives −1 and fails here.
    QCOMPARE(blank, 20);
    // 40 cells of 2 dots across and 20 lines of 4 dots down make a field of 80 by 80.
    std::vector<std::vector<bool>> dots(80, std::vector<bool>(80, false)); // [x][y]
    for (int row = 0; row < 20; ++row) {
        QCOMPARE(lines[row].size(), 40);
        for (int cell = 0; cell < 40; ++cell) {
            const char16_t code = lines[row][cell].unicode();
            // Cells of eight dots use the whole block of 256 patterns, unlike the six-dot cells of
            // the tactile pictures.
            QVERIFY(code >= 0x2800 && code <= 0x28ff);
            const int bits = code - 0x2800;
            for (int bit = 0; bit < 8; ++bit) {
                // Bits 0 to 2 run down the left column and 3 to 5 down the right; 6 and 7 were
                // added as a fourth row, left and right. Bit 4 is therefore column 1, row 1, and
                // bit 7 is column 1, row 3.
                const int column = bit < 3 || bit == 6 ? 0 : 1;
                const int dotRow = bit < 6 ? bit % 3 : 3;
                if (bits & (1 << bit))
                    dots[static_cast<std::size_t>(2 * cell + column)][static_cast<std::size_t>(4 * row + dotRow)] = true;
            }
        }
    }
    // The default sine's frame: x from −0.5 to 2π + 0.5, y from −π − 1 to π + 1.
    const double left = -0.5, width = 2 * Pi + 1, top = Pi + 1, height = 2 * top;
    // These give positions in dots as real numbers, with y counted from the top. The x axis lies
    // at row 40 and the y axis at about column 5.5, and the peak of the sine at about row 30.3.
    const auto dotX = [&](double x) { return (x - left) / width * 80; };
    const auto dotY = [&](double y) { return (top - y) / height * 80; };
    const double axisRow = dotY(0), axisColumn = dotX(0);
    // Every column along the curve has a dot where the curve is.
    for (double x = 0.05; x < 2 * Pi - 0.05; x += 0.02) {
        const auto column = static_cast<std::size_t>(dotX(x));
        const double y = dotY(std::sin(x));
        bool found = false;
        // One row either way is accepted, since rounding may put the dot beside the exact place.
        // The range is tested before the array is read.
        for (int dy = -1; dy <= 1 && !found; ++dy) {
            const int r = static_cast<int>(y) + dy;
            found = r >= 0 && r < 80 && dots[column][static_cast<std::size_t>(r)];
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no dot of the curve at x = %1").arg(x)));
    }
    // And every dot is on the curve or on an axis with its arrows.
    for (int cx = 0; cx < 80; ++cx) {
        for (int cy = 0; cy < 80; ++cy) {
            if (!dots[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)])
                continue;
            // Half a dot is added to measure from the dot's centre. Dots within 2.5 of an axis are
            // passed over, as they may belong to the axis or its arrows.
            if (std::fabs(cy + 0.5 - axisRow) < 2.5 || std::fabs(cx + 0.5 - axisColumn) < 2.5)
                continue;
            double nearest = 1e9;
            // The curve is sampled about every 0.05 dots along x, fine enough for the limit of
            // 1.5. Together with the loop above this works both ways: the curve has its dots, and
            // the dots have their curve.
            for (double x = 0; x <= 2 * Pi; x += 0.005)
                nearest = std::min(nearest, std::hypot(dotX(x) - (cx + 0.5), dotY(std::sin(x)) - (cy + 0.5)));
            QVERIFY2(nearest < 1.5, qPrintable(QStringLiteral("a stray dot at %1, %2").arg(cx).arg(cy)));
        }
    }
    // Then the description in braille, in lines of 40 cells.
    const QString description = lines.mid(blank + 1).join(QString());
    QVERIFY(!description.isEmpty());
    QVERIFY(description.startsWith(louis(QStringLiteral("正弦函数"))));
    for (const QString& line : lines.mid(blank + 1))
        QVERIFY(line.size() <= 40);
}

// Status 2 goes with options that are wrong or do not belong together, and status 1 with a plot
// that was accepted but does not fit its page.
void TestAccessOutput::refused_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status");
    QTest::newRow("tactile png") << "--tactile -o OUT.png sin" << "--tactile writes a .svg or .pdf" << 2;
    QTest::newRow("tactile page") << "--tactile --page b9 -o OUT.svg sin" << "unknown page 'b9'" << 2;
    QTest::newRow("braille svg") << "--braille -o OUT.svg sin" << "--braille writes a .txt" << 2;
    QTest::newRow("cells alone") << "--cells 20 -o OUT.png sin" << "--cells is for --braille" << 2;
    QTest::newRow("no cells") << "--braille --cells 0 -o OUT.txt sin" << "--cells takes a whole number" << 2;
    QTest::newRow("txt alone") << "-o OUT.txt sin" << "cannot tell the format" << 2;
    QTest::newRow("slow") << "--sound-speed 21 -o OUT.wav sin" << "--sound-speed takes the seconds" << 2;
    QTest::newRow("speech png") << "--speak -o OUT.png sin" << "are for a .wav" << 2;
    QTest::newRow("steps in a session") << "--sound-steps -o OUT.quillon sin" << "are for a .wav" << 2;
    // Here the curves and the page are acceptable in themselves, but the key needs a second page,
    // which an SVG cannot have.
    QTest::newRow("a key past an SVG's page") << "--tactile --page a5-landscape -o OUT.svg sin -- cos --overlay"
                                            << "PDF 可以分页，SVG 不能" << 1;
    QTest::newRow("tactile sheet") << "--tactile --sheet 2x1 -o OUT.pdf sin // cos"
                                   << "are for one canvas, not a --sheet" << 2;
}

void TestAccessOutput::refused()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    QFETCH(int, status);
    QStringList words = line.split(QLatin1Char(' '));
    // The path goes in after the line is split, so a folder name with spaces remains one argument.
    for (QString& word : words)
        word.replace(QLatin1String("OUT"), dir_.filePath(QStringLiteral("out")));
    const Outcome outcome = runPlot(words);
    QCOMPARE(outcome.status, status);
    // The message need only be part of the error text, so other words around it do no harm.
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
}

// A core application is enough, since the drawing is done by the program in its own process.
QTEST_GUILESS_MAIN(TestAccessOutput)
#include "tst_access_output.moc"
