/*
 * Samples a curve's value and slope evenly over its range, cuts the range where the curve breaks
 * off, jumps or turns, and gives each stretch between two cuts the sign of its slope. The cuts
 * also supply the candidates for extreme values: turns become local extremes, while finite ends
 * only compete for greatest and least. monotonicityOf() does this numeric work once and stores
 * stretches and extremes; table(), said(), facts() and csv() just word those two lists and never
 * go back to the curve. The labels are cut out of the stored exact texts, so these must keep the
 * form "(a, b)".
 */
#include "core/math/monotonicity.h"

#include "core/math/curve_calculus.h"
#include "core/math/curve_meeting.h"
#include "core/math/extremes.h"
#include "core/math/key_points.h"
#include "core/math/key_words.h"
#include "core/math/value_table.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quillon {
namespace {

// Steps, not points: there is one more sample than this. Over −3…3 a step is 0.01, and a cut is
// first bracketed by two neighbouring samples, then narrowed down.
constexpr int Samples = 600;

// Where `left`, true at a, turns false before b: to the last bit.
double edge(const std::function<bool(double)>& left, double a, double b)
{
    // The condition becomes a function that is −1 while it holds and 1 afterwards, so that a
    // search for a sign change finds where it ends.
    return signChangeBetween([&left](double x) { return left(x) ? -1.0 : 1.0; }, a, b, -1);
}

// A cut in a run. A run's first and last breaks are never turns, so a turn has a neighbour on both
// sides.
struct Break {
    double x;
    bool turn; // else a pole or the edge of the domain
};

int signOf(double slope, double scale)
{
    // The tolerance grows with scale: at scale 1000 a slope of 5e-10 counts as 0, the limit being
    // 1e-9. A slope that is not finite counts as 0 too.
    if (!std::isfinite(slope) || std::fabs(slope) <= 1e-12 * std::max(1.0, scale))
        return 0;
    return slope > 0 ? 1 : -1;
}

QString interval(double from, double to, ExactStyle style)
{
    return QLatin1Char('(') + exactNumber(from, style) + QStringLiteral(", ") + exactNumber(to, style) +
           QLatin1Char(')');
}

} // namespace

