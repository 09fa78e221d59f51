/*
 * Checks the sliders offered for a secant and the slopes reported once it is drawn. The first test
 * asks for the slider set of a press without drawing anything. The second draws a formula and then
 * a secant on the same canvas, in that order because the secant's press carries no formula of its
 * own, and reads both slopes back from the words of the last graph.
 */
#include "catalog/plot_catalog.h"
#include "catalog/plot_sliders.h"
#include "core/math/key_words.h"
#include "core/plot/derivative_press.h"
#include "support/plot_fixture.h"

#include <QtTest>

using namespace quillon;
using quillon::test::PlotFixture;

namespace {

using Texts = std::map<QString, QString>;

// Takes x0 and h as texts, as a user would type them, so a row can pass "π" or something that is
// no number.
Press secant(const QString& x0, const QString& h)
{
    return {QString::fromLatin1(DerivativePlot), Texts{{"what", "secant"}, {"x0", x0}, {"h", h}}, {}, {}};
}

// The number after a fact's name in the words of a curve: "割线斜率 21/10",
// "割线斜率 ≈ 3.003".
double factNumber(const QString& facts, const QString& name)
{
    // The facts are separated by full-width commas. The space after the name is part of the match,
    // so a longer name with the same beginning is passed over.
    for (const QString& fact : facts.split(QStringLiteral("，"))) {
        if (!fact.startsWith(name + QLatin1Char(' ')))
            continue;
        // "21/10" splits into two parts and gives 2.1; "≈ 3.003" loses its sign and space and
        // gives 3.003.
        const QStringList parts = fact.mid(name.size() + 1).remove(QStringLiteral("≈")).trimmed().split(u'/');
        return parts.size() == 2 ? parts[0].toDouble() / parts[1].toDouble() : parts[0].toDouble();
    }
    // A missing fact gives NaN, and since comparisons with NaN are false, the caller's tolerance
    // check then fails.
    return std::nan("");
}

} // namespace

// A secant's h has a slider that plays down toward 0, and the secant's words say its
// slope beside the tangent's it approaches.
class TestSecantSliders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hRunsTowardZero_data();
    void hRunsTowardZero();
    void smallStepMeetsTheTangent_data();
    void smallStepMeetsTheTangent();
};

void TestSecantSliders::hRunsTowardZero_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("mode");
    // The modes are stored as int, which needs no metatype declaration for the enum.
    const int down = static_cast<int>(SweepMode::Down), up = static_cast<int>(SweepMode::Up);
    // For a positive h the range ends at the larger of 1 and h, so 0.5 gives 1 and 3 gives 3. It
    // starts at 0.001 and not at 0, where a secant has no slope.
    QTest::newRow("h within 1") << "0.5" << 0.001 << 1.0 << down;
    QTest::newRow("h beyond 1") << "3" << 0.001 << 3.0 << down;
    QTest::newRow("h a formula") << "π" << 0.001 << M_PI << down;
    // The range is mirrored below 0, so the slider has to play upward to come nearer to 0.
    QTest::newRow("h below 0") << "-2" << -2.0 << -0.001 << up;
    // An h that cannot be read as a number falls back to the range from 0.001 to 1.
    QTest::newRow("h no number") << "x" << 0.001 << 1.0 << down;
}

void TestSecantSliders::hRunsTowardZero()
{
    QFETCH(QString, h);
    const PressSliderSet set = pressSliders(secant(QStringLiteral("1"), h));
    QCOMPARE(set.caption, QStringLiteral("割线"));
    // Checked before the indexed reads below, which rely on x0 coming first and h second.
    QCOMPARE(set.fields.size(), std::size_t{2});
    QCOMPARE(set.fields[0].key, QStringLiteral("x0"));
    const SliderField& slider = set.fields[1];
    QCOMPARE(slider.key, QStringLiteral("h"));
    QTEST(slider.range.from, "from");
    QTEST(slider.range.to, "to");
    QCOMPARE(slider.range.step, 0.001);
    QTEST(static_cast<int>(slider.mode), "mode");

    // A tangent has no h: its slider is x₀ alone, played as any other.
    Press tangent = secant(QStringLiteral("1"), h);
    // Replaces the whole map, so the h of the secant is gone as well.
    tangent.texts = {{"what", "tangent"}, {"x0", "1"}};
    const PressSliderSet other = pressSliders(tangent);
    QVERIFY(std::none_of(other.fields.begin(), other.fields.end(),
                         [](const SliderField& f) { return f.key == QLatin1String("h"); }));
}

void TestSecantSliders::smallStepMeetsTheTangent_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("tangent"); // the tangent's slope as it is said
    QTest::newRow("x² at 1") << "x^2" << "1" << "0.001" << "切线斜率 2";
    QTest::newRow("x² at 1 from the left") << "x^2" << "1" << "-0.001" << "切线斜率 2";
    QTest::newRow("sin x at 0") << "sin(x)" << "0" << "0.001" << "切线斜率 1";
    QTest::newRow("x³ at 1") << "x^3" << "1" << "0.001" << "切线斜率 3";
    QTest::newRow("x² at 1, h 0.1") << "x^2" << "1" << "0.1" << "切线斜率 2";
}

void TestSecantSliders::smallStepMeetsTheTangent()
{
    QFETCH(QString, formula);
    QFETCH(QString, x0);
    QFETCH(QString, h);
    QFETCH(QString, tangent);
    PlotFixture fixture;
    QVERIFY(runPress({QStringLiteral("frmFunc"), Texts{{"txtExpr", formula}}, {}, {}}, fixture.context()));
    QVERIFY(runPress(secant(x0, h), fixture.context()));
    QVERIFY2(fixture.messages.shown.isEmpty(), qPrintable(fixture.messages.shown.join(u'\n')));
    // The secant was drawn last, so its words belong to the last graph.
    const QString words = curveFacts(fixture.canvas, fixture.canvas.graphs().size() - 1);
    QVERIFY2(words.contains(tangent) && words.contains(QStringLiteral("割线斜率 ")), qPrintable(words));
    const double secantSlope = factNumber(words, QStringLiteral("割线斜率"));
    const double tangentSlope = factNumber(words, QStringLiteral("切线斜率"));
    // The allowed gap shrinks with h: x³ at 1 with h = 0.001 has a secant slope of about 3.003,
    // which is 0.003 from 3 and within 0.01. With h = 0.1, x² gives 2.1 against 2, within 1.
    QVERIFY2(std::fabs(secantSlope - tangentSlope) <= 10 * std::fabs(h.toDouble()), qPrintable(words));
}

QTEST_GUILESS_MAIN(TestSecantSliders)
#include "tst_secant_sliders.moc"
