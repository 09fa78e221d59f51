#include "support/tactile_svg.h"

#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using quillon::test::Circle;
using quillon::test::Group;
using quillon::test::Line;
using quillon::test::Svg;

constexpr double BrailleDot = 0.75; // a braille dot's radius
constexpr double SymbolLine = 1;    // a symbol's outline, thicker than an axis, thinner than a curve

// The tactile SVG quillon-plot writes for these arguments; error set when it failed.
Svg tactileSvg(const QTemporaryDir& dir, const QStringList& arguments)
{
    const QString path = dir.filePath(QStringLiteral("touch.svg"));
    QFile::remove(path);
    QProcess process;
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM),
                  QStringList{QStringLiteral("--tactile"), QStringLiteral("-o"), path} + arguments);
    Svg svg;
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        svg.error = QString::fromUtf8(process.readAllStandardError());
    else
        svg = quillon::test::readSvg(path);
    return svg;
}

bool isBrailleDot(const Circle& c)
{
    return c.filled && std::fabs(c.r - BrailleDot) < 1e-3;
}

QRectF unite(const QRectF& a, const QRectF& b)
{
    return a.isNull() ? b : a.united(b);
}

// What a finger finds of a group: its braille as one box, and its symbol (rings, discs
// and lines as thick as a symbol's) as another; null boxes where it has none.
struct Felt {
    QRectF braille, symbol;
    QString signature; // the symbol's make: circles and lines with their corners
};

Felt feltOf(const Group& group)
{
    Felt felt;
    QStringList parts;
    for (const Circle& c : group.circles) {
        const double reach = isBrailleDot(c) ? c.r : c.r + c.strokeWidth / 2;
        const QRectF box(c.centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
        if (isBrailleDot(c)) {
            felt.braille = unite(felt.braille, box);
            continue;
        }
        felt.symbol = unite(felt.symbol, box);
        parts << (c.filled ? QStringLiteral("disc") : QStringLiteral("ring"));
    }
    for (const Line& line : group.lines) {
        if (std::fabs(line.width - SymbolLine) > 1e-3)
            continue;
        for (const QPointF& p : line.points)
            felt.symbol = unite(felt.symbol, QRectF(p - QPointF(0.5, 0.5), QSizeF(1, 1)));
        // The corners relative to the first, so that the same symbol anywhere matches.
        QStringList corners;
        for (const QPointF& p : line.points)
            corners << QStringLiteral("%1,%2").arg(std::lround(10 * (p.x() - line.points.front().x())))
                                               .arg(std::lround(10 * (p.y() - line.points.front().y())));
        parts << corners.join(QLatin1Char(' '));
    }
    std::sort(parts.begin(), parts.end());
    felt.signature = parts.join(QLatin1Char('|'));
    return felt;
}

double gap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

const QString SymbolKey = QStringLiteral("关键点的符号：");

} // namespace

class TestTactileSpacing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void symbolsAndBrailleKeepClear_data();
    void symbolsAndBrailleKeepClear();
    void keyPointsOnlyWhenAsked();

private:
    QTemporaryDir dir_;
};

void TestTactileSpacing::symbolsAndBrailleKeepClear_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kinds"); // the kinds of key point the key lists
    QTest::addColumn<QString>("title");
    const auto words = [](const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' ')); };
    // The homework: points that crowd each other on the page, symbols on the axes beside
    // their numbers.
    QTest::newRow("a sine and a parabola")
        << words("--key-points sin txtA=2 txtW=2 txtFi=60 -- func txtExpr=x^2-2x-3 --overlay")
        << words("最大值点 最小值点 零点 与y轴的交点") << QStringLiteral("标题：正弦函数、自定义函数的图象");
    QTest::newRow("the sine and the cosine meeting")
        << words("--key-points sin -- cos --overlay") << words("最大值点 最小值点 零点 交点")
        << QStringLiteral("标题：正弦函数、余弦函数的图象");
    QTest::newRow("an ellipse") << words("--key-points ellipse") << words("顶点 焦点 中心")
                                << QStringLiteral("标题：椭圆的图象");
    QTest::newRow("a hyperbola") << words("--key-points hyperbola txtA1=3 txtB1=4") << words("顶点 焦点")
                                 << QStringLiteral("标题：双曲线的图象");
}