Monotonicity monotonicityOf(const CurveCalculus& curve)
{
    const double from = curve.from(), to = curve.to();
    const ExactStyle style = curve.xStyle();
    std::vector<double> xs(Samples + 1), ys(Samples + 1), ss(Samples + 1);
    SeenValues seen;
    for (int i = 0; i <= Samples; ++i) {
        // The last sample is set to the end itself, so rounding in the division cannot move it.
        xs[i] = i == Samples ? to : from + (to - from) * i / Samples;
        ys[i] = curve.value(xs[i]);
        ss[i] = curve.slope(xs[i]);
        // Values that are not finite stay out of the lowest and highest seen, which later decide
        // the range's extremes.
        if (std::isfinite(ys[i])) {
            seen.low = std::min(seen.low, ys[i]);
            seen.high = std::max(seen.high, ys[i]);
        }
    }
    const auto defined = [&curve](double x) { return std::isfinite(curve.value(x)); };
    // The runs of the range where f has values, each from its first to its last x, with
    // the turns and poles inside.
    std::vector<std::vector<Break>> runs;
    for (int i = 0; i <= Samples; ++i) {
        const bool here = std::isfinite(ys[i]);
        const bool before = i > 0 && std::isfinite(ys[i - 1]);
        if (here && !before) {
            // The curve begins between the two samples, so the condition that holds on the left is
            // "not defined".
            const double start = i == 0 ? from : edge([&](double x) { return !defined(x); }, xs[i - 1], xs[i]);
            runs.push_back({{start, false}});
        } else if (!here && before) {
            runs.back().push_back({edge(defined, xs[i - 1], xs[i]), false});
        }
        // The tests below compare two neighbouring samples and need a value at both.
        if (!here || !before)
            continue;
        const double rise = ys[i] - ys[i - 1];
        // For 1/x between −0.005 and 0.005 the value rises by 400 while both slopes are −40000:
        // the products are negative, so a pole is cut there.
        if (rise * ss[i - 1] < 0 && rise * ss[i] < 0) {
            // f moves against its slope at both ends: a pole between (tan, 1/x).
            const double middle = (ys[i] + ys[i - 1]) / 2;
            // The pole is where f leaves the side of middle it was on at the left sample. For 1/x
            // above, middle is 0 and f starts below it.
            const bool above = ys[i - 1] > middle;
            const double pole = edge([&](double x) { return (curve.value(x) > middle) == above; }, xs[i - 1], xs[i]);
            runs.back().push_back({pole, false});
            // The next run starts at the same x, so no stretch spans the pole.
            runs.push_back({{pole, false}});
        } else if (signOf(ss[i - 1], 1) * signOf(ss[i], 1) < 0 ||
                   (signOf(ss[i], 1) == 0 && i < Samples && signOf(ss[i - 1], 1) * signOf(ss[i + 1], 1) < 0)) {
            // A turn shows as opposite slopes at two neighbouring samples, or as a zero slope on a
            // sample between opposite ones. For x² over −3…3, sample 300 is x = 0 with slopes
            // −0.02 and 0.02 beside it. x³ at 0 has positive slopes on both sides and is not cut.
            const bool rising = ss[i - 1] > 0;
            const double c = signOf(ss[i], 1) == 0 ? xs[i]
                                                  : edge([&](double x) { return (curve.slope(x) > 0) == rising; },
                                                         xs[i - 1], xs[i]);
            if (std::isfinite(curve.value(c))) {
                runs.back().push_back({snapped(c, style), true});
            } else {
                // The slope changes sign but f has no finite value here, as can happen with 1/x²
                // at 0: a pole, which splits the run.
                runs.back().push_back({c, false});
                runs.push_back({{c, false}});
            }
        }
    }
    // A run still open at the last sample closes at the end of the range.
    if (!runs.empty() && std::isfinite(ys[Samples]))
        runs.back().push_back({to, false});
    // An end of the range at a pole (tan over −90…90°) is one in name only.
    const auto pole = [&curve](const Break& b) { return !b.turn && !curve.definedAt(b.x); };

    Monotonicity answer;
    GraphMath named;
    named.xStyle = style;
    std::vector<KeyPoint> ends;
    for (const std::vector<Break>& run : runs) {
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            const double a = run[i].x, b = run[i + 1].x;
            // Breaks that coincide leave no stretch between them.
            if (!(a < b))
                continue;
            // The sign is read halfway, away from the ends, where the slope may be 0 or unbounded.
            // For x³ − 3x on (−5/2, −1) that is x = −1.75 with slope 6.1875, so +1.
            const double middle = a + (b - a) / 2;
            const int sign = signOf(curve.slope(middle), std::fabs(curve.value(middle)));
            answer.stretches.push_back({snapped(a, style), snapped(b, style), sign, interval(a, b, style)});
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            const double x = run[i].x, y = curve.value(x);
            // Rounding can give a pole a finite value, tan at π/2 about 1.6e16, which must not
            // compete as the greatest.
            if (!std::isfinite(y) || pole(run[i]))
                continue;
            if (!run[i].turn) {
                // Ends are kept apart from the turns; the kind given here does not yet name them.
                // One reaches extremes only if nameGreatestAndLeast() puts it among named's
                // points.
                ends.push_back(named.pointAt(KeyKind::Maximum, x, y));
                continue;
            }
            // Rising halfway between the previous break and the turn means a peak. The index i − 1
            // is valid because a run never starts with a turn.
            const bool peak = curve.slope(run[i - 1].x + (x - run[i - 1].x) / 2) > 0;
            named.addPoint(peak ? KeyKind::LocalMaximum : KeyKind::LocalMinimum, x, y);
        }
    }
    nameGreatestAndLeast(named, ends, seen);
    answer.extremes = named.points;
    // A stable sort, so points at the same x, such as a turn that is also the greatest value, keep
    // the order they were added in.
    std::stable_sort(answer.extremes.begin(), answer.extremes.end(),
                     [](const KeyPoint& a, const KeyPoint& b) { return a.x < b.x; });
    return answer;
}

namespace {

QString signText(int sign)
{
    // The minus is the typographic one for reading; csv() writes the plain ASCII sign instead.
    return sign > 0 ? QStringLiteral("+") : sign < 0 ? QStringLiteral("−") : QStringLiteral("0");
}

// Compares with a tolerance because the stretch's end and the point's x are computed separately.
// The pointer is into extremes, null when no point lies there.
const KeyPoint* extremeAt(const std::vector<KeyPoint>& extremes, double x)
{
    for (const KeyPoint& point : extremes) {
        if (std::fabs(point.x - x) <= 1e-9 * std::max(1.0, std::fabs(x)))
            return &point;
    }
    return nullptr;
}

QString yOf(const KeyPoint& point)
{
    return exactNumber(point.y);
}

// "最大值 65/8（x = 5/2）"; the turns are 极大值 and 极小值 first.
QStringList namedValues(const std::vector<KeyPoint>& extremes, bool turns)
{
    QStringList named;
    const KeyKind kinds[] = {KeyKind::LocalMaximum, KeyKind::LocalMinimum, KeyKind::Maximum, KeyKind::Minimum};
    // The order of kinds decides the order of the texts, so the greatest value comes before the
    // least wherever they lie.
    for (KeyKind kind : kinds) {
        const bool turn = kind == KeyKind::LocalMaximum || kind == KeyKind::LocalMinimum;
        if (turn != turns)
            continue;
        for (const KeyPoint& point : extremes) {
            if (point.kind != kind)
                continue;
            QString word = keyKindWord(kind);
            word.chop(1); // "极大值点" names the point, the table its value
            // Takes x out of the point's text: in "(5/2, 65/8)" the separator is at 4, and the
            // three characters from 1 are "5/2".
            const qsizetype at = point.exact.indexOf(QStringLiteral(", "));
            named << word + QLatin1Char(' ') + yOf(point) + QStringLiteral("（x = ") +
                         point.exact.mid(1, at - 1) + QStringLiteral("）");
        }
    }
    return named;
}

} // namespace

