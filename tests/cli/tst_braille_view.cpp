/*
 * Runs the quillon-plot program as a separate process with --braille and checks the text file it
 * writes. The first empty line of that file divides it: cells of the picture before it, the
 * description and scale after it. One test compares the text with the reference translation from
 * louis, over a table of argument lists. The other turns the cells back into dots and samples them
 * along two known curves. Both get their lines from brailleView, which reuses one file name in the
 * test object's folder.
 */
#include "support/liblouis_reference.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

using quillon::test::louis;

constexpr double Pi = 3.14159265358979323846;

// The braille view quillon-plot writes for these arguments, as its lines; empty when it
// failed, and error says why.
QStringList brailleView(const QTemporaryDir& dir, const QStringList& arguments, QString* error)
{
    const QString path = dir.filePath(QStringLiteral("view.txt"));
    // The name is the same for every run, so without this a run that wrote nothing would be judged
    // by the view of the run before.
    QFile::remove(path);
    QProcess process;
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM),
                  QStringList{QStringLiteral("--braille"), QStringLiteral("-o"), path} + arguments);
    // waitForFinished also returns false when the program could not be started, so that case, a
    // run over two minutes and a nonzero exit all end here.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        *error = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    // Empty parts are kept: callers look for the empty line after the picture and for the empty
    // string after the last line end.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The picture's raised dots, [x][y], from its lines of cells.
std::vector<std::vector<bool>> dotsOf(const QStringList& picture)
{
    // The first line sets the width for all, so no later line may be longer. No lines at all give
    // a width of 0.
    const int width = 2 * static_cast<int>(picture.value(0).size());
    std::vector<std::vector<bool>> dots(static_cast<std::size_t>(width),
                                        std::vector<bool>(static_cast<std::size_t>(4 * picture.size())));
    for (int row = 0; row < picture.size(); ++row) {
        for (int cell = 0; cell < picture[row].size(); ++cell) {
            // Braille patterns start at U+2800, with one bit for each dot. Bits 0 to 2 run down
            // the left column and 3 to 5 down the right; 6 and 7 are the bottom row, left and
            // right. So bit 4 is column 1, row 1, and bit 7 is column 1, row 3.
            const int bits = picture[row][cell].unicode() - 0x2800;
            for (int bit = 0; bit < 8; ++bit) {
                const int column = bit < 3 || bit == 6 ? 0 : 1;
                const int dotRow = bit < 6 ? bit % 3 : 3;
                if (bits & (1 << bit))
                    dots[static_cast<std::size_t>(2 * cell + column)][static_cast<std::size_t>(4 * row + dotRow)] = true;
            }
        }
    }
    return dots;
}

} // namespace

class TestBrailleView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void descriptionTellsWhatThePictureCannot_data();
    void descriptionTellsWhatThePictureCannot();
    void overlaidCurvesHaveTheirOwnPatterns();

private:
    QTemporaryDir dir_;
};

void TestBrailleView::descriptionTellsWhatThePictureCannot_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("cells");
    // Descriptions and scales stand here in print; the test translates them to braille before
    // comparing.
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("scale");
    const QString sine = QStringLiteral("正弦函数 y = sin(x)，x 从 0° 到 360°；横轴 −0.5 到 6.78，纵轴 −4.14 到 4.14。画有坐标轴。");
    const QString sineKeys = QStringLiteral(
        "正弦函数 y = sin(x) 的关键点：最大值点 (π/2, 1)，最小值点 (3π/2, −1)，零点 0、π、2π，"
        "与 y 轴的交点 (0, 0)；振幅 1，周期 2π，初相 0。");
    // A cell is 2 × 4 dots of the 196-pixel picture: 7.28 and 8.28 across 40 cells and
    // 20 lines.
    const QString scale40 = QStringLiteral("比例：每个盲文方横向 0.182，纵向 0.414。");
    QTest::newRow("the sine") << QStringList{QStringLiteral("sin")} << 40 << sine << scale40;
    QTest::newRow("the sine with its key points and period")
        << QStringList{QStringLiteral("--key-points"), QStringLiteral("sin")} << 40 << sine + sineKeys << scale40;
    const QString overlay = QStringLiteral(
        "余弦函数 y = cos(x)，x 从 0° 到 360°；横轴 −0.5 到 6.78，纵轴 −4.14 到 4.14。"
        "正弦函数 y = sin(x)，x 从 0° 到 360°。画有坐标轴。"
        "曲线的点型：实线为正弦函数 y = sin(x)，虚线为余弦函数 y = cos(x)。");
    // The sine is first in the arguments and in the list of line patterns, yet the expected
    // description opens with the cosine.
    const QStringList sineAndCosine{QStringLiteral("sin"), QStringLiteral("--"), QStringLiteral("cos"),
                                    QStringLiteral("--overlay")};
    // Half as many cells, each twice as much of the frame.
    const QString scale20 = QStringLiteral("比例：每个盲文方横向 0.364，纵向 0.828。");
    QTest::newRow("overlaid, 20 cells") << QStringList{QStringLiteral("--cells"), QStringLiteral("20")} + sineAndCosine
                                        << 20 << overlay << scale20;
    // The points where the curves meet are expected once, among the key points of the cosine, the
    // later curve.
    QTest::newRow("overlaid, with the meetings")
        << QStringList{QStringLiteral("--key-points")} + sineAndCosine << 40
        << overlay + sineKeys +
               QStringLiteral("余弦函数 y = cos(x) 的关键点：最大值点 (0, 1)、(2π, 1)，最小值点 (π, −1)，"
                              "零点 π/2、3π/2，与 y 轴的交点 (0, 1)，交点 (π/4, √2/2)、(5π/4, −√2/2)；"
                              "振幅 1，周期 2π，初相 0。")
        << scale40;
}

