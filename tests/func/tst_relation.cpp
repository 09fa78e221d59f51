/*
 * Checks relations in x and y, from typed text to drawn picture, against the same relations
 * written out as C++ functions. The solver tests pass a text through relationOf and solveRelation
 * on a square frame, then judge the picture in pixels with pixelOf, worldOf and nearCurve. The
 * other tests press the whole plot through plotRelation or runPress with a PlotFixture, and read
 * back the facts, points, table, strokes or messages it left.
 */
#include "catalog/plot_catalog.h"
#include "core/math/value_table.h"
#include "core/view/session_file.h"
#include "func/relation_plots.h"
#include "func/relation_points.h"
#include "func/relation_reader.h"
#include "func/relation_solver.h"
#include "support/plot_fixture.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <set>

using namespace quillon;
using quillon::test::PlotFixture;

namespace {

// What the relation says, written out here apart from the program's reader.
using Level = std::function<double(double x, double y)>;
using Holds = std::function<bool(double x, double y)>;

// The side of the square test frames in pixels. regions() also uses it as the row length when it
// indexes the shading, so frame and index must keep the same number.
constexpr int Pixels = 200;

RelationFrame frameOf(double low, double high)
{
    return {low, high, low, high, Pixels, Pixels};
}

// qFatal aborts the whole run on a text the reader refuses, so this serves only texts meant to be
// valid. Refusals are tested through plotRelation in malformed().
Relation relationOf(const QString& text)
{
    auto read = readRelation(text);
    if (!std::holds_alternative<Relation>(read))
        qFatal("relation not read: %s", qPrintable(text));
    // std::get gives a reference into a local variant, which would be copied on return without the
    // move.
    return std::move(std::get<Relation>(read));
}

// Rows grow downwards from the top edge while y grows upwards, hence top minus y. In a frame from
// -5 to 5, (0, -2) lands at column 5 / 10 * 200 = 100 and row 7 / 10 * 200 = 140.
QPointF pixelOf(const RelationFrame& f, const QPointF& p)
{
    return {(p.x() - f.left) / (f.right - f.left) * f.width, (f.top - p.y()) / (f.top - f.bottom) * f.height};
}

// The inverse of pixelOf. Whole numbers give the corners of pixels and halves their centres: from
// -5 to 5, column 100 is x = 0 and column 100.5 is x = 0.025.
QPointF worldOf(const RelationFrame& f, double col, double row)
{
    return {f.left + (f.right - f.left) * col / f.width, f.top - (f.top - f.bottom) * row / f.height};
}

// Whether the level changes sign (or vanishes) within a pixel of p, looking at points
// a quarter of a pixel apart around it.
bool nearCurve(const Level& level, const RelationFrame& f, const QPointF& p)
{
    const double dx = (f.right - f.left) / f.width / 4, dy = (f.top - f.bottom) / f.height / 4;
    bool below = false, above = false;
    for (int i = -4; i <= 4; ++i) {
        for (int j = -4; j <= 4; ++j) {
            // A NaN level fails both comparisons below, so samples where the relation has no value
            // count for neither side.
            const double v = level(p.x() + i * dx, p.y() + j * dy);
            // A touching curve (x² + y² = 0) comes as near 0 as the point's rounding.
            below = below || v <= 1e-9;
            // A level within 1e-9 of 0 sets both flags at once. Squares such as (x−y)² never go
            // below 0 and could not count as a curve otherwise.
            above = above || v >= -1e-9;
        }
    }
    return below && above;
}

std::vector<WorldSegment> allCurves(const RelationPicture& picture)
{
    std::vector<WorldSegment> all;
    for (const auto& curve : picture.curves)
        all.insert(all.end(), curve.begin(), curve.end());
    return all;
}

} // namespace

// Qt Test finds the slots by name: one ending in _data runs first, and its rows are then given one
// by one to the slot without that ending. Renaming one of a pair alone would cut the test off from
// its rows.
class TestRelation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void curves_data();
    void curves();
    void regions_data();
    void regions();
    void undecidedMarked();
    void words_data();
    void words();
    void keyPoints_data();
    void keyPoints();
    void tableOfValues();
    void malformed_data();
    void malformed();
    void plotsAndReplays();
};

