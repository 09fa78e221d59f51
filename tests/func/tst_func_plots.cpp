/*
 * Draws typed formulas on a fixture that records the lines put on the canvas, then checks those
 * lines against the curve computed separately in C++. The helper traced turns the axes off, so the
 * recorded lines are the curve's alone, and returns them in drawing order. An empty result means
 * either a refused formula or a curve defined nowhere, and the fixture's message list tells the
 * two apart. Other tests read the frame, the messages and the captions from the fixture once
 * plotFunction has returned.
 */
#include "func/curve_sampler.h"
#include "func/func_plots.h"
#include "support/plot_fixture.h"

#include <QtTest>

#include <cmath>
#include <functional>

using namespace quillon;
using quillon::test::CanvasOp;
using quillon::test::PlotFixture;

Q_DECLARE_METATYPE(quillon::FuncForm)

namespace {

// Left out, yMin and yMax stay empty, which asks for a vertical range fitted to the curve.
FuncFields fieldsOf(const QString& formula, const QString& from, const QString& to,
                    FuncForm form = FuncForm::Graph, const QString& yMin = {}, const QString& yMax = {})
{
    return {formula, from, to, yMin, yMax, form};
}

// The trace alone: the fixture draws without axes.
std::vector<CanvasOp> traced(PlotFixture& f, const FuncFields& fields)
{
    f.options.noAxes = true;
    if (!plotFunction(fields, f.context()))
        return {};
    return f.recorder.lines();
}

// How far a point lies off the curve, in world units, as each row's formula says
// independently of the program's parser.
using Residual = std::function<double(double x, double y)>;

struct CurveCase {
    const char* name;
    FuncFields fields;
    Residual residual;
};

const std::vector<CurveCase>& curveCases()
{
    // Built once, on the first call. Each residual is 0 on the curve and uses x and y alone,
    // without the parameter. The rose's holds for negative r too: θ = π/3 gives r = −2 and the
    // point (−1, −√3), whose own angle −2π/3 gives 2cos(−2π) = 2, its distance from the origin.
    static const std::vector<CurveCase> cases = {
        {"y = x^2 - 2x + 1", fieldsOf("x^2-2x+1", "-1", "3"),
         [](double x, double y) { return y - (x - 1) * (x - 1); }},
        {"y = 3sin(2x)", fieldsOf("3sin(2x)", "0", "2\u03c0"),
         [](double x, double y) { return y - 3 * std::sin(2 * x); }},
        {"y = |x - 1|", fieldsOf("|x\u22121|", "-2", "3"),
         [](double x, double y) { return y - std::fabs(x - 1); }},
        {"x = y^2 - 1", fieldsOf("y^2-1", "-2", "2", FuncForm::Inverse),
         [](double x, double y) { return x - (y * y - 1); }},
        {"x = sin(y)", fieldsOf("sin(y)", "-\u03c0", "\u03c0", FuncForm::Inverse),
         [](double x, double y) { return x - std::sin(y); }},
        {"a circle not at the origin", fieldsOf("x = 1 + 2cos(t); y = -1 + 2sin(t)", "0", "2\u03c0", FuncForm::Parametric),
         [](double x, double y) { return (x - 1) * (x - 1) + (y + 1) * (y + 1) - 4; }},
        {"ellipse", fieldsOf("2cos(t); sin(t)", "0", "2\u03c0", FuncForm::Parametric),
         [](double x, double y) { return x * x / 4 + y * y - 1; }},
        {"circle r = 2", fieldsOf("2", "0", "2\u03c0", FuncForm::Polar),
         [](double x, double y) { return std::hypot(x, y) - 2; }},
        {"cos²x + sin²x, level but for rounding", fieldsOf("cos\u00b2x+sin\u00b2x", "-2", "2"),
         [](double, double y) { return y - 1; }},
        {"f(x) = x² typed whole", fieldsOf("f(x)=x\u00b2", "-1", "3"),
         [](double x, double y) { return y - x * x; }},
        {"ｙ＝x, full width", fieldsOf("\uff59\uff1dx", "-1", "3"), [](double x, double y) { return y - x; }},
        {"y = x^(1/3), a real root", fieldsOf("x^(1/3)", "-8", "8"),
         [](double x, double y) { return y - std::cbrt(x); }},
        {"x = 2cos t; y = sin t", fieldsOf("x=2cost; y=sin t", "0", "2\u03c0", FuncForm::Parametric),
         [](double x, double y) { return x * x / 4 + y * y - 1; }},
        {"rose r = 2cos 3θ", fieldsOf("r=2cos3\u03b8", "0", "2\u03c0", FuncForm::Polar),
         [](double x, double y) { return std::hypot(x, y) - 2 * std::cos(3 * std::atan2(y, x)); }},
        {"cardioid", fieldsOf("1+cos(\u03b8)", "0", "2\u03c0", FuncForm::Polar),
         [](double x, double y) {
             // Multiplying r = 1 + x/r by r avoids a division by 0 at the origin, which the
             // cardioid reaches at θ = π. At θ = 0, r = x = 2 and 4 − 2 − 2 = 0.
             const double r = std::hypot(x, y);
             return r * r - r - x; // r = 1 + x/r
         }},
    };
    return cases;
}

} // namespace

