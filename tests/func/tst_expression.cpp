/*
 * Checks how formulas typed as text are read, valued, refused and set back into text. Each case
 * compiles a string into a variant that holds either an expression or an error, and the test then
 * looks at the side it expects. Values are compared with the same mathematics written in C++,
 * errors by kind, place and detail, and typesetting by its one-line form. Places count characters
 * from 1, and 0 stands for the text as a whole.
 */
#include "func/expression.h"

#include <QtTest>

#include <cmath>

using namespace quillon;
using Kind = ExpressionError::Kind;

// The error kind is a column of the refusal table, so QVariant has to know the type.
Q_DECLARE_METATYPE(quillon::ExpressionError::Kind)

namespace {

// The one variable name the formulas below may use unless a test passes its own list. Any other
// letter is an unknown name.
const QStringList X = {QStringLiteral("x")};

// The variant is returned by value. Callers keep it in a local, because the references they take
// with std::get live only as long as it does.
std::variant<Expression, ExpressionError> compiled(const QString& text)
{
    return Expression::compile(text, X);
}

} // namespace

class TestExpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTextbookForms_data();
    void readsTextbookForms();
    void undefinedValuesAreNotFinite_data();
    void undefinedValuesAreNotFinite();
    void refusesWithThePlace_data();
    void refusesWithThePlace();
    void manyValuesAtOnceMatchTheFormula();
    void errorsAfterAnOffsetCountFromTheWholeText();
    void constantsReadWithoutAVariable();
    void typesetsAsATextbook_data();
    void typesetsAsATextbook();
};

// Where a formula has no variable, the x column is only a placeholder.
void TestExpression::readsTextbookForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    const double e = std::exp(1.0);
    QTest::newRow("2x") << "2x" << 3.0 << 6.0;
    QTest::newRow("3sin(x)") << "3sin(x)" << 1.0 << 3 * std::sin(1.0);
    QTest::newRow("2(x+1)") << "2(x+1)" << 2.0 << 6.0;
    QTest::newRow("x(x-1), minus sign") << "x(x\u22121)" << 3.0 << 6.0;
    QTest::newRow("(x+1)(x-1)") << "(x+1)(x-1)" << 3.0 << 8.0;
    QTest::newRow("-x^2 is -(x^2)") << "-x^2" << 3.0 << -9.0;
    QTest::newRow("2^-x") << "2^-x" << 1.0 << 0.5;
    // Grouped from the right this is 2^9 = 512; from the left it would be 8^2 = 64.
    QTest::newRow("^ binds right") << "2^3^2" << 0.0 << 512.0;
    QTest::newRow("x^2/2 + 1") << "x^2/2+1" << 4.0 << 9.0;
    QTest::newRow("superscripts") << "x\u00b2\u22122x+1" << 3.0 << 4.0;
    QTest::newRow("superscript minus") << "x\u207b\u00b9" << 4.0 << 0.25;
    QTest::newRow("full width") << "\uff12\uff58\uff0b\uff11\uff0e\uff15" << 1.0 << 3.5;
    QTest::newRow("pi and π") << "2pi + \u03c0" << 0.0 << 3 * M_PI;
    QTest::newRow("2πx") << "2\u03c0x" << 0.5 << M_PI;
    QTest::newRow("e^x") << "e^x" << 1.0 << e;
    // No digits follow the e, so it can't begin an exponent and is Euler's number, giving about
    // 5.44.
    QTest::newRow("2e") << "2e" << 0.0 << 2 * e;
    // Digits do follow the e here, so 1.5e2 is the number 150, and times x = 2 that makes 300.
    // Read as Euler's number, the same text would give about 16.3.
    QTest::newRow("1.5e2x: an exponent, then x") << "1.5e2x" << 2.0 << 300.0;
    QTest::newRow("as the dialogs read numbers") << ".5x + 5." << 2.0 << 6.0;
    QTest::newRow("|x-1|") << "|x\u22121|" << -2.0 << 3.0;
    QTest::newRow("nested bars") << "||x|-3|" << 1.0 << 2.0;
    QTest::newRow("2|x|") << "2|x|" << -1.5 << 3.0;
    QTest::newRow("√x") << "\u221ax" << 4.0 << 2.0;
    QTest::newRow("√(x+5)") << "\u221a(x+5)" << 4.0 << 3.0;
    QTest::newRow("log is to base 10") << "log(x)" << 100.0 << 2.0;
    // The base comes first: log(2, 8) is 3, while the other order would give a third.
    QTest::newRow("log(b, x)") << "log(2, x)" << 8.0 << 3.0;
    QTest::newRow("lg") << "lg(x)" << 1000.0 << 3.0;
    QTest::newRow("ln") << "ln(x)" << e << 1.0;
    QTest::newRow("cot") << "cot(x)" << 1.0 << 1 / std::tan(1.0);
    // A negative argument has a real cube root, which raising to the power 1/3 with std::pow would
    // turn into NaN.
    QTest::newRow("cbrt") << "cbrt(x)" << -8.0 << -2.0;
    QTest::newRow("arcsin") << "arcsin(x)" << 1.0 << M_PI / 2;
    QTest::newRow("sign") << "sign(x)" << -3.0 << -1.0;
    QTest::newRow("floor, ceil") << "floor(x) + ceil(x)" << 2.5 << 5.0;
    QTest::newRow("min of three") << "min(3, x, 5)" << 1.0 << 1.0;
    QTest::newRow("max") << "max(x, 2)" << 1.0 << 2.0;
    QTest::newRow("if") << "if(x<0, -x, x)" << -2.0 << 2.0;
    QTest::newRow("if with ≥") << "if(x\u22651, 1, 0)" << 1.0 << 1.0;
    QTest::newRow("= compares") << "if(x=1, 5, 0)" << 1.0 << 5.0;
    QTest::newRow("× and ÷") << "x\u00d73\u00f72" << 2.0 << 3.0;
    QTest::newRow("** for ^") << "x**3" << 2.0 << 8.0;
}