// A level is 0 on the curve and NaN where the relation has no value. Where it changes sign,
// curves() can find the curve without the solver.
void TestRelation::curves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<Level>("level");
    QTest::addColumn<QList<QPointF>>("reached"); // points the curve must come within two pixels of

    // Rows without `reached` points rely on the sign-change scan alone to show that nothing is
    // missing.
    const auto row = [](const char* name, const char* text, double low, double high, Level level,
                        QList<QPointF> reached = {}) {
        QTest::newRow(name) << QString::fromUtf8(text) << low << high << level << reached;
    };
    row("circle", "x²+y²=4", -5, 5, [](double x, double y) { return x * x + y * y - 4; }, {{2, 0}, {0, -2}});
    row("square of bars", "|x| + |y| = 5", -6, 6, [](double x, double y) { return std::fabs(x) + std::fabs(y) - 5; },
        {{5, 0}, {0, 5}, {-2.5, -2.5}});
    // (1.5, 1.5) is the tip of the loop: 3.375 + 3.375 = 6.75 = 3 · 1.5 · 1.5. At (0, 0) the curve
    // crosses itself.
    row("folium", "x³ + y³ = 3xy", -3, 3, [](double x, double y) { return x * x * x + y * y * y - 3 * x * y; },
        {{0, 0}, {1.5, 1.5}});
    row("elliptic curve", "y² = x³ − x", -3, 3, [](double x, double y) { return y * y - (x * x * x - x); },
        {{-1, 0}, {0, 0}, {1, 0}});
    row("hyperbola across its pole", "y = 1/x", -5, 5, [](double x, double y) { return x == 0 ? NAN : y - 1 / x; });
    // Away from x = 1 the quotient equals x + 1, hence the points (0, 1) and (2, 3). At x = 1 the
    // division is 0/0, so the level is NaN there.
    row("a hole", "(x²−1)/(x−1) = y", -4, 4,
        [](double x, double y) { return x == 1 ? NAN : y - (x * x - 1) / (x - 1); }, {{0, 1}, {2, 3}});
    // Rounding can leave 9 − x² a hair below 0 near x = ±3. The level lets through up to 1e-12 and
    // clamps it to 0, so the two ends keep a value.
    row("half a circle to its ends", "y = √(9−x²)", -4, 4,
        [](double x, double y) { return 9 - x * x < -1e-12 ? NAN : y - std::sqrt(std::max(0.0, 9 - x * x)); }, {{-3, 0}, {3, 0}, {0, 3}});
    // This level is never negative, so the sign-change scan finds nothing; the point in `reached`
    // is what demands the dot. The same holds for the double line below.
    row("a point", "x² + y² = 0", -1, 1, [](double x, double y) { return x * x + y * y; }, {{0, 0}});
    row("a double line", "(x−y)² = 0", -2, 2, [](double x, double y) { return (x - y) * (x - y); },
        {{-1.5, -1.5}, {0, 0}, {1.9, 1.9}});
    // floor rounds down, not towards 0: floor(1.5) = 1 gives y = 1.5, and floor(-1.5) = -2 gives y
    // = 3.
    row("steps", "x·floor(x) = y", -3, 3, [](double x, double y) { return x * std::floor(x) - y; },
        {{1.5, 1.5}, {-1.5, 3}});
    // The branches repeat every π/10 ≈ 0.314, about 16 of the 200 pixels that span a width of 4,
    // so the poles stand close together.
    row("steep tangent", "tan(10x) = y", -2, 2, [](double x, double y) { return std::tan(10 * x) - y; }, {{0, 0}});
}