class TestFuncPlots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void curvesFollowTheFormula_data();
    void curvesFollowTheFormula();
    void graphIsStraightToAFractionOfAPixel();
    void noLineCrossesAPoleOrAJump_data();
    void noLineCrossesAPoleOrAJump();
    void undefinedRegionsAreGaps_data();
    void undefinedRegionsAreGaps();
    void frameIsGivenOrFittedPastPoles();
    void wildFormulasTakeBoundedWork_data();
    void wildFormulasTakeBoundedWork();
    void refusesWithTheDialogsMessage_data();
    void refusesWithTheDialogsMessage();
    void describesTheCurveAsTyped();
    void captionsPrintTheTextbookForm_data();
    void captionsPrintTheTextbookForm();
};

void TestFuncPlots::curvesFollowTheFormula_data()
{
    // An index into curveCases, so the residual functions needn't be of a type that a QVariant can
    // hold.
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < curveCases().size(); ++i)
        QTest::newRow(curveCases()[i].name) << int(i);
}

void TestFuncPlots::curvesFollowTheFormula()
{
    QFETCH(int, row);
    const CurveCase& c = curveCases()[std::size_t(row)];
    PlotFixture f;
    const std::vector<CanvasOp> lines = traced(f, c.fields);
    // The loop below would pass on an empty list, so this count is what proves that a curve was
    // drawn.
    QVERIFY(lines.size() > 50);
    QVERIFY(f.messages.shown.isEmpty());
    // A residual isn't a distance: a circle's is in squared units and grows with the coordinates.
    // So the tolerance takes the square of the longer frame side, plus a small constant: for size
    // 4 it is 16e-5 + 1e-5 = 1.7e-4.
    const double size = std::max(f.state.FrameRight - f.state.FrameLeft, f.state.FrameTop - f.state.FrameBottom);
    for (const CanvasOp& line : lines) {
        for (const auto& [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}})
            QVERIFY2(std::fabs(c.residual(x, y)) < 1e-5 * size * size + 1e-5,
                     qPrintable(QStringLiteral("(%1, %2) is off the curve").arg(x).arg(y)));
    }
    // A closed curve closes: its chain ends where it began.
    if (c.fields.form == FuncForm::Parametric || c.fields.form == FuncForm::Polar) {
        QVERIFY(std::hypot(lines.front().x1 - lines.back().x2, lines.front().y1 - lines.back().y2) < 1e-5);
        // The frame spans as many units across as up for these two forms, whatever the curve's own
        // proportions: the ellipse is 4 by 2.
        QCOMPARE(f.state.FrameRight - f.state.FrameLeft, f.state.FrameTop - f.state.FrameBottom);
    }
}

