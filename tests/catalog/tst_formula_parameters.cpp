/*
 * Formulas with letters are pressed next to the same formulas with numbers put in by hand, and the
 * two must agree in picture and key points, while the caption is compared with a text written out
 * in the row. Refusals are checked by the single message a press shows or, for a key the dialog
 * lacks, by asking for the press's problem without drawing. The last test draws nothing: it asks
 * which letters a press has as parameters and whether its keys are accepted.
 */
#include "catalog/plot_catalog.h"
#include "core/math/key_points.h"
#include "core/media/sheet.h"
#include "support/plot_fixture.h"

#include <QtTest>

using namespace quillon;
using quillon::test::PlotFixture;

namespace {

using Texts = std::map<QString, QString>;

struct Pressed {
    bool drawn = false;
    QImage image;
    QString caption;
    // The key points of the graph in their exact written form, in the order they are returned.
    QStringList points;
    QStringList messages;
};

// Always presses frmFunc. An empty option gives the y = f(x) form; Option2 is x = f(y), Option3
// parametric and Option4 polar, as the captions in the table show.
Pressed pressed(const Texts& texts, const QString& option = {})
{
    PlotFixture fixture;
    Pressed result;
    result.drawn = runPress({QStringLiteral("frmFunc"), texts, option, {}}, fixture.context());
    result.image = fixture.canvas.Image();
    result.messages = fixture.messages.shown;
    // Both back() and the key points of graph 0 need a recorded graph, which a refused press may
    // not leave.
    if (!fixture.canvas.graphs().empty()) {
        result.caption = captionsOf(fixture.canvas).back().linear();
        for (const KeyPoint& point : keyPointsOf(fixture.canvas, 0))
            result.points << point.exact;
    }
    return result;
}

} // namespace

// The letters a b c d h k m n p q of a typed formula are parameters, 1 unless a press
// gives them under "param.<letter>"; any other unknown name is refused as before.
class TestFormulaParameters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parametersDrawAsTheirNumbers_data();
    void parametersDrawAsTheirNumbers();
    void refusals_data();
    void refusals();
    void parametersOfAPress();
};

void TestFormulaParameters::parametersDrawAsTheirNumbers_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<Texts>("withParameters");
    QTest::addColumn<Texts>("numbers");
    QTest::addColumn<QString>("caption"); // of the press with parameters
    // Takes the map by value and adds the formula to it, so a row writes only its parameters. The
    // text is decoded as UTF-8 because formulas hold π, θ and √.
    const auto f = [](const char* formula, Texts texts = {}) {
        texts["txtExpr"] = QString::fromUtf8(formula);
        return texts;
    };
    // With nothing given, each letter counts as 1 in the drawing, so a sin(bx + c) + k draws as
    // sin(x + 1) + 1, but the caption keeps the letters.
    QTest::newRow("every parameter 1") << "" << f("a sin(bx + c) + k") << f("sin(x + 1) + 1")
                                       << "y = a sin(bx + c) + k，−1 ≤ x ≤ 3";
    // A given value enters the caption as it was written, π/3 and not a decimal, and "+ k" with −1
    // becomes "− 1" instead of "+ −1".
    QTest::newRow("all given, a formula of numbers kept")
        << "" << f("a sin(bx + c) + k", {{"param.a", "2"}, {"param.b", "3"}, {"param.c", "π/3"}, {"param.k", "−1"}})
        << f("2sin(3x + π/3) − 1") << "y = 2sin(3x + π/3) − 1，−1 ≤ x ≤ 3";
    // Only a is replaced in the caption; b, c and k remain letters there and still draw as 1.
    QTest::newRow("some given") << "" << f("a sin(bx + c) + k", {{"param.a", "2"}}) << f("2sin(x + 1) + 1")
                                << "y = 2sin(bx + c) + k，−1 ≤ x ≤ 3";
    // A coefficient of −1 leaves just its sign, so k x^2 is written −x², and "+ bx" with −2 turns
    // into "− 2x".
    QTest::newRow("negative values after signs and at the start")
        << "" << f("k x^2 + bx + c", {{"param.k", "-1"}, {"param.b", "-2"}, {"param.c", "-3"}})
        << f("-x^2 - 2x - 3") << "y = −x² − 2x − 3，−1 ≤ x ≤ 3";
    QTest::newRow("a negative power in parentheses") << "" << f("x^n", {{"param.n", "-1"}}) << f("x^(-1)")
                                                     << "y = x⁻¹，−1 ≤ x ≤ 3";
    // 2m with m = 3 means 2·3 = 6. Written without parentheses it would read as 23x.
    QTest::newRow("a number after a number kept apart") << "" << f("2m x", {{"param.m", "3"}}) << f("6x")
                                                        << "y = 2(3)x，−1 ≤ x ≤ 3";
    // The fraction is put in parentheses before y², and q, which is not given, adds 1 to the
    // drawing: 0.5y² + 1.
    QTest::newRow("x = f(y)") << "Option2" << f("p y^2 + q", {{"param.p", "1/2"}}) << f("0.5y^2 + 1")
                              << "x = (1/2)y² + q，−2 ≤ y ≤ 2";
    // The semicolon parts the x formula from the y formula. b is left at 1, so b sin t draws as
    // sin t.
    QTest::newRow("parametric") << "Option3" << f("a cos t; b sin t", {{"param.a", "2"}})
                                << f("2cos t; sin t") << "x = 2cos t，y = b sin t，0 ≤ t ≤ 2π";
    QTest::newRow("polar") << "Option4" << f("a(1 + cos θ)", {{"param.a", "√2"}}) << f("√2(1 + cos θ)")
                           << "r = √2(1 + cos θ)，0 ≤ θ ≤ 2π";
}