// Checks both ways: each piece drawn must lie on the curve, and each zero found independently must
// have a piece near it. The first pass fills `near`, which the second one consults, so their order
// matters.
void TestRelation::curves()
{
    QFETCH(QString, text);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(Level, level);
    QFETCH(QList<QPointF>, reached);
    const RelationFrame frame = frameOf(low, high);
    const RelationPicture picture = solveRelation(relationOf(text), frame);
    const std::vector<WorldSegment> drawn = allCurves(picture);
    // With no pieces at all, the loop below would have nothing to test and would pass.
    QVERIFY(!drawn.empty());

    // Every piece drawn lies on the curve, its middle too: nothing joins across a pole. A
    // dot (a touching point, an end) is a quarter of a pixel long from its point.
    std::set<std::pair<int, int>> near;
    for (const WorldSegment& s : drawn) {
        // For a dot it is enough that one end is near the curve, as the other may point away from
        // it.
        const bool dot = QLineF(pixelOf(frame, s.first), pixelOf(frame, s.second)).length() <= 0.5;
        if (dot && !nearCurve(level, frame, s.first) && !nearCurve(level, frame, s.second))
            QFAIL(qPrintable(QStringLiteral("dot at (%1, %2) is off the curve").arg(s.first.x()).arg(s.first.y())));
        // The points of a dot skip the check here but still mark their pixels.
        for (const QPointF& p : {s.first, s.second, (s.first + s.second) / 2}) {
            if (!dot && !nearCurve(level, frame, p))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is off the curve").arg(p.x()).arg(p.y())));
            // Each point marks a block of 5 by 5 pixels. Only the ends and the middle do so, so a
            // piece much longer than ten pixels would leave gaps that the scan could report as
            // missed. floor puts -0.5 in pixel -1, where a plain cast would give 0.
            const QPointF px = pixelOf(frame, p);
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j)
                    near.insert({int(std::floor(px.x())) + i, int(std::floor(px.y())) + j});
        }
    }
    // Every zero found by a change of sign between neighbours of a finer grid is drawn.
    const int fine = 2 * Pixels;
    // Bisects between two points whose levels differ in sign, each time moving the end that shares
    // the midpoint's sign. Fifty halvings take half a pixel down to the precision of a double. At
    // a true zero the level ends near 0; at a pole, such as x = 0 for y = 1/x, it ends huge and
    // the result is empty.
    const auto zeroBetween = [&](QPointF a, QPointF b) -> std::optional<QPointF> {
        double fa = level(a.x(), a.y());
        for (int i = 0; i < 50; ++i) {
            const QPointF m = (a + b) / 2;
            const double fm = level(m.x(), m.y());
            if (!std::isfinite(fm))
                return std::nullopt;
            ((fm < 0) == (fa < 0) ? a : b) = m;
            fa = (fm < 0) == (fa < 0) ? fm : fa;
        }
        const QPointF m = (a + b) / 2;
        return std::fabs(level(m.x(), m.y())) < 1e-6 ? std::optional<QPointF>(m) : std::nullopt; // not a pole
    };
    for (int i = 0; i < fine; ++i) {
        for (int j = 0; j < fine; ++j) {
            // Samples lie half a pixel apart. The uneven offsets keep them off pixel corners and
            // centres, so special places such as x = 0 fall between them: from -5 to 5, i = 200
            // gives column 100.185 and x = 0.00925.
            const QPointF p = worldOf(frame, (i + 0.37) / 2, (j + 0.61) / 2);
            // The right and the lower neighbour suffice, since the pairs to the left and above are
            // met from the samples there.
            for (const QPointF& q : {worldOf(frame, (i + 1.37) / 2, (j + 0.61) / 2), worldOf(frame, (i + 0.37) / 2, (j + 1.61) / 2)}) {
                const double fp = level(p.x(), p.y()), fq = level(q.x(), q.y());
                // An exact 0 counts with the positive side. Pairs with an infinite or NaN level
                // are skipped, as their signs prove nothing.
                if (!std::isfinite(fp) || !std::isfinite(fq) || (fp < 0) == (fq < 0))
                    continue;
                const std::optional<QPointF> zero = zeroBetween(p, q);
                if (!zero)
                    continue;
                const QPointF px = pixelOf(frame, *zero);
                if (!near.count({int(std::floor(px.x())), int(std::floor(px.y()))}))
                    QFAIL(qPrintable(QStringLiteral("missed (%1, %2)").arg(zero->x()).arg(zero->y())));
            }
        }
    }
    for (const QPointF& r : reached) {
        const QPointF px = pixelOf(frame, r);
        // The distance is taken from the ends of the pieces, not from points along them.
        const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const WorldSegment& s) {
            return QLineF(pixelOf(frame, s.first), px).length() <= 2 || QLineF(pixelOf(frame, s.second), px).length() <= 2;
        });
        QVERIFY2(found, qPrintable(QStringLiteral("never reaches (%1, %2)").arg(r.x()).arg(r.y())));
    }
}

