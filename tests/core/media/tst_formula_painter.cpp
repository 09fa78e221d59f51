#include "core/media/formula_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

using quillon::Formula;

namespace {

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
        for (int x = qCeil(from); x < qFloor(to) && x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

qreal advance(const QString& text)
{
    QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetricsF(textFont(), &device).horizontalAdvance(text);
}

Formula half()
{
    return Formula().fraction(Formula(QStringLiteral("1")), Formula(QStringLiteral("2")));
}

} // namespace

class TestFormulaPainter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fractionalExponentStandsAboveTheLine();
    void bracketsAreAsTallAsTheirFraction();
    void loweredFractionIsLegible();
};

void TestFormulaPainter::fractionalExponentStandsAboveTheLine()
{
    // x to the half: the whole half above the middle of the x, not its 2 down on the line.
    const QImage image = painted(Formula(QStringLiteral("x")).raised(half()));
    const QRect base = inkBetween(image, Left, Left + advance(QStringLiteral("x")));
    const QRect exponent = inkBetween(image, Left + advance(QStringLiteral("x")) + 1, image.width());
    QVERIFY(!exponent.isEmpty());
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
    const qreal to = Left + quillon::measureFormula(log, textFont(), &device).width - advance(QStringLiteral("x"));
    const QRect base = inkBetween(image, from, to);
    // The bar is the row with the most ink; the numerator is what lies above it.
    int bar = base.top(), most = 0;
    for (int y = base.top(); y <= base.bottom(); ++y) {
        const int ink = inkBetween(image.copy(0, y, image.width(), 1), from, to).width();
        if (ink > most) {
            most = ink;
            bar = y;
        }
    }
    const QRect numerator = inkBetween(image.copy(0, 0, image.width(), bar - 1), from, to);
    QVERIFY2(numerator.height() >= 0.7 * textHeight - 1.5,
             qPrintable(QStringLiteral("%1 against %2").arg(numerator.height()).arg(textHeight)));
}

QTEST_MAIN(TestFormulaPainter)
#include "tst_formula_painter.moc"