QString Monotonicity::table() const
{
    QStringList x{QStringLiteral("x")}, slope{QStringLiteral("f′(x)")}, f{QStringLiteral("f(x)")};
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& s = stretches[i];
        if (i > 0) {
            const Stretch& before = stretches[i - 1];
            // Stretches that do not meet have a gap between them; its column shows only the x
            // where the next one starts.
            const bool joined = std::fabs(before.to - s.from) <= 1e-12 * std::max(1.0, std::fabs(s.from));
            const qsizetype at = s.exact.indexOf(QStringLiteral(", "));
            x << s.exact.mid(1, at - 1);
            // A turn needs stretches that meet, signs that differ and a stored extreme. A pole of
            // tan fails on the signs, being + on both sides, and one of 1/x² on the extreme.
            const KeyPoint* turn = joined && before.sign != s.sign ? extremeAt(extremes, s.from) : nullptr;
            if (turn) {
                slope << QStringLiteral("0");
                f << (before.sign > 0 ? QStringLiteral("极大值 ") : QStringLiteral("极小值 ")) + yOf(*turn);
            } else {
                slope << QStringLiteral("无定义");
                f << QStringLiteral("无定义");
            }
        }
        x << s.exact;
        slope << signText(s.sign);
        f << (s.sign > 0 ? QStringLiteral("↗") : s.sign < 0 ? QStringLiteral("↘") : QStringLiteral("→"));
    }
    QString text = x.join(QLatin1Char('\t')) + QLatin1Char('\n') + slope.join(QLatin1Char('\t')) + QLatin1Char('\n') +
                   f.join(QLatin1Char('\t')) + QLatin1Char('\n');
    // The turns already stand in the columns above, so only the range's greatest and least follow.
    const QStringList global = namedValues(extremes, false);
    if (!global.isEmpty())
        text += global.join(QStringLiteral("，")) + QLatin1Char('\n');
    return text;
}

QString Monotonicity::said() const
{
    QStringList parts;
    for (const Stretch& s : stretches) {
        parts << QStringLiteral("在 ") + s.exact +
                     (s.sign > 0 ? QStringLiteral(" 上单调递增") : s.sign < 0 ? QStringLiteral(" 上单调递减")
                                                                            : QStringLiteral(" 上不变"));
    }
    QString sentence = parts.join(QStringLiteral("，"));
    // Turns first, then the range's own extremes.
    for (bool turns : {true, false}) {
        const QStringList named = namedValues(extremes, turns);
        if (!named.isEmpty())
            sentence += QStringLiteral("；") + named.join(QStringLiteral("，"));
    }
    return sentence + QStringLiteral("。");
}

QStringList Monotonicity::facts() const
{
    QStringList facts;
    // Constant stretches match neither sign and are left out.
    for (int sign : {1, -1}) {
        QStringList intervals;
        for (const Stretch& s : stretches) {
            // Intervals are listed singly, not merged, even when they meet at a pole: f may fall
            // on both sides of 0 without falling across it.
            if (s.sign == sign)
                intervals << s.exact;
        }
        if (!intervals.isEmpty())
            facts << (sign > 0 ? QStringLiteral("单调递增区间 ") : QStringLiteral("单调递减区间 ")) +
                         intervals.join(QStringLiteral("、"));
    }
    return facts + namedValues(extremes, true) + namedValues(extremes, false);
}

QString Monotonicity::csv() const
{
    QString text = QStringLiteral("from,to,sign,kind,exact\n");
    for (const Stretch& s : stretches) {
        const char* kind = s.sign > 0 ? "increasing" : s.sign < 0 ? "decreasing" : "constant";
        // For x³ − 3x the last stretch gives 1,2.5,+,increasing,"(1, 5/2)"; the exact text is
        // quoted for its comma.
        text += QStringList{csvNumber(s.from), csvNumber(s.to), s.sign > 0 ? QStringLiteral("+") : s.sign < 0 ? QStringLiteral("-") : QStringLiteral("0"),
                            QLatin1String(kind), csvText(s.exact)}
                    .join(QLatin1Char(',')) +
                QLatin1Char('\n');
    }
    for (const KeyPoint& point : extremes) {
        // An extreme has no width, so its x fills both from and to, and its sign is 0.
        text += QStringList{csvNumber(point.x), csvNumber(point.x), QStringLiteral("0"),
                            QLatin1String(keyKindName(point.kind)), csvText(point.exact)}
                    .join(QLatin1Char(',')) +
                QLatin1Char('\n');
    }
    return text;
}

} // namespace quillon
