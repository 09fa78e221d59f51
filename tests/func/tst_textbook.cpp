/*
 * Compiles a typed formula and a plain spelling of it, evaluates both at ten values of the
 * variable and compares the results. Both go through Expression::compile, so a row shows that two
 * spellings agree, not that their common value is right. A further spelling needs only a row in
 * the data function.
 */
#include "func/expression.h"

#include <QtTest>

#include <cmath>
#include <optional>

using namespace quillon;

namespace {

// Rows in theta offer the compiler a second name, t, for the same variable.
QStringList variable(const QString& name)
{
    return name == QLatin1String("theta") ? QStringList{name, QStringLiteral("t")} : QStringList{name};
}

// The formula, or nothing with the reason in `why`.
std::optional<Expression> read(const QString& text, const QStringList& names, QString& why)
{
    auto result = Expression::compile(text, names);
    if (auto* error = std::get_if<ExpressionError>(&result)) {
        why = QStringLiteral("%1 refused at %2: %3").arg(text).arg(error->position).arg(error->detail);
        return std::nullopt;
    }
    return std::move(std::get<Expression>(result));
}

// Equality comes first so that equal infinities pass, since their difference is NaN. Two NaNs
// agree, as neither formula has a value there. The tolerance is absolute up to 1 and relative
// above it: near e^8 ≈ 2981 it is about 3e-9.
bool same(double a, double b)
{
    if (a == b)
        return true;
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
}

} // namespace

// The textbook's ways of writing a formula, each against the same formula written out in
// full, at points on both sides of 0, at the ends of pieces and between.
class TestTextbook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAsTheFormulaWrittenOut_data();
    void readsAsTheFormulaWrittenOut();
};