void TestRelation::regions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<Holds>("holds");
    QTest::addColumn<bool>("empty");

    const auto row = [](const char* name, const char* text, double low, double high, Holds holds, bool empty = false) {
        QTest::newRow(name) << QString::fromUtf8(text) << low << high << holds << empty;
    };
    row("disc", "x² + y² ≤ 4", -5, 5, [](double x, double y) { return x * x + y * y <= 4; });
    row("ring, a double inequality", "1 < x²+y² ≤ 4", -3, 3,
        [](double x, double y) { return 1 < x * x + y * y && x * x + y * y <= 4; });
    row("system of lines", "x + y ≤ 4; x ≥ 0; y >= 0", -1, 5, [](double x, double y) { return x + y <= 4 && x >= 0 && y >= 0; });
    // 且 (and) binds tighter than 或 (or), so (-2, -2) belongs to the region and (1, -1) does not.
    row("and, or", "x > 0 且 y > 0 或 x < -1", -3, 3, [](double x, double y) { return (x > 0 && y > 0) || x < -1; });
    row("x < sin x", "x < sin(x)", -5, 5, [](double x, double) { return x < std::sin(x); });
    // In doubles sin²x + cos²x can come out just under 1, so evaluating it here could claim stray
    // points. The truth is written as plain false instead.
    row("empty, by an identity", "sin²x + cos²x < 1", -5, 5, [](double, double) { return false; }, true);
}

// Tests the shading from two sides and leaves boundary pixels some freedom: a shaded pixel must
// hold at its centre, and a pixel whose surroundings all hold must be shaded.
void TestRelation::regions()
{
    QFETCH(QString, text);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(Holds, holds);
    QFETCH(bool, empty);
    const RelationFrame frame = frameOf(low, high);
    const RelationPicture picture = solveRelation(relationOf(text), frame);
    QVERIFY(picture.undecided.empty());
    int inside = 0;
    for (int row = 0; row < Pixels; ++row) {
        for (int col = 0; col < Pixels; ++col) {
            // The shading is stored row by row from the top: row 3, column 7 is entry 3 * 200 + 7
            // = 607.
            const bool shaded = picture.inside[std::size_t(row * Pixels + col)];
            inside += shaded;
            const QPointF c = worldOf(frame, col + 0.5, row + 0.5);
            if (shaded)
                QVERIFY2(holds(c.x(), c.y()), qPrintable(QStringLiteral("(%1, %2) shaded").arg(c.x()).arg(c.y())));
            // A pixel well inside, a pixel away from the boundary, is shaded.
            bool deep = true;
            // Offsets from -1 to 2 take in the four corners of the pixel and the corners one pixel
            // further out, 16 points in all.
            for (double i : {-1.0, 0.0, 1.0, 2.0})
                for (double j : {-1.0, 0.0, 1.0, 2.0}) {
                    const QPointF p = worldOf(frame, col + i, row + j);
                    deep = deep && holds(p.x(), p.y());
                }
            if (deep)
                QVERIFY2(shaded, qPrintable(QStringLiteral("(%1, %2) not shaded").arg(c.x()).arg(c.y())));
        }
    }
    // Without this, a region that should have points could pass with nothing shaded if it were too
    // thin for a deep pixel.
    QCOMPARE(inside == 0, empty);
}