void TestFuncPlots::graphIsStraightToAFractionOfAPixel()
{
    // Between two points drawn, the curve departs from the line by less than a pixel.
    PlotFixture f;
    const std::vector<CanvasOp> lines = traced(f, fieldsOf("sin(5x) + x", "-3", "3"));
    const double pixelsPerUnit = f.canvas.Image().height() / (f.state.FrameTop - f.state.FrameBottom);
    double worst = 0;
    for (const CanvasOp& line : lines) {
        // The ends of a line lie on the curve, so the gap is looked for between them, at the
        // quarter points.
        for (double t : {0.25, 0.5, 0.75}) {
            const double x = line.x1 + t * (line.x2 - line.x1);
            const double y = line.y1 + t * (line.y2 - line.y1);
            // The gap in y is never less than the shortest distance to the curve, so the limit of
            // half a pixel holds for that distance too.
            worst = std::max(worst, std::fabs(y - (std::sin(5 * x) + x)) * pixelsPerUnit);
        }
    }
    QVERIFY2(worst < 0.5, qPrintable(QString::number(worst)));
    // The trace begins and ends at the very limits typed, not at a sample short of them.
    QCOMPARE(double(lines.front().x1), -3.0);
    QCOMPARE(double(lines.back().x2), 3.0);
}

void TestFuncPlots::noLineCrossesAPoleOrAJump_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QList<double>>("breaks");
    QTest::addColumn<bool>("poles"); // else jumps
    QTest::newRow("1/x") << "1/x" << "-1" << "1" << QList<double>{0} << true;
    // The next poles, ±3π/2 ≈ ±4.71, lie outside the range.
    QTest::newRow("tan x") << "tan(x)" << "-3" << "3" << QList<double>{-M_PI / 2, M_PI / 2} << true;
    QTest::newRow("floor x") << "floor(x)" << "-1.5" << "2.5" << QList<double>{-1, 0, 1, 2} << false;
    QTest::newRow("a step by if") << "if(x<1, 0, 2)" << "0" << "2" << QList<double>{1} << false;
}

void TestFuncPlots::noLineCrossesAPoleOrAJump()
{
    QFETCH(QString, formula);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QList<double>, breaks);
    QFETCH(bool, poles);
    PlotFixture f;
    const std::vector<CanvasOp> lines = traced(f, fieldsOf(formula, from, to));
    QVERIFY(!lines.empty());
    for (double at : breaks) {
        bool left = false, right = false;
        for (const CanvasOp& line : lines) {
            // A line may run either way, so its ends are sorted. The strict test lets it end on
            // the break itself.
            const double low = std::min(line.x1, line.x2), high = std::max(line.x1, line.x2);
            QVERIFY2(!(low < at && at < high),
                     qPrintable(QStringLiteral("a line from x = %1 to %2 crosses %3").arg(low).arg(high).arg(at)));
            // Up to the break from each side: off the canvas at a pole, to 1e-6 at a jump.
            for (const auto& [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
                // At a pole the curve has to leave the frame close by: 1/x passes a frame edge at
                // 5 once x is below 0.2. At a jump there is no such climb, so the ends must come
                // within 1e-6. A point exactly on the break counts for the right side.
                const bool close = poles ? std::fabs(x - at) < 0.2 && (y > f.state.FrameTop || y < f.state.FrameBottom)
                                         : std::fabs(x - at) < 1e-6;
                (x < at ? left : right) |= close;
            }
        }
        QVERIFY2(left && right, qPrintable(QStringLiteral("the curve stops short of %1").arg(at)));
    }
}

void TestFuncPlots::undefinedRegionsAreGaps_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("low"); // where the curve is defined
    QTest::addColumn<double>("high");
    QTest::newRow("sqrt x") << "sqrt(x)" << 0.0 << 2.0;
    QTest::newRow("a half circle") << "\u221a(1-x\u00b2)" << -1.0 << 1.0;
    QTest::newRow("acos x") << "acos(x)" << -1.0 << 1.0;
    // The full-width brackets hold a condition on x; where it fails, the curve has a gap.
    QTest::newRow("a domain, nothing drawn outside") << "x\u00b2\uff08x\u22650\uff09" << 0.0 << 2.0;
    QTest::newRow("a domain between bounds") << "x^2, -1<=x<=1" << -1.0 << 1.0;
    QTest::newRow("x^(1/3) on both halves") << "x^(1/3)" << -2.0 << 2.0;
    // Neither piece covers 1 < x ≤ 2, so the curve ends at 1 although the range goes on.
    QTest::newRow("pieces over part of the range") << "{x, x<0; 1, x<=1}" << -2.0 << 1.0;
}

