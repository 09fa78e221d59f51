/*
 * Draws formulas on off-screen images and judges the layout by where the dark pixels lie, or by
 * the measured boxes. All drawings share one font, left edge and baseline, so the width of a text
 * tells in which columns its neighbour begins. Further tests count how often the layout asks the
 * device for its measures, and check that formulas nested beyond the limit are measured and
 * painted as a single line of text.
 */
#include "core/media/formula_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

using quillon::Formula;

namespace {

// Half the height of the 240-pixel image, which leaves equal room for exponents above and lowered
// parts below.
constexpr qreal Baseline = 120;
constexpr qreal Left = 10;

QFont textFont()
{
    return quillon::formulaFont(40);
}

QImage painted(const Formula& formula)
{
    QImage image(400, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    quillon::paintFormula(painter, formula, textFont(), QPointF(Left, Baseline));
    return image;
}

// The box of the ink between the columns from and to.
QRect inkBetween(const QImage& image, qreal from, qreal to)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        // Only columns wholly inside the limits are read: 10.4 to 20.7 gives 11 to 19. This keeps
        // half-covered columns of a neighbouring sign out of the box.
        for (int x = qCeil(from); x < qFloor(to) && x < image.width(); ++x) {
            // Faint edges from antialiasing do not count as ink. If nothing is dark enough the box
            // stays empty, which the callers test with isEmpty.
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

qreal advance(const QString& text)
{
    // The metrics are made for an image, as in painting. Those of the screen could have another
    // resolution and put the column limits in the wrong place.
    QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetricsF(textFont(), &device).horizontalAdvance(text);
}

Formula half()
{
    return Formula().fraction(Formula(QStringLiteral("1")), Formula(QStringLiteral("2")));
}

// An image that counts how often its measures are asked for: once for each font metrics
// made on it, so about once for each time a row is laid out.
class CountingImage : public QImage {
public:
    CountingImage() : QImage(400, 240, QImage::Format_RGB32) { fill(Qt::white); }
    int asked() const { return asked_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // The method is const in the base class, so the counter has to be mutable.
        ++asked_;
        return QImage::metric(metric);
    }

private:
    mutable int asked_ = 0;
};

// Formulas that nest one level deeper with each floor.
enum class Nest { Powers, Logarithms, BracketedFractions, RaisedFractions };

// Wraps the formula so far once per floor; no floors gives plain x, and two floors of powers give
// x to the (x to the x). A floor of raised fractions adds two levels, the exponent and the
// fraction in it.
Formula nested(Nest shape, int floors)
{
    const Formula x(QStringLiteral("x"));
    Formula f = x;
    for (int i = 0; i < floors; ++i) {
        switch (shape) {
        case Nest::Powers:
            f = Formula(x).raised(f);
            break;
        case Nest::Logarithms:
            f = Formula(QStringLiteral("log")).lowered(f).add(x);
            break;
        case Nest::BracketedFractions:
            f = Formula(QStringLiteral("1 + (")).fraction(f, x).add(QStringLiteral(")"));
            break;
        case Nest::RaisedFractions:
            f = Formula(x).raised(Formula().fraction(f, x));
            break;
        }
    }
    return f;
}

// The metrics asked for while the formula is measured and then painted.
int layoutWork(const Formula& formula)
{
    CountingImage image;
    // Filling and creating the image may already ask for measures, so only the difference counts
    // as work.
    const int before = image.asked();
    quillon::measureFormula(formula, textFont(), &image);
    QPainter painter(&image);
    quillon::paintFormula(painter, formula, textFont(), QPointF(Left, Baseline));
    return image.asked() - before;
}

} // namespace

Q_DECLARE_METATYPE(Nest)

class TestFormulaPainter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fractionalExponentStandsAboveTheLine();
    void bracketsAreAsTallAsTheirFraction();
    void loweredFractionIsLegible();
    void layoutGrowsWithTheFormulaOnly_data();
    void layoutGrowsWithTheFormulaOnly();
    void tooDeepAFormulaIsWrittenOnOneLine_data();
    void tooDeepAFormulaIsWrittenOnOneLine();
};

void TestFormulaPainter::fractionalExponentStandsAboveTheLine()
{
    // x to the half: the whole half above the middle of the x, not its 2 down on the line.
    const QImage image = painted(Formula(QStringLiteral("x")).raised(half()));
    const QRect base = inkBetween(image, Left, Left + advance(QStringLiteral("x")));
    // One column is skipped so that the edge of the x is not taken for part of the exponent.
    const QRect exponent = inkBetween(image, Left + advance(QStringLiteral("x")) + 1, image.width());
    QVERIFY(!exponent.isEmpty());
    // Rows are counted downwards, so a smaller number is higher up.
    QVERIFY2(exponent.bottom() < base.center().y(),
             qPrintable(QStringLiteral("exponent down to %1, the x's middle at %2")
                            .arg(exponent.bottom())
                            .arg(base.center().y())));
}

void TestFormulaPainter::bracketsAreAsTallAsTheirFraction()
{
    const QImage image = painted(Formula(QStringLiteral("(")).add(half()).add(QStringLiteral(")")));
    const qreal bracket = advance(QStringLiteral("("));
    const QRect open = inkBetween(image, Left, Left + bracket);
    const QRect fraction = inkBetween(image, Left + bracket + 1, image.width());
    QVERIFY(!open.isEmpty());
    // A tenth is allowed for the shape of the sign and rounding; a bracket of ordinary text height
    // would fall short of a whole fraction.
    QVERIFY2(open.height() >= fraction.height() * 0.9,
             qPrintable(QStringLiteral("%1 against %2").arg(open.height()).arg(fraction.height())));
}

void TestFormulaPainter::loweredFractionIsLegible()
{
    // log base a half: the digits at least 70 % of the text's.
    const QImage digit = painted(Formula(QStringLiteral("1")));
    const int textHeight = inkBetween(digit, 0, digit.width()).height();
    const Formula log = Formula(QStringLiteral("log")).lowered(half()).add(QStringLiteral("x"));
    const QImage image = painted(log);
    QImage device(1, 1, QImage::Format_RGB32);
    const qreal from = Left + advance(QStringLiteral("log")) + 1;
    // The right limit is found from the end: the full width less the x that follows the base.
    const qreal to = Left + quillon::measureFormula(log, textFont(), &device).width - advance(QStringLiteral("x"));
    const QRect base = inkBetween(image, from, to);
    // The bar is the row with the most ink; the numerator is what lies above it.
    int bar = base.top(), most = 0;
    for (int y = base.top(); y <= base.bottom(); ++y) {
        // The width of the ink in a single row is the distance between its outermost dark pixels,
        // not their number. The bar spans the whole fraction and so beats any row through a digit.
        const int ink = inkBetween(image.copy(0, y, image.width(), 1), from, to).width();
        if (ink > most) {
            most = ink;
            bar = y;
        }
    }
    // The copy ends one row short of the one directly above the bar, so a blurred edge of the bar
    // is not measured with the digit.
    const QRect numerator = inkBetween(image.copy(0, 0, image.width(), bar - 1), from, to);
    QVERIFY2(numerator.height() >= 0.7 * textHeight - 1.5,
             qPrintable(QStringLiteral("%1 against %2").arg(numerator.height()).arg(textHeight)));
}

void TestFormulaPainter::layoutGrowsWithTheFormulaOnly_data()
{
    QTest::addColumn<Nest>("shape");
    QTest::newRow("powers") << Nest::Powers;
    QTest::newRow("logarithms") << Nest::Logarithms;
    QTest::newRow("bracketed fractions") << Nest::BracketedFractions;
    QTest::newRow("raised fractions") << Nest::RaisedFractions;
}

void TestFormulaPainter::layoutGrowsWithTheFormulaOnly()
{
    // Twice the floors, about twice the work: not twice for each floor more.
    QFETCH(Nest, shape);
    const int eight = layoutWork(nested(shape, 8));
    const int sixteen = layoutWork(nested(shape, 16));
    // Without this a counter that never moved would pass the next check as 0 <= 0.
    QVERIFY(eight > 0);
    // With 100 requests for 8 floors, 250 are allowed for 16. Work that doubled with each floor
    // would be 256 times as much.
    QVERIFY2(sixteen <= eight * 5 / 2,
             qPrintable(QStringLiteral("8 floors %1, 16 floors %2").arg(eight).arg(sixteen)));
}

void TestFormulaPainter::tooDeepAFormulaIsWrittenOnOneLine_data()
{
    QTest::addColumn<Nest>("shape");
    QTest::newRow("powers") << Nest::Powers;
    QTest::newRow("raised fractions") << Nest::RaisedFractions;
}

void TestFormulaPainter::tooDeepAFormulaIsWrittenOnOneLine()
{
    QFETCH(Nest, shape);
    QImage device(1, 1, QImage::Format_RGB32);
    const auto linearBox = [&](const Formula& f) {
        return quillon::measureFormula(Formula(f.linear()), textFont(), &device);
    };
    // A raised fraction uses two levels per floor, so half the floors reach the limit. The next
    // line confirms that the depth is met exactly.
    const Formula limit = nested(shape, quillon::MaxNesting / (shape == Nest::Powers ? 1 : 2));
    QCOMPARE(limit.depth(), quillon::MaxNesting);
    // At the limit itself the formula is still laid out in two dimensions, so its width differs
    // from that of the one-line text.
    QVERIFY(quillon::measureFormula(limit, textFont(), &device).width != linearBox(limit).width);
    painted(limit);

    // More floors than levels allowed, so both shapes are over the limit whatever a floor adds.
    const Formula deeper = nested(shape, quillon::MaxNesting + 1);
    const quillon::FormulaBox box = quillon::measureFormula(deeper, textFont(), &device);
    QCOMPARE(box.width, linearBox(deeper).width);
    QCOMPARE(box.height(), linearBox(deeper).height());
    // Measuring and painting must change over at the same depth, or the text would not fit the box
    // reserved for it. Hence the images are compared as well as the sizes.
    QCOMPARE(painted(deeper), painted(Formula(deeper.linear())));
}

QTEST_MAIN(TestFormulaPainter)
#include "tst_formula_painter.moc"