void TestTactileSpacing::symbolsAndBrailleKeepClear()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kinds);
    QFETCH(QString, title);
    const Svg svg = tactileSvg(dir_, arguments);
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    std::vector<std::pair<QString, QRectF>> felt;
    std::map<QString, QString> keyed;        // a kind's symbol in the key
    std::map<QString, QStringList> marked;   // the symbols on the graph, by kind
    double graphTop = 1e9, titleBottom = -1;
    for (const Group& group : svg.groups) {
        const Felt f = feltOf(group);
        if (!f.braille.isNull())
            felt.emplace_back(group.title + QStringLiteral(" (braille)"), f.braille);
        if (!f.symbol.isNull())
            felt.emplace_back(group.title + QStringLiteral(" (symbol)"), f.symbol);
        if (group.title == title)
            titleBottom = f.braille.bottom();
        if (group.title == QStringLiteral("坐标轴")) {
            for (const Line& line : group.lines) {
                for (const QPointF& p : line.points)
                    graphTop = std::min(graphTop, p.y());
            }
        }
        if (group.title.startsWith(SymbolKey)) {
            const QString kind = group.title.section(QStringLiteral("为"), -1).remove(QLatin1Char(' '));
            QVERIFY2(!keyed.count(kind), qPrintable(kind + QStringLiteral(" twice in the key")));
            keyed[kind] = f.signature;
        } else if (!f.symbol.isNull() && !group.title.startsWith(QStringLiteral("图例"))) {
            // A symbol that stands for several points has the first one's kind.
            marked[group.title.section(QStringLiteral(" ("), 0, 0).remove(QLatin1Char(' '))] << f.signature;
        }
    }
    // Every two things a finger reads are 3 mm apart, edge to edge.
    for (std::size_t i = 0; i < felt.size(); ++i) {
        for (std::size_t j = i + 1; j < felt.size(); ++j)
            QVERIFY2(gap(felt[i].second, felt[j].second) >= 3 - 1e-3,
                     qPrintable(QStringLiteral("%1 and %2 are %3 mm apart")
                                    .arg(felt[i].first, felt[j].first)
                                    .arg(gap(felt[i].second, felt[j].second))));
    }
    // The title in braille above the graph.
    QVERIFY2(titleBottom > 0, "no title");
    QVERIFY(graphTop < 1e9);
    QVERIFY(titleBottom < graphTop);
    // Each kind drawn has a symbol of its own, the one the key shows beside its name.
    std::sort(kinds.begin(), kinds.end());
    QStringList listed;
    QStringList signatures;
    for (const auto& [kind, signature] : keyed) {
        listed << kind;
        QVERIFY2(!signatures.contains(signature), qPrintable(kind + QStringLiteral(" looks like another kind")));
        signatures << signature;
    }
    QCOMPARE(listed, kinds);
    for (const auto& [kind, symbols] : marked) {
        QVERIFY2(keyed.count(kind), qPrintable(kind + QStringLiteral(" is not in the key")));
        for (const QString& signature : symbols)
            QCOMPARE(signature, keyed[kind]);
    }
}

void TestTactileSpacing::keyPointsOnlyWhenAsked()
{
    const Svg svg = tactileSvg(dir_, {QStringLiteral("sin")});
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    double left = 1e9, right = -1e9;
    for (const Group& group : svg.groups) {
        QVERIFY2(feltOf(group).symbol.isNull(), qPrintable(group.title));
        if (group.title != QStringLiteral("坐标轴"))
            continue;
        for (const Line& line : group.lines) {
            for (const QPointF& p : line.points) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
            }
        }
    }
    // The graph takes the page's width but for its margins and the y axis's numbers
    // beyond its left edge: more than three quarters of A4's 210 mm.
    QVERIFY2(right - left > 0.75 * 210, qPrintable(QString::number(right - left)));
}

QTEST_GUILESS_MAIN(TestTactileSpacing)
#include "tst_tactile_spacing.moc"