void TestRelation::undecidedMarked()
{
    // A point that the grid does not meet: the curve may touch there, so its pixel is
    // marked, never guessed; on a grid through it the point is proven and drawn.
    const RelationPicture offGrid = solveRelation(relationOf(QStringLiteral("x²+y²=0")), {-1, 1.3, -1, 1.3, Pixels, Pixels});
    // In this frame the origin falls at column 1 / 2.3 * 200 ≈ 86.96 and row 1.3 / 2.3 * 200 ≈
    // 113.04. The frame from -1 to 1 in curves_data() puts it exactly at (100, 100).
    QVERIFY(!offGrid.undecided.empty());
    QVERIFY(offGrid.undecided.size() <= 4);
    for (const QPoint& p : offGrid.undecided)
        QVERIFY(QLineF(p, pixelOf({-1, 1.3, -1, 1.3, Pixels, Pixels}, {0, 0})).length() < 2);
    PlotFixture f;
    QVERIFY(plotRelation({QStringLiteral("x²+y²=0"), "-1", "1.3", "-1", "1.3"}, f.context()));
    const QStringList facts = f.canvas.graphs().back().description.math->facts;
    // One fact must speak for the marked pixels, however many there are.
    QVERIFY2(facts.filter(QStringLiteral("无法判定")).size() == 1, qPrintable(facts.join('|')));
}

void TestRelation::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fact");
    // words() looks for a part of a fact, so a row may give only its end. This one also fixes the
    // start: x^2+y^2<=4 must be shown as x² + y² ≤ 4.
    QTest::newRow("disc") << QStringLiteral("x^2+y^2<=4") << QStringLiteral("x² + y² ≤ 4：圆内部及边界");
    QTest::newRow("outside an ellipse") << QStringLiteral("x²/4 + y² > 1") << QStringLiteral("：椭圆外部（不含边界）");
    QTest::newRow("above a line") << QStringLiteral("y ≥ 2x + 1") << QStringLiteral("：直线上方及边界");
    QTest::newRow("hyperbola") << QStringLiteral("x² − y² = 1") << QStringLiteral("：双曲线");
    QTest::newRow("empty") << QStringLiteral("sin²x + cos²x < 1") << QStringLiteral("区域为空");
    QTest::newRow("an equation that always holds") << QStringLiteral("1 − sin²x = cos²x") << QStringLiteral("斜线部分处处满足方程");
    // A relation without points still counts as plotted: words() needs plotRelation to return
    // true, with the fact to say that nothing satisfies it.
    QTest::newRow("one that never does") << QStringLiteral("x² + y² = −1") << QStringLiteral("没有满足方程的点");
}

void TestRelation::words()
{
    QFETCH(QString, text);
    QFETCH(QString, fact);
    PlotFixture f;
    QVERIFY(plotRelation({text, "-5", "5", "-5", "5"}, f.context()));
    const QStringList facts = f.canvas.graphs().back().description.math->facts;
    QVERIFY2(!facts.filter(fact).isEmpty(), qPrintable(facts.join('|')));
}

void TestRelation::keyPoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("points");
    QTest::newRow("circle on the axes") << QStringLiteral("x²+y²=4")
                                        << QStringList{"(2, 0)", "(-2, 0)", "(0, 2)", "(0, -2)"};
    // The strict sign leaves the line out of the region, yet the line's crossings with the axes
    // must still be listed.
    QTest::newRow("the boundary of a region") << QStringLiteral("y < x + 1") << QStringList{"(-1, 0)", "(0, 1)"};
    QTest::newRow("a system meets") << QStringLiteral("x + y = 2; x − y = 0") << QStringList{"(1, 1)"};
}

// Only missing points fail; further key points in the graph are accepted.
void TestRelation::keyPoints()
{
    QFETCH(QString, text);
    QFETCH(QStringList, points);
    PlotFixture f;
    QVERIFY(plotRelation({text, "-5", "5", "-5", "5"}, f.context()));
    QStringList found;
    for (const KeyPoint& p : f.canvas.graphs().back().description.math->points)
        found << p.exact;
    // The rows use the ASCII hyphen while the exact texts use the minus sign U+2212. `point` is a
    // copy because replace() changes it.
    for (QString point : points)
        QVERIFY2(found.contains(point.replace('-', QChar(0x2212))), qPrintable(found.join('|')));
}

