#include "catalog/plot_catalog.h"
#include "core/plot/plot_state.h"
#include "property/press_check.h"

#include <QElapsedTimer>
#include <QtTest>

#include <map>
#include <random>
#include <vector>

using namespace quillon;
using quillon::test::CanvasWatch;
using quillon::test::PressOutcome;

namespace {

// Presses of the random run; with the seed fixed, every run presses the same sequence.
constexpr int Presses = 5000;
constexpr std::mt19937::result_type Seed = 20261222;

// Texts that are not plain numbers, or numbers that lie beyond what a field can hold.
const QStringList& hostileForms()
{
    static const QStringList forms = [] {
        QStringList list = {
            "", " ", " \t\n ", "+", "-", ".", "-.", "e5", "1e", "1e+", "1e400", "-1e400",
            "1e-400", "-1e-400", "3.5e38", "-3.5e38", "nan", "NaN", "-nan", "inf", "-inf",
            "Infinity", "&H10", "&O17", "0x10", "1d3", "1D3", "1,5", "1 000", "12abc", "１２",
            "－１", "十二", "一百", "圆", "\x01", "1\x02", "\x7f", "\r1", "1e99999999999",
            "1e-99999999999", "0e99999", "-0.0e-5", "  -2.5e1x", ".5", "5.", "1..2", "1.2.3",
            "--1", "+-1", "1e1e1"};
        list.push_back(QString(QChar(0)) + QStringLiteral("1"));
        list.push_back(QStringLiteral("1") + QChar(0x00a0) + QStringLiteral("000"));
        list.push_back(QString(QChar(0x0663))); // an Arabic-Indic digit three
        const QString digits(10'000, QLatin1Char('9'));
        list.push_back(digits);
        list.push_back(QStringLiteral("-") + digits);
        list.push_back(QStringLiteral("0.") + QString(9'999, QLatin1Char('0')) + QStringLiteral("1"));
        list.push_back(QStringLiteral("123.") + digits.left(9'996));
        return list;
    }();
    return forms;
}

// The values that a check or a guard of some dialog compares against, and their
// neighbours: signs, single-precision steps around 1, the counters' stalls (2^17, 2^18,
// 2^47, also as degrees), the segment cap, the 16-bit numerator, the single and double
// ranges, the pole of the power curve and the dialogs' own limits.
const QStringList& boundaries()
{
    static const QStringList values = {
        "0", "-0", "0.001", "-0.001", "1", "-1", "1.0000001192092896", "0.99999994039535522",
        "1.00000001", "131072", "-131072", "262144", "-262144", "140737488355328",
        "-140737488355328", "15019848", "-15019848", "7509924", "32767.5", "-32768.5",
        "32767.49", "-32768.49", "32768", "-32769", "2", "-2", "4", "-4", "0.5", "3", "-3",
        "90", "-90", "180", "-180", "360", "0.15", "10", "0.01", "0.0001", "2.5", "-13", "-12",
        "1e39", "-1e39", "3.4028234e38", "3.4028236e38", "-3.4028236e38", "1e-45", "1e-320",
        "1e308", "1.7976931348623157e308", "572957", "572958", "10000", "-10000", "5000",
        "-5000", "9999.99", "1e8", "2.5e7", "4e8", "1e14", "9.2233720368547758e18", "1e300"};
    return values;
}

// Formulas for the typed function: a fault of each kind, and wild curves.
const QStringList& formulaForms()
{
    static const QStringList forms = {
        "(", "2(x+1", "x+1)", "|x", "x+sin", "log(1,2,3)", "x^", "x@", "1/x", "tan(x)",
        "sin(1/x)", "x^1000", "exp(exp(x))", "floor(x)", "sqrt(-x)", "2\u03c0", "cos(t); sin(t)",
        "1+cos(\u03b8)", "y^2", "t; t^2", "x; 1", "", "1 2", "2x+1", "-\u03c0",
        "x^2+y^2=4", "x=2cost", "r=2cos3\u03b8", "y=x", "x^2=2x", "sen x", "{x, x<0; 1}", "x^2, x>=0",
        "sin\u00b2x", "[x", "{x, x<0", "60\u00b0", "log\u2082x", "x\u2026\u20262", "\u221bx", "x^(1/3)",
        QStringLiteral("sin(").repeated(1998) + QLatin1Char('x') + QString(1998, QLatin1Char(')'))};
    return forms;
}

// Field texts drawn from the forms above, random numbers of every size, and mixtures.
class HostileTexts {
public:
    explicit HostileTexts(std::mt19937& random) : random_(random) {}

    // Mostly formulas, for the typed function's formula field.
    QString formula()
    {
        switch (pick(4)) {
        case 0:
            return next();
        case 1:
            return element(formulaForms()) + element(formulaForms());
        default:
            return element(formulaForms());
        }
    }

    QString next()
    {
        switch (pick(10)) {
        case 0:
            return next() + next();
        case 1:
            return QStringLiteral(" ") + next() + QStringLiteral("\t");
        case 2:
        case 3:
        case 4:
            return element(hostileForms());
        case 5:
        case 6:
        case 7:
            return element(boundaries());
        default:
            return number();
        }
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    const QString& element(const QStringList& list) { return list[pick(int(list.size()))]; }

    QString number()
    {
        switch (pick(3)) {
        case 0:
            return QString::number(pick(2001) - 1000);
        case 1:
            return QString::number(std::uniform_real_distribution<double>(-50, 50)(random_), 'g', 17);
        default: {
            const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-40, 40)(random_));
            return QString::number(pick(2) ? magnitude : -magnitude, 'g', 17);
        }
        }
    }

    std::mt19937& random_;
};

} // namespace

class TestPresses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void randomPressesKeepEveryRule();

private:
    QStringList allowed_;
};

void TestPresses::initTestCase()
{
    allowed_ = quillon::test::plotMessages(QStringLiteral(QUILLON_SOURCE_DIR));
    QVERIFY2(allowed_.size() >= 5, "the message texts were not found in the sources");
}

void TestPresses::randomPressesKeepEveryRule()
{
    std::mt19937 random(Seed);
    HostileTexts texts(random);
    const auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    const std::vector<PlotKind>& catalog = plotCatalog();

    // One plot state and one canvas for the whole run, as in the program.
    PlotState state;
    Canvas canvas(QSize(PictureInteriorPixels, PictureInteriorPixels));
    CanvasWatch watch(canvas);

    std::map<QString, int> outcomes;
    qint64 slowest = -1;
    QString slowestPress;
    long mostLines = -1;
    QString longestPress;
    for (int i = 0; i < Presses; ++i) {
        const PlotKind& kind = catalog[std::uniform_int_distribution<std::size_t>(0, catalog.size() - 1)(random)];
        PlotInput input;
        for (const PlotField& field : kind.fields) {
            if (chance(0.6))
                input.texts[QString::fromLatin1(field.name)] =
                    qstrcmp(field.name, "txtExpr") == 0 ? texts.formula() : texts.next();
        }
        // A typed formula's parameter, hostile like the fields.
        if (qstrcmp(kind.command, "func") == 0 && chance(0.3)) {
            const QStringList& letters = parameterNames();
            const QString letter = letters[std::uniform_int_distribution<int>(0, int(letters.size()) - 1)(random)];
            input.texts[parameterField(letter)] = texts.next();
        }
        if (!kind.options.isEmpty() && chance(0.7))
            input.option = kind.options[std::uniform_int_distribution<int>(0, int(kind.options.size()) - 1)(random)];
        const PlotOptions options{chance(0.25), chance(0.25)};
        if (chance(0.02))
            canvas.Cls(); // the main window's clear button

        QElapsedTimer timer;
        timer.start();
        const PressOutcome outcome = quillon::test::pressChecked(kind, input, state, watch, options, allowed_);
        const qint64 took = timer.nsecsElapsed();
        const QString press = quillon::test::describePress(kind, input, options);
        QVERIFY2(outcome.fault.isEmpty(),
                 qPrintable(QStringLiteral("press %1, %2: %3").arg(i).arg(press, outcome.fault)));
        ++outcomes[outcome.drawn ? QStringLiteral("drawn") : quillon::test::allowedMessage(outcome.message, allowed_)];
        if (took > slowest) {
            slowest = took;
            slowestPress = press;
        }
        if (watch.lines() > mostLines) {
            mostLines = watch.lines();
            longestPress = press;
        }
    }

    qInfo("%d presses, seed %u:", Presses, unsigned(Seed));
    for (const auto& [outcome, count] : outcomes)
        qInfo("  %6d  %s", count, qUtf8Printable(outcome));
    qInfo("slowest press (%.1f ms in this build): %s", double(slowest) / 1e6, qUtf8Printable(slowestPress));
    qInfo("most lines in one press (%ld): %s", mostLines, qUtf8Printable(longestPress));
    // A generator that never reaches a check proves nothing about it.
    for (const QString& message : allowed_)
        QVERIFY2(outcomes.count(message), qUtf8Printable(QStringLiteral("never shown: ") + message));
}

QTEST_APPLESS_MAIN(TestPresses)
#include "tst_presses.moc"
