/*
 * Plots are called directly on a fixture's canvas, and the graph each one records is compared with
 * the function name, formula text and range in the table, along with its place in the list of
 * strokes. Further tests follow that list of graphs through an overlay, a fresh plot, a clear and
 * a refusal. The remaining two tests need no canvas: they check how a formula is flattened to one
 * line of text and how a double is written inside it, the two steps on which the expected texts of
 * the big table depend.
 */
#include "catalog/plot_catalog.h"
#include "core/plot/formula.h"
#include "support/plot_fixture.h"

#include <QtTest>

using namespace quillon;
using quillon::test::PlotFixture;

// What each press records with the canvas: the function, its formula with the numbers
// as they were read, the range, and where its curve begins among the strokes.
class TestGraphDescriptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void describesWhatWasDrawn_data();
    void describesWhatWasDrawn();
    void overlayAddsClearEnds();
    void refusedPressRecordsNothing();
    void linearText_data();
    void linearText();
    void numbers_data();
    void numbers();
};

using Texts = std::map<QString, QString>;

void TestGraphDescriptions::describesWhatWasDrawn_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("range"); // "x: from … to", empty for none

    // Keeps a row to plain literals. Commands and options are ASCII, while names, formulas and
    // ranges hold Chinese and mathematical signs and must be decoded as UTF-8.
    const auto row = [](const char* name, const char* command, Texts texts, const char* option,
                        const char* function, const char* formula, const char* range) {
        QTest::newRow(name) << QString::fromLatin1(command) << texts << QString::fromLatin1(option)
                            << QString::fromUtf8(function) << QString::fromUtf8(formula)
                            << QString::fromUtf8(range);
    };
    // An empty map leaves every field at its default: amplitude 1, factor 1, phase 0 and the range
    // 0° to 360°.
    row("sine default", "sin", {}, "", "正弦函数", "y = sin(x)", "x: 0°…360°");
    row("sine coefficients", "sin",
        {{"txtA", "2"}, {"txtW", "2"}, {"txtFi", "30"}, {"txtStartAngle", "-90"}}, "", "正弦函数",
        "y = 2sin(2x + 30°)", "x: −90°…360°");
    // An amplitude of −1 shows only its sign, and a negative phase turns the plus into a minus:
    // 0.5x − 45°.
    row("cosine negative", "cos", {{"txtA", "-1"}, {"txtW", "0.5"}, {"txtFi", "-45"}}, "",
        "余弦函数", "y = −cos(0.5x − 45°)", "x: 0°…360°");
    // The simplest true form: what a zero takes away is not written.
    row("sine without amplitude", "sin", {{"txtA", "0"}}, "", "正弦函数", "y = 0", "x: 0°…360°");
    // With W = 0 the x term vanishes and the phase is left as the whole argument, so the curve is
    // a level line at sin(30°) = 0.5.
    row("sine of a constant angle", "sin", {{"txtW", "0"}, {"txtFi", "30"}}, "", "正弦函数",
        "y = sin(30°)", "x: 0°…360°");
    row("cosine of a negative constant angle", "cos", {{"txtA", "2"}, {"txtW", "0"}, {"txtFi", "-45"}},
        "", "余弦函数", "y = 2cos(−45°)", "x: 0°…360°");
    // Plain digits up to 15 places, then scientific notation kept apart from the term.
    row("large amplitude in digits", "sin", {{"txtA", "100000"}}, "", "正弦函数",
        "y = 100000sin(x)", "x: 0°…360°");
    // The dot keeps the exponent's digits from running into the function name.
    row("amplitude in scientific notation", "sin", {{"txtA", "1e20"}}, "", "正弦函数",
        "y = 1e20·sin(x)", "x: 0°…360°");
    row("tangent", "tan", {}, "", "正切函数", "y = tan(x)", "x: −90°…90°");
    // A divides the cotangent instead of multiplying it, so 2 is written behind a slash. A
    // negative divisor puts its sign in front of the whole term, and −1 leaves the sign alone.
    row("cotangent divides by A", "cot", {{"txtA", "2"}}, "", "余切函数", "y = cot(x)/2",
        "x: 0°…180°");
    row("cotangent negative divisor", "cot", {{"txtA", "-2"}}, "", "余切函数", "y = −cot(x)/2",
        "x: 0°…180°");
    row("cotangent minus one", "cot", {{"txtA", "-1"}}, "", "余切函数", "y = −cot(x)", "x: 0°…180°");
    // "1d3" is read as its leading 1, not as 1000, and a factor of 1 is not written.
    row("lenient number", "sin", {{"txtA", "1d3"}}, "", "正弦函数", "y = sin(x)", "x: 0°…360°");
    row("power", "power", {}, "", "幂函数", "y = x²", "x: −2…2");
    // The range starts at 0.5 because x⁻¹ has no value at 0, which the default range from −2 to 2
    // would cross.
    row("power negative", "power", {{"txtK", "-1"}, {"txtMin", "0.5"}}, "", "幂函数",
        "y = x⁻¹", "x: 0.5…2");
    row("power root", "power", {{"txtMin", "0"}, {"txtMax", "2"}}, "Option2", "幂函数", "y = x^(1/2)", "x: 0…2");
    row("exponential", "exp", {}, "", "指数函数", "y = 2ˣ", "x: −3…3");
    row("exponential large base", "exp", {{"txtD", "100000"}}, "", "指数函数", "y = 100000ˣ",
        "x: −3…3");
    // A base in scientific notation is put in parentheses, since 1e20ˣ could be taken as raising
    // only the exponent's digits.
    row("exponential base in scientific notation", "exp", {{"txtD", "1e20"}, {"txtMin", "-1"}, {"txtMax", "1"}},
        "", "指数函数", "y = (1e20)ˣ", "x: −1…1");
    // The formula shows the value the plot uses, not the typed one: 2.5 counts as 2 here, giving
    // 2/3.
    row("exponential fraction", "exp", {{"txtN", "2.5"}, {"txtM", "3"}}, "Option2", "指数函数",
        "y = (2/3)ˣ", "x: −3…3");
    row("logarithm", "log", {}, "", "对数函数", "y = log₂x", "x: 0.15…10");
    row("logarithm fraction", "log", {}, "Option2", "对数函数", "y = log_(1/2)x", "x: 0.15…10");
    row("logarithm base in scientific notation", "log", {{"txtD", "1e20"}}, "", "对数函数",
        "y = log_(1e20)x", "x: 0.15…10");
    // A circle records no range, so the column is empty; the ellipse and hyperbola rows are the
    // same.
    row("circle", "circle", {}, "", "圆", "x² + y² = 3²", "");
    row("circle radius in scientific notation", "circle", {{"txtR", "1e-30"}}, "", "圆",
        "x² + y² = (1e−30)²", "");
    row("ellipse", "ellipse", {{"txtB", "2.5"}}, "", "椭圆", "x²/5² + y²/2.5² = 1", "");
    row("hyperbola", "hyperbola", {{"txtA1", "3"}}, "", "双曲线", "x²/3² − y²/2² = 1", "");
    // The sign of b is kept although squaring removes it, and the parentheses make clear that the
    // minus is squared as well.
    row("hyperbola second", "hyperbola", {{"txtB2", "-1"}}, "Option2", "双曲线",
        "y²/2² − x²/(−1)² = 1", "");
    row("parabola", "parabola", {}, "", "抛物线", "y² = 4x", "x: 0…4");
    // The field is the coefficient itself, so −1 gives x² = −y. This form ranges over y, and its
    // points are real only for y up to 0: at y = −3, x is ±√3.
    row("parabola second", "parabola", {{"txtP2", "-1"}, {"txtMin", "-3"}, {"txtMax", "0"}},
        "Option2", "抛物线", "x² = −y", "y: −3…0");
}