void TestExpression::readsTextbookForms()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, expected);
    auto result = compiled(text);
    // QFAIL leaves the function, so the std::get below is reached only when an expression is
    // there.
    if (auto* error = std::get_if<ExpressionError>(&result))
        QFAIL(qPrintable(QStringLiteral("refused at %1: %2").arg(error->position).arg(error->detail)));
    // qFuzzyCompare is relative and useless next to 0, so both sides are shifted by 1. The shift
    // moves that spot to −1: the sign row compares 0 with 0, which passes only because its result
    // is exact.
    QVERIFY(qFuzzyCompare(std::get<Expression>(result)(x) + 1, expected + 1));
}

// These formulas are well formed, so compiling must succeed. Only the value shows the trouble, as
// an infinity or NaN, and the test accepts either.
void TestExpression::undefinedValuesAreNotFinite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::newRow("sqrt of a negative") << "sqrt(x)" << -1.0;
    QTest::newRow("ln 0") << "ln(x)" << 0.0;
    QTest::newRow("1/0") << "1/x" << 0.0;
    QTest::newRow("cot 0") << "cot(x)" << 0.0;
    QTest::newRow("log to base 1") << "log(1, x)" << 5.0;
    QTest::newRow("asin beyond 1") << "asin(x)" << 2.0;
    // exp(10) is about 22026, and a double overflows to infinity once the exponent passes about
    // 709.8.
    QTest::newRow("overflow") << "exp(exp(x))" << 10.0;
}

void TestExpression::undefinedValuesAreNotFinite()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    auto result = compiled(text);
    QVERIFY(std::holds_alternative<Expression>(result));
    QVERIFY(!std::isfinite(std::get<Expression>(result)(x)));
}

