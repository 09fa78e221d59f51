#include "bench_fonts.h"
#include "core/media/formula_painter.h"
#include "func/expression.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <variant>


namespace {

using namespace quillon;

const QStringList X = {QStringLiteral("x")};

// A tower of exponents, x^x^…^x with range(0) carets, set as a legend sets it: measured,
// then painted. Each row is laid out once, so the time grows with the carets, not twice
// with each one.
void typesetTower(benchmark::State& state)
{
    needFonts();
    const QString text = QStringLiteral("x") + QStringLiteral("^x").repeated(int(state.range(0)));
    auto read = Expression::compile(text, X);
    if (!std::holds_alternative<Expression>(read)) {
        state.SkipWithError("the tower was refused");
        return;
    }
    const Formula& formula = std::get<Expression>(read).formula();
    const QFont font = formulaFont(12);
    QImage image(1600, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        const FormulaBox box = measureFormula(formula, font, &image);
        paintFormula(painter, formula, font, QPointF(4, box.ascent + 4));
        benchmark::DoNotOptimize(box);
    }
}

// The reader on deep formulas: at the nesting bound (read and typeset), and as deep as
// the longest formula goes (refused where it passes the bound).
struct DeepText {
    const char* label;
    QString text;
};

DeepText deepText(int which)
{
    const auto nested = [](const QString& open, const QString& close, int levels) {
        return open.repeated(levels) + QLatin1Char('x') + close.repeated(levels);
    };
    const QString open = QStringLiteral("(");
    const QString close = QStringLiteral(")");
    const QString call = QStringLiteral("sin(");
    switch (which) {
    case 0:
        return {"200 parentheses", nested(open, close, MaxNesting)};
    case 1:
        return {"200 sin(", nested(call, close, MaxNesting)};
    case 2:
        return {"200 carets", nested(QStringLiteral("x^"), {}, MaxNesting)};
    case 3:
        return {"4990 parentheses, refused", nested(open, close, 4990)};
    default:
        return {"1998 sin(, refused", nested(call, close, 1998)};
    }
}

void readDeep(benchmark::State& state)
{
    const DeepText deep = deepText(int(state.range(0)));
    state.SetLabel(deep.label);
    for (auto _ : state) {
        auto read = Expression::compile(deep.text, X);
        benchmark::DoNotOptimize(read);
    }
}

// A typed formula read in the textbook's notation, rewritten, compiled and typeset; the
// goal is well under 20 ms.
void readTextbookForm(benchmark::State& state)
{
    static const char* const forms[] = {"x^2-2x+1", "2sin(2x+60\u00b0)", "{x\u00b2, x<0; 2x, x\u22650}",
                                        "x\u00b2\uff08-1\u2264x\u22642\uff09", "xsinx + lgx + log\u2082(x+1)",
                                        "x^(2/3) + \u221bx"};
    const QString text = QString::fromUtf8(forms[state.range(0)]);
    state.SetLabel(text.toStdString());
    for (auto _ : state) {
        auto read = Expression::compile(text, X);
        if (!std::holds_alternative<Expression>(read)) {
            state.SkipWithError("refused");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
}

} // namespace

BENCHMARK(readTextbookForm)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(typesetTower)->Arg(20)->Arg(24)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(readDeep)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