void TestGraphDescriptions::describesWhatWasDrawn()
{
    QFETCH(QString, command);
    QFETCH(Texts, texts);
    QFETCH(QString, option);
    PlotFixture f;
    QVERIFY(findPlot(command)->plot(PlotInput{texts, option}, f.context()));
    // Exactly one graph must exist before front() is used, and the stroke checks below take it to
    // be the only one.
    QCOMPARE(f.canvas.graphs().size(), std::size_t{1});
    const Graph& graph = f.canvas.graphs().front();
    QTEST(graph.description.function, "function");
    QTEST(graph.description.formula.linear(), "formula");
    // The range is optional; a missing one becomes an empty string, so that both cases compare
    // with one column.
    const std::optional<GraphRange>& range = graph.description.range;
    QTEST(range ? range->variable + QStringLiteral(": ") + range->from + QStringLiteral("…") + range->to
                : QString(),
          "range");
    // The strokes of the axes come first (six, less those wholly outside); the curve's
    // strokes follow.
    QVERIFY(graph.axesDrawn);
    // The pair is half open: first is the curve's first stroke and end lies one past its last.
    // With a single graph, end is therefore the total number of strokes.
    const auto [first, end] = f.canvas.strokesOf(0);
    QCOMPARE(first, graph.firstStroke);
    QVERIFY(first > 0 && first <= 6);
    QCOMPARE(end, f.canvas.strokes().size());
    QVERIFY(end > first);
    // The graph remembers the view it was drawn in; its left and top edges must equal those of the
    // canvas.
    QCOMPARE(graph.frame.left, f.canvas.view().left);
    QCOMPARE(graph.frame.top, f.canvas.view().top);
}