void TestFuncPlots::undefinedRegionsAreGaps()
{
    QFETCH(QString, formula);
    QFETCH(double, low);
    QFETCH(double, high);
    PlotFixture f;
    const std::vector<CanvasOp> lines = traced(f, fieldsOf(formula, "-2", "2"));
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(!lines.empty());
    double first = HUGE_VAL, last = -HUGE_VAL;
    for (const CanvasOp& line : lines) {
        first = std::min<double>({first, line.x1, line.x2});
        last = std::max<double>({last, line.x1, line.x2});
    }
    // Nothing may lie outside the domain, but the curve may stop up to 1e-4 short of its edge: for
    // sqrt(x) the first x has to be at least 0 and below 0.0001.
    QVERIFY(first >= low && first - low < 1e-4);
    QVERIFY(last <= high && high - last < 1e-4);

    // Defined nowhere: the press draws an empty frame, with no message.
    PlotFixture nowhere;
    QVERIFY(traced(nowhere, fieldsOf("sqrt(-1-x^2)", "-2", "2")).empty());
    // A refused formula gives an empty trace too; the lack of a message shows that this one was
    // accepted.
    QVERIFY(nowhere.messages.shown.isEmpty());
}

void TestFuncPlots::frameIsGivenOrFittedPastPoles()
{
    PlotFixture pole;
    traced(pole, fieldsOf("1/x", "-1", "1"));
    // The ends give ±1 and the pole has no bound, so the fit has to cut the branches somewhere
    // between 5 and 100 on each side.
    QVERIFY(pole.state.FrameTop > 5 && pole.state.FrameTop < 100);
    QVERIFY(pole.state.FrameBottom < -5 && pole.state.FrameBottom > -100);

    // A curve that grows steeply without a pole keeps all of it.
    PlotFixture growth;
    traced(growth, fieldsOf("e^x", "-1", "10"));
    // e^10 ≈ 22026, against e^-1 ≈ 0.37 at the left end: a fit that cut steep growth as it cuts a
    // pole would fail here.
    QVERIFY(growth.state.FrameTop >= std::exp(10.0));

    PlotFixture given;
    traced(given, fieldsOf("1/x", "-1", "1", FuncForm::Graph, "-2", "5"));
    QCOMPARE(given.state.FrameBottom, -2.0);
    QCOMPARE(given.state.FrameTop, 5.0);
    QVERIFY(given.state.FrameLeft < -1 && given.state.FrameRight > 1);
}

void TestFuncPlots::wildFormulasTakeBoundedWork_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("sin(1/x)") << "sin(1/x)";
    QTest::newRow("x^1000") << "x^1000";
    // At x = 3 this is beyond doubles: e^3 ≈ 20.1, e^20.1 ≈ 5.3e8, and the next power overflows to
    // infinity.
    QTest::newRow("nested exp") << "exp(exp(exp(x)))";
    QTest::newRow("sqrt(sin(1/x))") << "sqrt(sin(1/x))";
    // This row and the next go right up to MaxNesting, so they have to be accepted; the refusal
    // beyond the limit is tested further down.
    QTest::newRow("sin( nested as deep as allowed")
        << QStringLiteral("sin(").repeated(MaxNesting) + "x" + QString(MaxNesting, QLatin1Char(')'));
    QTest::newRow("a tower of powers as high as allowed") << "x" + QStringLiteral("^x").repeated(MaxNesting);
}