void TestBrailleView::descriptionTellsWhatThePictureCannot()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, cells);
    QFETCH(QString, description);
    QFETCH(QString, scale);
    QString error;
    const QStringList lines = brailleView(dir_, arguments, &error);
    QVERIFY2(!lines.isEmpty(), qPrintable(error));
    const qsizetype blank = lines.indexOf(QString());
    // Fails both when there is no empty line (−1) and when the picture before it is empty (0).
    QVERIFY(blank > 0);
    // The text runs on in lines of the picture's width, the scale on a line of its own
    // after the description.
    QStringList text = lines.mid(blank + 1);
    QCOMPARE(text.takeLast(), QString()); // the file ends with a line end
    for (const QString& line : text)
        QVERIFY(line.size() <= cells);
    const QString described = louis(description);
    QString joined;
    qsizetype scaleLine = 0;
    // Lines are taken until they hold as many characters as the description, so it doesn't matter
    // where they were broken. Had the scale begun on the description's last line, joined would
    // come out too long and the comparison would fail.
    while (scaleLine < text.size() && joined.size() < described.size())
        joined += text[scaleLine++];
    QCOMPARE(joined, described);
    QCOMPARE(text.mid(scaleLine).join(QString()), louis(scale));
}

void TestBrailleView::overlaidCurvesHaveTheirOwnPatterns()
{
    QString error;
    const QStringList lines = brailleView(
        dir_, {QStringLiteral("sin"), QStringLiteral("--"), QStringLiteral("cos"), QStringLiteral("--overlay")}, &error);
    QVERIFY2(!lines.isEmpty(), qPrintable(error));
    const auto dots = dotsOf(lines.mid(0, lines.indexOf(QString())));
    QCOMPARE(dots.size(), std::size_t(80));
    // The default frame: x from −0.5 to 2π + 0.5, y from −π − 1 to π + 1, 80 dots each way.
    const double left = -0.5, width = 2 * Pi + 1, top = Pi + 1, height = 2 * top;
    // Looks for a raised dot in the column of x, at the row of y or one row either side, which
    // allows for rounding. For (π/2, 1) that is column 22, rows 29 to 31. Only rows are checked
    // against the picture, so x must lie inside the frame.
    const auto near = [&](double x, double y) {
        const int column = static_cast<int>((x - left) / width * 80);
        const int row = static_cast<int>((top - y) / height * 80);
        for (int r = row - 1; r <= row + 1; ++r) {
            if (r >= 0 && r < 80 && dots[static_cast<std::size_t>(column)][static_cast<std::size_t>(r)])
                return true;
        }
        return false;
    };
    // Where the curves are apart, the sine (drawn first) is solid and the cosine dashed:
    // dots with gaps between.
    int columns = 0, sine = 0, cosine = 0;
    // A dot column is about 7.283 / 80 = 0.091 wide, so each step moves on by about one column.
    for (double x = 0.05; x < 2 * Pi - 0.05; x += 0.091) {
        // A gap of 0.6 is more than five dot rows, too far for the three rows searched around one
        // curve to catch dots of the other.
        if (std::fabs(std::sin(x) - std::cos(x)) < 0.6)
            continue;
        ++columns;
        sine += near(x, std::sin(x));
        cosine += near(x, std::cos(x));
    }
    // Keeps the counts below from passing on too few samples.
    QVERIFY(columns > 30);
    QCOMPARE(sine, columns);
    // The bounds are whole numbers: with 48 columns the cosine must be found in 25 to 39 of them.
    // A solid line would be found in all 48, a missing one in hardly any.
    QVERIFY2(cosine > columns / 2 && cosine < columns * 17 / 20,
             qPrintable(QStringLiteral("%1 of %2 columns").arg(cosine).arg(columns)));
}

QTEST_GUILESS_MAIN(TestBrailleView)
#include "tst_braille_view.moc"