void TestRelation::tableOfValues()
{
    // The table reads every y of the curve at its x.
    PlotFixture f;
    QVERIFY(plotRelation({QStringLiteral("x²+y²=4"), "-5", "5", "-5", "5"}, f.context()));
    QStringList atZero;
    for (const ValueRow& row : valueTable(f.canvas, 0)) {
        // x is compared exactly, so the table must have rows at 0 itself.
        if (row.x == 0)
            atZero << row.yText;
    }
    // Both values must be there, the lower one first.
    QCOMPARE(atZero, (QStringList{QStringLiteral("\u22122"), QStringLiteral("2")}));
}

void TestRelation::malformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no sign") << QStringLiteral("x² + y²") << QStringLiteral("关系第 1 个字符处的“x² + y²”没有等号或不等号：请写成方程或不等式。");
    // Positions count from 1 over the whole text, not within one part: in "x<1; 2x" the 2 is the
    // sixth character.
    QTest::newRow("a line of a system without one") << QStringLiteral("x<1; 2x")
                                                    << QStringLiteral("关系第 6 个字符处的“2x”没有等号或不等号：请写成方程或不等式。");
    QTest::newRow("unknown name") << QStringLiteral("x + z = 1") << QStringLiteral("关系第 5 个字符处有未知的名称“z”。");
    // The position is that of the parenthesis left open, not of the end of the text.
    QTest::newRow("open parenthesis") << QStringLiteral("y < (x + 1") << QStringLiteral("关系第 5 个字符处缺少右括号。");
    QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("关系为空！请检查。");
    QTest::newRow("nothing after 且") << QStringLiteral("x < 1 且") << QStringLiteral("关系为空！请检查。");
}

void TestRelation::malformed()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    PlotFixture f;
    QVERIFY(!plotRelation({text, "-5", "5", "-5", "5"}, f.context()));
    // Comparing the whole list also fails a refusal that shows a second message.
    QCOMPARE(f.messages.shown, QStringList{message});
}

void TestRelation::plotsAndReplays()
{
    // A press kept in a session comes back whole and draws again through the catalog, as
    // undo, sheets and quillon-plot replay it.
    Press press{QStringLiteral("frmRelation"), {{QStringLiteral("txtExpr"), QStringLiteral("x + y < 1；x ≥ −1")},
                                                {QStringLiteral("txtXMin"), QStringLiteral("-2")}}, {}, {}};
    // An empty text means no problem. The press fills only two fields, so leaving out the others
    // must be acceptable.
    QCOMPARE(pressProblem(press), QString());
    QString problem;
    const std::optional<Session> read = readSession(sessionJson(Session{{press}, {}, {}, {}}), pressProblem, &problem);
    // Stops the test when the session is refused, since the lines below dereference `read`.
    QVERIFY2(read, qPrintable(problem));
    QVERIFY(read->presses.front() == press);
    PlotFixture f;
    QVERIFY(runPress(*read->presses.front(), f.context()));
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.canvas.graphs().back().description.formula.linear(), QStringLiteral("x + y < 1；x ≥ −1"));

    // Cls must drop the earlier graph, or the count below would be 2.
    f.canvas.Cls();
    QVERIFY(plotRelation({QStringLiteral("x + y < 1"), "-2", "2", "-2", "2"}, f.context()));
    QCOMPARE(f.canvas.graphs().size(), std::size_t(1));
    QCOMPARE(f.canvas.graphs().back().description.formula.linear(), QStringLiteral("x + y < 1"));
    const auto [first, end] = f.canvas.strokesOf(0);
    QVERIFY(end - first > 10); // hatching and a dashed boundary
}

QTEST_MAIN(TestRelation)
#include "tst_relation.moc"