void TestFuncPlots::wildFormulasTakeBoundedWork()
{
    QFETCH(QString, formula);
    PlotFixture f;
    const std::vector<CanvasOp> lines = traced(f, fieldsOf(formula, "-1", "3"));
    QVERIFY(f.messages.shown.isEmpty());
    // This limits the number of lines however fast the curve swings; their shape isn't checked
    // here.
    QVERIFY(lines.size() <= MaxCurveSamples);
}

void TestFuncPlots::refusesWithTheDialogsMessage_data()
{
    QTest::addColumn<FuncFields>("fields");
    QTest::addColumn<QString>("message");
    QTest::newRow("unclosed") << fieldsOf("2sin(x+1", "-1", "3") << "表达式第 5 个字符处缺少右括号。";
    QTest::newRow("empty") << fieldsOf(" ", "-1", "3") << "表达式为空！请检查。";
    // Spaces count as characters: in y = 2z the z is the sixth.
    QTest::newRow("unknown name") << fieldsOf("y = 2z", "-1", "3") << "表达式第 6 个字符处有未知的名称“z”。";
    QTest::newRow("range") << fieldsOf("x", "(1", "3") << "自变量的最小值第 1 个字符处缺少右括号。";
    QTest::newRow("range the wrong way") << fieldsOf("x", "3", "1") << "自变量的最小值不小于最大值！请检查";
    QTest::newRow("axis the wrong way") << fieldsOf("x", "-1", "1", FuncForm::Graph, "2", "1")
                                        << "纵轴的最小值不小于最大值！请检查";
    QTest::newRow("one parametric formula") << fieldsOf("cos(t)", "0", "1", FuncForm::Parametric)
                                            << "参数方程要用“;”隔开 x 和 y 的两个表达式。";
    // The count runs on through both formulas: the first one, the semicolon and the space take
    // eight characters, so the parenthesis after sin is the twelfth.
    QTest::newRow("the second formula's place") << fieldsOf("cos(t); sin(t", "0", "1", FuncForm::Parametric)
                                                << "表达式第 12 个字符处缺少右括号。";
    QTest::newRow("x in a polar formula") << fieldsOf("1+x", "0", "1", FuncForm::Polar)
                                          << "表达式第 3 个字符处有未知的名称“x”。";
    QTest::newRow("an equation in x and y") << fieldsOf("x\u00b2+y\u00b2=4", "-2", "2")
                                            << "表达式是关于 x、y 的方程，自定义函数画不了方程：请写成 y 等于 x 的式子。";
    // An equation that belongs to another form is refused with the name of the form to choose, not
    // with a fault at some character.
    QTest::newRow("a parametric equation") << fieldsOf("x=2cost", "0", "1")
                                           << "表达式是参数方程：请选“参数方程”。";
    QTest::newRow("a polar equation") << fieldsOf("r=2cos3\u03b8", "0", "1") << "表达式是极坐标方程：请选“极坐标”。";
    QTest::newRow("y = f(x) in the polar form") << fieldsOf("y = x^2", "0", "1", FuncForm::Polar)
                                                << "表达式是 y 等于 x 的函数：请选“y=f(x)”。";
    QTest::newRow("x = 2 is x = f(y)") << fieldsOf("x = 2", "0", "1") << "表达式是 x 等于 y 的函数：请选“x=f(y)”。";
    QTest::newRow("an equation in x alone") << fieldsOf("x^2 = 2x", "0", "1")
                                            << "表达式第 5 个字符处有等号：自定义函数画不了方程，请只写函数的式子。";
    QTest::newRow("a misspelt function") << fieldsOf("2senx", "0", "1")
                                         << "表达式第 2 个字符处有未知的名称“senx”。你是不是想输入 sin(x)?";
    // The suggestion is written in the chosen form's own variable: y here, x for the misspelt sine
    // above.
    QTest::newRow("another country's name") << fieldsOf("tg(y)", "0", "1", FuncForm::Inverse)
                                            << "表达式第 1 个字符处有未知的名称“tg”。你是不是想输入 tan(y)?";
    // 1e39 fits a double but not a single, whose largest value is about 3.4e38.
    QTest::newRow("a range beyond single") << fieldsOf("x", "-1", "1e39") << "数值超出范围！请检查。";
    // The 201st parenthesis is the first beyond the limit of 200, so the fault is placed there and
    // not at the end of the 4990.
    QTest::newRow("nested too deep") << fieldsOf(QString(4990, QLatin1Char('(')) + "x" + QString(4990, QLatin1Char(')')), "-1", "3")
                                     << "表达式第 201 个字符处嵌套过深（最多 200 层）。";
}