// The steps share one canvas and build on each other, so their order matters: sine, cosine laid
// over it, a circle that replaces both, then a clear.
void TestGraphDescriptions::overlayAddsClearEnds()
{
    PlotFixture f;
    QVERIFY(findPlot(u"sin")->plot(PlotInput{}, f.context()));
    // With overlay on, the next plot adds its graph to the list and draws no axes of its own.
    f.options.overlay = true;
    QVERIFY(findPlot(u"cos")->plot(PlotInput{}, f.context()));
    QCOMPARE(f.canvas.graphs().size(), std::size_t{2});
    const Graph& second = f.canvas.graphs()[1];
    QVERIFY(!second.axesDrawn);
    // The first graph's strokes end exactly where the second's begin, so each stroke of the pair's
    // curves belongs to one graph.
    QCOMPARE(f.canvas.strokesOf(0).second, second.firstStroke);
    // The overlay starts a stroke of its own even where the sine's chain ended.
    QVERIFY(second.firstStroke < f.canvas.strokes().size());
    // Both curves have to be drawn in the same frame, or they could not be read against the same
    // axes.
    QCOMPARE(second.frame.right, f.canvas.graphs()[0].frame.right);
    // With overlay off again, the circle starts the list afresh, and the count drops from two to
    // one.
    f.options.overlay = false;
    QVERIFY(findPlot(u"circle")->plot(PlotInput{}, f.context()));
    QCOMPARE(f.canvas.graphs().size(), std::size_t{1});
    f.canvas.Cls();
    QVERIFY(f.canvas.graphs().empty());
}

void TestGraphDescriptions::refusedPressRecordsNothing()
{
    PlotFixture f;
    // A start angle of 400 lies beyond the default end of 360, so the plot returns false, and the
    // canvas must not keep a description of a curve that was never drawn.
    QVERIFY(!findPlot(u"sin")->plot(PlotInput{{{QStringLiteral("txtStartAngle"), QStringLiteral("400")}}, {}},
                                    f.context()));
    QVERIFY(f.canvas.graphs().empty());
}

void TestGraphDescriptions::linearText_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<QString>("text");
    // An exponent of several terms needs parentheses in one line of text, because e^x + 1 would
    // mean (e^x) + 1. A single letter such as k goes without them.
    QTest::newRow("letters raise") << Formula(QStringLiteral("e")).raised(Formula(QStringLiteral("x + 1")))
                                   << QStringLiteral("e^(x + 1)");
    QTest::newRow("decimal exponent") << Formula(QStringLiteral("x")).raised(Formula(QStringLiteral("0.5")))
                                      << QStringLiteral("x^(0.5)");
    QTest::newRow("one letter") << Formula(QStringLiteral("x")).raised(Formula(QStringLiteral("k")))
                                << QStringLiteral("x^k");
    // The sum above the bar is put in parentheses, since x + 1/2 would halve only the 1. The
    // single number below stays bare.
    QTest::newRow("fraction of sums")
        << Formula().fraction(Formula(QStringLiteral("x + 1")), Formula(QStringLiteral("2")))
        << QStringLiteral("(x + 1)/2");
    // Whole-number powers turn into superscript digits and hold together on their own, so neither
    // side of the slash needs parentheses.
    QTest::newRow("nested") << Formula().fraction(Formula(QStringLiteral("x")).raised(Formula(QStringLiteral("2"))),
                                                  Formula(QStringLiteral("a")).raised(Formula(QStringLiteral("2"))))
                            << QStringLiteral("x²/a²");
}

void TestGraphDescriptions::linearText()
{
    QFETCH(Formula, formula);
    QTEST(formula.linear(), "text");
}

void TestGraphDescriptions::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    // The sign bit of −0.0 must not show, though the two zeros compare equal as doubles.
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("short") << 0.15 << QStringLiteral("0.15");
    // The sign is the true minus, not a hyphen, in exponents too, as the row for 1e−5 shows.
    QTest::newRow("negative") << -0.5 << QStringLiteral("−0.5");
    QTest::newRow("whole in digits") << 100000.0 << QStringLiteral("100000");
    // These two rows stand on either side of the limit: 15 digits are written out, while 1e15
    // would need 16 and switches to scientific notation.
    QTest::newRow("15 places in digits") << 123456789012345.0 << QStringLiteral("123456789012345");
    QTest::newRow("16 places") << 1e15 << QStringLiteral("1e15");
    // The limit for small values lies between 0.0001, which is written in full, and 0.00001, which
    // is not.
    QTest::newRow("fourth decimal place") << 0.0001 << QStringLiteral("0.0001");
    QTest::newRow("fifth decimal place") << 0.00001 << QStringLiteral("1e−5");
    QTest::newRow("large") << 1e30 << QStringLiteral("1e30");
    QTest::newRow("small negative") << -2.5e-7 << QStringLiteral("−2.5e−7");
    // 0.1f widened to a double is not 0.1, and the text shows the digits of the double it really
    // is.
    QTest::newRow("single rounding kept") << static_cast<double>(0.1f)
                                          << QStringLiteral("0.10000000149011612");
}

void TestGraphDescriptions::numbers()
{
    QFETCH(double, value);
    QTEST(formulaNumber(value), "text");
}

// This main creates no application object, unlike QTEST_MAIN, so a test added here must not need
// an event loop or widgets.
QTEST_APPLESS_MAIN(TestGraphDescriptions)
#include "tst_graph_descriptions.moc"
