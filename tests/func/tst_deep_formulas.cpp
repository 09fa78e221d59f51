#include "core/media/formula_painter.h"
#include "func/expression.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace quillon;
using Kind = ExpressionError::Kind;

namespace {

// Where the users' formulas are read and set, the program may run on a thread of its own;
// what is deep enough to pass the reader must fit a small stack there.
constexpr uint SmallStack = 1024 * 1024;

enum class Shape { Parentheses, Calls, Powers, Bars, Fractions };

struct Nesting {
    QString open;  // one level's text before the innermost x
    QString close; // and after it
    int step;      // the characters each level adds before the x, up to where it deepens
};

Nesting nestingOf(Shape shape)
{
    switch (shape) {
    case Shape::Parentheses:
        return {QStringLiteral("("), QStringLiteral(")"), 1};
    case Shape::Calls:
        return {QStringLiteral("sin("), QStringLiteral(")"), 4};
    case Shape::Powers:
        return {QStringLiteral("x^"), {}, 2};
    case Shape::Bars:
        return {QStringLiteral("|"), QStringLiteral("|"), 1};
    case Shape::Fractions:
        break;
    }
    return {{}, QStringLiteral("/x"), 2};
}

// The shape nested the given number of levels deep around one x.
QString nestedText(Shape shape, int levels)
{
    const Nesting n = nestingOf(shape);
    return n.open.repeated(levels) + QLatin1Char('x') + n.close.repeated(levels);
}

// The most levels that fit in a formula of the longest length.
int longest(Shape shape)
{
    const Nesting n = nestingOf(shape);
    return (MaxExpressionLength - 1) / int(n.open.size() + n.close.size());
}

// The place of the character that deepens past the bound.
int pastTheBound(Shape shape)
{
    return shape == Shape::Fractions ? 2 * (MaxNesting + 1) : nestingOf(shape).step * (MaxNesting + 1);
}

// The formula's value at 1: sin nested, the others 1.
double valueAtOne(Shape shape, int levels)
{
    double value = 1;
    for (int i = 0; shape == Shape::Calls && i < levels; ++i)
        value = std::sin(value);
    return value;
}

// The work on a thread with a small stack; a stack overflow there ends the whole test.
void onSmallStack(const std::function<void()>& work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(SmallStack);
    thread->start();
    thread->wait();
}

} // namespace

Q_DECLARE_METATYPE(Shape)

class TestDeepFormulas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boundedInDepth_data();
    void boundedInDepth();
};

void TestDeepFormulas::boundedInDepth_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<int>("levels");
    const std::pair<const char*, Shape> shapes[] = {{"parentheses", Shape::Parentheses},
                                                    {"sin(", Shape::Calls},
                                                    {"powers", Shape::Powers},
                                                    {"|x|", Shape::Bars},
                                                    {"fractions", Shape::Fractions}};
    for (const auto& [name, shape] : shapes) {
        QTest::addRow("%s at the bound", name) << shape << MaxNesting;
        QTest::addRow("%s past it", name) << shape << MaxNesting + 1;
        QTest::addRow("%s as long as a formula goes", name) << shape << longest(shape);
    }
}

void TestDeepFormulas::boundedInDepth()
{
    // Read, valued, typeset and painted up to the bound; past it refused where it deepens
    // too far, on a small stack either way.
    QFETCH(Shape, shape);
    QFETCH(int, levels);
    const QString text = nestedText(shape, levels);
    QVERIFY(text.size() <= MaxExpressionLength);
    std::optional<ExpressionError> refused;
    double value = 0;
    FormulaBox box;
    QImage image(800, 200, QImage::Format_RGB32);
    onSmallStack([&] {
        auto read = Expression::compile(text, {QStringLiteral("x")});
        if (auto* error = std::get_if<ExpressionError>(&read)) {
            refused = *error;
            return;
        }
        const Expression& f = std::get<Expression>(read);
        value = f(1);
        box = measureFormula(f.formula(), formulaFont(12), &image);
        QPainter painter(&image);
        paintFormula(painter, f.formula(), formulaFont(12), QPointF(10, 100));
    });
    if (levels <= MaxNesting) {
        QVERIFY2(!refused, qPrintable(QStringLiteral("refused at %1").arg(refused ? refused->position : 0)));
        QCOMPARE(value, valueAtOne(shape, levels));
        QVERIFY(box.width > 0);
        return;
    }
    QVERIFY(refused);
    QCOMPARE(int(refused->kind), int(Kind::TooDeep));
    QCOMPARE(refused->position, pastTheBound(shape));
    QCOMPARE(refused->detail, QString::number(MaxNesting));
}

QTEST_MAIN(TestDeepFormulas)
#include "tst_deep_formulas.moc"