void TestFuncPlots::refusesWithTheDialogsMessage()
{
    QFETCH(FuncFields, fields);
    QFETCH(QString, message);
    PlotFixture f;
    QVERIFY(!plotFunction(fields, f.context()));
    QCOMPARE(f.messages.shown, QStringList{message});
    // The axes aren't turned off in this test, so an empty record means that a refusal comes
    // before any drawing, not just before the curve.
    QVERIFY(f.recorder.ops().empty());
}

void TestFuncPlots::describesTheCurveAsTyped()
{
    PlotFixture f;
    QVERIFY(plotFunction(fieldsOf("y = x^2-2x+1", "-1", "3"), f.context()));
    // With overlay on, the second curve is added to the first, so the typed parabola is found at
    // the front of the list and the polar curve at the back.
    f.options.overlay = true;
    QVERIFY(plotFunction(fieldsOf("1+cos(\u03b8)", "0", "2\u03c0", FuncForm::Polar), f.context()));
    const GraphDescription& graph = f.canvas.graphs().front().description;
    QCOMPARE(graph.function, QStringLiteral("自定义函数"));
    // The formula is typeset, not echoed: ^2 becomes a superscript, and the hyphen becomes a minus
    // sign with spaces round it.
    QCOMPARE(graph.formula.linear(), QStringLiteral("y = x\u00b2 \u2212 2x + 1"));
    QCOMPARE(graph.range->variable, QStringLiteral("x"));
    QCOMPARE(graph.range->from, QStringLiteral("\u22121"));
    const GraphDescription& polar = f.canvas.graphs().back().description;
    QCOMPARE(polar.formula.linear(), QStringLiteral("r = 1 + cos(\u03b8)"));
    QCOMPARE(polar.range->to, QStringLiteral("2\u03c0"));
}

void TestFuncPlots::captionsPrintTheTextbookForm_data()
{
    QTest::addColumn<FuncFields>("fields");
    QTest::addColumn<QString>("caption");
    QTest::newRow("f(x) = with a domain") << fieldsOf("f(x)=x\u00b2\uff08x\u22650\uff09", "-1", "3")
                                          << "y = x\u00b2 (x \u2265 0)";
    QTest::newRow("pieces") << fieldsOf("{x\u00b2, x<0; 2x, x\u22650}", "-1", "3")
                            << "y = {x\u00b2, x < 0; 2x, x \u2265 0}";
    // Typed log2x is read as the logarithm of x to base 2, and the caption lowers the 2 to show
    // it.
    QTest::newRow("a cube root, log₂") << fieldsOf("\u221bx + log2x", "1", "3") << "y = \u221bx + log\u2082x";
    // The semicolon between the two formulas is printed as a full-width comma, and cost is split
    // into cos t.
    QTest::newRow("parametric, left sides typed") << fieldsOf("x=2cost; y=sin t", "0", "1", FuncForm::Parametric)
                                                  << "x = 2cos t\uff0cy = sin t";
    // A typed ρ is accepted as the left side of a polar formula and printed as r.
    QTest::newRow("polar, ρ =") << fieldsOf("\u03c1=2cos3\u03b8", "0", "1", FuncForm::Polar) << "r = 2cos 3\u03b8";
}

void TestFuncPlots::captionsPrintTheTextbookForm()
{
    QFETCH(FuncFields, fields);
    QFETCH(QString, caption);
    PlotFixture f;
    QVERIFY(plotFunction(fields, f.context()));
    QCOMPARE(f.canvas.graphs().front().description.formula.linear(), caption);
}

QTEST_APPLESS_MAIN(TestFuncPlots)
#include "tst_func_plots.moc"