// An unclosed bracket is blamed where it opens, not where the text ends: in "2sin(x+1" that is
// place 5. A missing operand is blamed where it was due, and a wrong argument count at the
// function's name.
void TestExpression::refusesWithThePlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("detail");
    QTest::newRow("empty") << " \t" << Kind::Empty << 0 << "";
    QTest::newRow("unclosed call") << "2sin(x+1" << Kind::MissingParenthesis << 5 << "";
    QTest::newRow("unclosed full width") << "2x+\uff083" << Kind::MissingParenthesis << 4 << "";
    QTest::newRow("extra right") << "x+1)" << Kind::ExtraParenthesis << 4 << "";
    // The plus is at place 4, so the operand was due at 5, where only a space stands.
    QTest::newRow("operand missing at the end") << "x^2+ " << Kind::MissingOperand << 5 << "";
    QTest::newRow("operand missing at the start") << "*3" << Kind::MissingOperand << 1 << "";
    QTest::newRow("two operators") << "2+*3" << Kind::MissingOperand << 3 << "";
    QTest::newRow("unknown function") << "2foo(x)" << Kind::UnknownName << 2 << "foo";
    QTest::newRow("another variable") << "x+y" << Kind::UnknownName << 3 << "y";
    // Digits after a letter join the name, so this isn't x times 2.
    QTest::newRow("x2 is a name") << "x2" << Kind::UnknownName << 1 << "x2";
    QTest::newRow("two numbers") << "2 3" << Kind::MissingOperator << 3 << "";
    QTest::newRow("a function without its argument") << "x+sin" << Kind::CallWithoutParenthesis << 3 << "sin";
    QTest::newRow("log of three") << "log(1,2,3)" << Kind::ArgumentCount << 1 << "log";
    QTest::newRow("empty call") << "x+sin()" << Kind::ArgumentCount << 3 << "sin";
    QTest::newRow("if of two") << "if(x<0, 1)" << Kind::ArgumentCount << 1 << "if";
    QTest::newRow("unknown character") << "x@2" << Kind::UnknownCharacter << 2 << "@";
    QTest::newRow("Chinese") << "x加1" << Kind::UnknownCharacter << 2 << "加";
    QTest::newRow("unclosed bar") << "1+|x" << Kind::MissingBar << 3 << "";
    QTest::newRow("comma outside a call") << "x,1" << Kind::Syntax << 2 << ",";
    QTest::newRow("too long") << QString(MaxExpressionLength + 1, QLatin1Char('x')) << Kind::TooLong << 0 << "";
    QTest::newRow("a misspelt function") << "sen x" << Kind::UnknownName << 1 << "sen";
    // The leading x is split off as a factor, and what remains, "senx", is reported whole from
    // place 2.
    QTest::newRow("a misspelt function within a run") << "xsenx" << Kind::UnknownName << 2 << "senx";
    QTest::newRow("a function without its argument") << "(sin)+1" << Kind::CallWithoutParenthesis << 2 << "sin";
    QTest::newRow("pieces never closed") << "{x, x<0; 1" << Kind::MissingParenthesis << 1 << "";
    // The first comma, at place 3, parts the value from its condition. The second, at place 8, has
    // no meaning within a piece.
    QTest::newRow("a piece of three parts") << "{x, x<0, 1}" << Kind::Syntax << 8 << ",";
    QTest::newRow("a semicolon outside pieces") << "x; 1" << Kind::Syntax << 2 << ";";
    // A comma may introduce a domain, as in "x^2, x>=0", but 1 is no condition, so the comma is
    // blamed.
    QTest::newRow("a comma before no condition") << "x^2, 1" << Kind::Syntax << 4 << ",";
    QTest::newRow("a second domain") << "x, x>0, x<1" << Kind::Syntax << 7 << ",";
    QTest::newRow("a bracket closed by a parenthesis") << "[x)" << Kind::ExtraParenthesis << 3 << "";
    QTest::newRow("degrees of nothing") << "\u00b0+1" << Kind::MissingOperand << 1 << "";
    QTest::newRow("a base without log") << "x_2" << Kind::Syntax << 2 << "_";
}

void TestExpression::refusesWithThePlace()
{
    QFETCH(QString, text);
    QFETCH(Kind, kind);
    QFETCH(int, position);
    QFETCH(QString, detail);
    auto result = compiled(text);
    QVERIFY(std::holds_alternative<ExpressionError>(result));
    const ExpressionError& error = std::get<ExpressionError>(result);
    // Compared as integers, so that a failure prints both numbers.
    QCOMPARE(int(error.kind), int(kind));
    QCOMPARE(error.position, position);
    // An empty detail in the table means that it isn't checked, not that the error must carry
    // none.
    if (!detail.isEmpty())
        QCOMPARE(error.detail, detail);
}