void TestTextbook::readsAsTheFormulaWrittenOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("variable");
    const auto row = [](const char* label, const QString& text, const char* plain, const char* name = "x") {
        QTest::newRow(label) << text << QString::fromUtf8(plain) << QString::fromLatin1(name);
    };
    row("sin x", "sin x", "sin(x)");
    row("sin2x", "sin2x", "sin(2x)");
    row("sinx", "sinx", "sin(x)");
    row("sin x + 1 ends the argument", "sin x + 1", "sin(x) + 1");
    row("sin x cos x", "sin x cos x", "sin(x)*cos(x)");
    // The slash ends the argument: at x = 1 this is sin(π)/2 = 0, where sin(πx/2) would be 1.
    row("sin πx/2 ends at the bar", "sin πx/2", "sin(pi*x)/2");
    row("sin²x", "sin\u00b2x", "sin(x)^2");
    row("sin^2(x)", "sin^2(x)", "sin(x)^2");
    row("cos²2x", "cos\u00b22x", "cos(2x)^2");
    row("lg x", "lg x", "lg(x)");
    row("lgx", "lgx", "lg(x)");
    row("ln x", "ln x", "ln(x)");
    row("log₂x", "log\u2082x", "log(2, x)");
    row("log₂(x+1)", "log\u2082(x+1)", "log(2, x+1)");
    row("log2x is log₂x", "log2x", "log(2, x)");
    row("log_3 x", "log_3 x", "log(3, x)");
    row("2ˣ", "2\u02e3", "2^x");
    row("2⁻ˣ", "2\u207b\u02e3", "2^(-x)");
    row("x sin x", "x sin x", "x*sin(x)");
    row("xsinx", "xsinx", "x*sin(x)");
    row("xe^x", "xe^x", "x*e^x");
    row("f(x)-free 2sin(2x+60°)", "2sin(2x+60\u00b0)", "2sin(2x+pi/3)");
    row("sin 30° + x", "sin 30\u00b0 + x", "sin(pi/6) + x");
    // The degree sign belongs to the group before the division does: at x = 1 the value is
    // 1/(2π/180) ≈ 28.6, where dividing first would give about 0.0087.
    row("(x+1)° binds as one", "1/(x+1)\u00b0", "1/((x+1)*pi/180)");
    row("the input method's caret", "x\u2026\u20262", "x^2");
    row("arcsin x", "arcsin x", "asin(x)");
    row("full-width sinx", "\uff53\uff49\uff4e\uff58", "sin(x)");
    row("[x]", "[x]", "floor(x)");
    row("2[x+1]-x", "2[x+1]-x", "2floor(x+1)-x");
    row("∛x", "\u221bx", "cbrt(x)");
    row("√x² is the root of x²", "\u221ax\u00b2", "abs(x)");
    // An odd denominator has a real root below 0: at -8 the value is -2.
    row("x^(1/3), both halves", "x^(1/3)", "cbrt(x)");
    row("x^(2/3)", "x^(2/3)", "cbrt(x)^2");
    row("x^(-1/3)", "x^(-1/3)", "1/cbrt(x)");
    row("x^(2/6) reduces to an odd root", "x^(2/6)", "cbrt(x)");
    // Powers group from the right: at 8 this is 8^(1/9) ≈ 1.26, not (8^(1/3))^2 = 4.
    row("x^(1/3)^2 is x^((1/3)^2)", "x^(1/3)^2", "x^((1/3)^2)");
    row("(x-1)^(3/5)", "(x-1)^(3/5)", "if(x<1, -(abs(x-1)^(3/5)), (x-1)^(3/5))");
    row("x^(1/2) has no real root below 0", "x^(1/2)", "sqrt(x)");
    row("|x|", "|x|", "abs(x)");
    row("pieces", "{x\u00b2, x<0; 2x, x\u22650}", "if(x<0, x^2, 2x)");
    row("pieces, full-width", "{x\u00b2\uff0cx<0\uff1b2x\uff0cx\u22650}", "if(x<0, x^2, 2x)");
    row("pieces with a last one for the rest", "{-x, x<-1; 1}", "if(x<-1, -x, 1)");
    // sqrt(-1) is how the plain column writes "no value". From -1 to 1, both ends included,
    // neither piece applies.
    row("pieces leave a gap", "{1, x<-1; 2, x>1}", "if(x<-1, 1, if(x>1, 2, sqrt(-1)))");
    row("pieces in a sum", "1 + {x, x<0; 0, x>=0}", "1 + if(x<0, x, 0)");
    row("a domain in parentheses", "x\u00b2\uff08x\u22650\uff09", "if(x>=0, x^2, sqrt(-1))");
    row("a domain after a comma", "x^2, x>=0", "if(x>=0, x^2, sqrt(-1))");
    row("a domain between two bounds", "x\u00b2\uff08-1\u2264x<2\uff09", "if(-1<=x, if(x<2, x^2, sqrt(-1)), sqrt(-1))");
    row("a chain in a condition", "if(0<x<1, 1, 0)", "if(x>0, if(x<1, 1, 0), 0)");
    // A group without a comparison in it stays a factor, unlike the conditions in the rows above.
    row("a product of groups is no domain", "x(x+1)", "x^2+x");
    row("2cost", "2cost", "2cos(t)", "t");
    row("2cos3θ", "2cos3\u03b8", "2cos(3\u03b8)", "theta");
}

void TestTextbook::readsAsTheFormulaWrittenOut()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(QString, variable);
    QString why;
    // The fetched `variable` hides the function of that name, which the leading :: still reaches.
    const std::optional<Expression> typed = read(text, ::variable(variable), why);
    QVERIFY2(typed, qPrintable(why));
    const std::optional<Expression> written = read(plain, ::variable(variable), why);
    QVERIFY2(written, qPrintable(why));
    // -1, 0 and 1 are bounds that the pieces use, so a < taken for ≤ shows up there. -8 and 8 have
    // whole cube roots, which puts the odd-root rows to work on both sides of 0.
    for (const double x : {-8.0, -2.5, -1.0, -0.3, 0.0, 0.7, 1.0, 1.9, 3.2, 8.0}) {
        const double a = (*typed)(x), b = (*written)(x);
        QVERIFY2(same(a, b), qPrintable(QStringLiteral("at %1: %2, not %3").arg(x).arg(a).arg(b)));
    }
}

QTEST_APPLESS_MAIN(TestTextbook)
#include "tst_textbook.moc"