void TestFormulaParameters::parametersDrawAsTheirNumbers()
{
    QFETCH(QString, option);
    QFETCH(Texts, withParameters);
    QFETCH(Texts, numbers);
    QFETCH(QString, caption);
    const Pressed given = pressed(withParameters, option);
    const Pressed typed = pressed(numbers, option);
    QVERIFY2(given.drawn, qPrintable(given.messages.join(QLatin1Char('\n'))));
    QVERIFY2(typed.drawn, qPrintable(typed.messages.join(QLatin1Char('\n'))));
    QVERIFY(given.image == typed.image);
    // Exact texts are compared, so a parameter must not reduce a key point to a rounded form that
    // the plain number would not have.
    QCOMPARE(given.points, typed.points);
    // Checked against the row, not the other press, because letters without a value stay in this
    // caption and are numbers in the other.
    QCOMPARE(given.caption, caption);
}

void TestFormulaParameters::refusals_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("message");
    QTest::newRow("a letter that is no parameter")
        << Texts{{"txtExpr", "z sin x"}} << "表达式第 1 个字符处有未知的名称“z”。";
    // The name is refused as a whole, even though it begins with the parameter letter c. Positions
    // in the message count from 1.
    QTest::newRow("a misspelt function is not split into parameters")
        << Texts{{"txtExpr", "ctgx"}} << "表达式第 1 个字符处有未知的名称“ctgx”。你是不是想输入 cot(x)?";
    // The empty message marks the row that the test sends to pressProblem instead of drawing.
    QTest::newRow("e is no parameter") << Texts{{"txtExpr", "x^e"}, {"param.e", "2"}} << "";
    QTest::newRow("a value in letters")
        << Texts{{"txtExpr", "a x"}, {"param.a", "abc"}} << "参数 a 的值“abc”无法识别！请检查。";
    // 1e999 is beyond the largest double, about 1.8e308, and is refused with the same message as
    // letters instead of becoming infinity.
    QTest::newRow("a value beyond a double")
        << Texts{{"txtExpr", "a x"}, {"param.a", "1e999"}} << "参数 a 的值“1e999”无法识别！请检查。";
}

void TestFormulaParameters::refusals()
{
    QFETCH(Texts, texts);
    QFETCH(QString, message);
    if (message.isEmpty()) { // a key no dialog has: the press cannot be recorded
        QCOMPARE(pressProblem({QStringLiteral("frmFunc"), texts, {}, {}}), QStringLiteral("自定义函数没有文本框“param.e”。"));
        return;
    }
    const Pressed p = pressed(texts);
    QVERIFY(!p.drawn);
    // Comparing the whole list also proves that no second message was shown.
    QCOMPARE(p.messages, QStringList{message});
}

void TestFormulaParameters::parametersOfAPress()
{
    const auto press = [](const char* plot, Texts texts, const QString& option = {}) {
        return Press{QString::fromLatin1(plot), std::move(texts), option, {}};
    };
    // The letters come back sorted and once each: the formula has k, a, b, c, k and the answer is
    // a, b, c, k.
    QCOMPARE(parametersOf(press("frmFunc", {{"txtExpr", "k + a sin(bx + c) + k"}})),
             (QStringList{"a", "b", "c", "k"}));
    // t is the variable of the parametric form and x and y name its two halves, which leaves h as
    // the only parameter.
    QCOMPARE(parametersOf(press("frmFunc", {{"txtExpr", "x = h cos t; y = sin t"}}, "Option3")), QStringList{"h"});
    QCOMPARE(parametersOf(press("frmFunc", {})), QStringList()); // the dialog's x^2-2x+1
    QCOMPARE(parametersOf(press("frmSin", {})), QStringList());
    // An empty string means no problem. The key param.a is accepted here, where the formula uses
    // a, but the sine press below has no such field.
    QCOMPARE(pressProblem(press("frmFunc", {{"txtExpr", "a x"}, {"param.a", "2"}})), QString());
    QCOMPARE(pressProblem(press("frmSin", {{"param.a", "2"}})), QStringLiteral("正弦函数没有文本框“param.a”。"));
}

QTEST_MAIN(TestFormulaParameters)
#include "tst_formula_parameters.moc"