void TestExpression::manyValuesAtOnceMatchTheFormula()
{
    auto result = compiled(QStringLiteral("x^2 - 2x + 1 + sin(3x)"));
    const Expression& f = std::get<Expression>(result);
    // The output must already have room for as many values as are asked for, since evaluate is
    // handed bare pointers and a count.
    std::vector<double> xs(10'000), bulk(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = -5 + 1e-3 * double(i);
    f.evaluate(xs.data(), bulk.data(), xs.size());
    // A stride of 997 over 10,000 values samples 11 points, from index 0 to 9970. Each is held
    // against the single-value call and against the formula written in C++, so an error common to
    // both ways of evaluating would show too.
    for (std::size_t i = 0; i < xs.size(); i += 997) {
        const double x = xs[i];
        QCOMPARE(bulk[i], f(x));
        QVERIFY(qFuzzyCompare(bulk[i], x * x - 2 * x + 1 + std::sin(3 * x)));
    }
}

void TestExpression::errorsAfterAnOffsetCountFromTheWholeText()
{
    // The second part of "cos(t); sin(t+" starts at place 8.
    auto result = Expression::compile(QStringLiteral(" sin(t+"), {QStringLiteral("t")}, 7);
    // In the part alone the open parenthesis is the fifth character, and the offset of 7 makes it
    // 12. The unclosed parenthesis is reported, although the plus also lacks an operand.
    QCOMPARE(std::get<ExpressionError>(result).position, 12);
}

// A constant is compiled with no variable, so the 0 passed when it is valued has no effect, and
// "2x" is refused because x is unknown.
void TestExpression::constantsReadWithoutAVariable()
{
    QCOMPARE(std::get<Expression>(Expression::constant(QStringLiteral("2\u03c0")))(0), 2 * M_PI);
    // The number is beyond the largest double, about 1.8e308. It is read as infinity and not
    // refused.
    QCOMPARE(std::get<Expression>(Expression::constant(QStringLiteral("-1e400")))(0), -HUGE_VAL);
    QCOMPARE(int(std::get<ExpressionError>(Expression::constant(QStringLiteral("2x"))).kind),
             int(Kind::UnknownName));
}

// The second column is the formula's one-line form. It tidies signs and spacing but keeps the
// writer's choice between forms such as "sin x" and "sin(x)".
void TestExpression::typesetsAsATextbook_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("linear");
    QTest::newRow("powers, implicit products") << "x^2-2x+1" << "x\u00b2 \u2212 2x + 1";
    QTest::newRow("a fraction") << "1/(x+1)" << "1/(x + 1)";
    // The dot has to stay between two numbers, or 2 times 3x would read as 23x.
    QTest::newRow("explicit product of numbers") << "2*3x" << "2\u00b73x";
    QTest::newRow("a call") << "3sin(2x)" << "3sin(2x)";
    QTest::newRow("bars and roots") << "|x-1| + \u221ax" << "|x \u2212 1| + \u221ax";
    QTest::newRow("a name before a bar or a root") << "x|x| + x\u221ax" << "x|x| + x\u221ax";
    QTest::newRow("log to a base") << "log(2, x)" << "log\u2082(x)";
    QTest::newRow("unary minus, π") << "-\u03c0x" << "\u2212\u03c0x";
    QTest::newRow("sin x") << "sinx" << "sin x";
    QTest::newRow("sin 2x") << "sin2x" << "sin 2x";
    QTest::newRow("sin²x") << "sin^2 x" << "sin\u00b2x";
    // A function without parentheses takes the x after it and stops before the next function name,
    // so the second term is a product of two calls and not sin of (x cos x).
    QTest::newRow("x sin x, sin x cos x") << "xsinx+sinxcosx" << "x sin x + sin x cos x";
    QTest::newRow("lg x") << "lgx" << "lg x";
    // Digits straight after log are its base, so this isn't the logarithm of 2x.
    QTest::newRow("log₂x") << "log2x" << "log\u2082x";
    QTest::newRow("log₂(x + 1)") << "log\u2082(x+1)" << "log\u2082(x + 1)";
    QTest::newRow("arcsin") << "arcsin x + asin(x)" << "arcsin x + arcsin(x)";
    QTest::newRow("degrees") << "2sin(2x+60\u00b0)" << "2sin(2x + 60\u00b0)";
    QTest::newRow("2ˣ and xeˣ") << "2\u02e3+xe^x" << "2\u02e3 + xe\u02e3";
    // Both mean the same value, yet each keeps the notation it was typed in.
    QTest::newRow("[x]") << "[x]+floor(x)" << "[x] + floor(x)";
    QTest::newRow("∛x") << "\u221bx + cbrt(x+1)" << "\u221bx + \u221b(x + 1)";
    QTest::newRow("a root as a power") << "x^(2/3)" << "x^(2/3)";
    QTest::newRow("pieces") << "{x^2, x<0; 2x, x>=0}" << "{x\u00b2, x < 0; 2x, x \u2265 0}";
    QTest::newRow("a domain in parentheses") << "x\u00b2\uff08x\u22650\uff09" << "x\u00b2 (x \u2265 0)";
    QTest::newRow("a domain after a comma") << "x^2, x>=0" << "x\u00b2, x \u2265 0";
    QTest::newRow("|x|") << "|x|" << "|x|";
}

void TestExpression::typesetsAsATextbook()
{
    QFETCH(QString, text);
    QFETCH(QString, linear);
    auto result = compiled(text);
    // Rows here must hold text that compiles, because std::get throws when the variant holds an
    // error.
    QCOMPARE(std::get<Expression>(result).formula().linear(), linear);
}

// Reading and valuing formulas needs no application object. A test that measured fonts or painted
// would need QTEST_MAIN instead.
QTEST_APPLESS_MAIN(TestExpression)
#include "tst_expression.moc"
