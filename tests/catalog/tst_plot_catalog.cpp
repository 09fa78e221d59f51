#include "catalog/plot_catalog.h"
#include "support/plot_fixture.h"

#include <QtTest>

using namespace quillon;
using quillon::test::CanvasOp;
using quillon::test::PlotFixture;

class TestPlotCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsDraw_data();
    void defaultsDraw();
    void givenTextsAndOptionsReachThePlot();
};

void TestPlotCatalog::defaultsDraw_data()
{
    QTest::addColumn<QString>("command");
    for (const PlotKind& plot : plotCatalog())
        QTest::newRow(plot.window) << QString::fromLatin1(plot.command);
}

void TestPlotCatalog::defaultsDraw()
{
    QFETCH(QString, command);
    const PlotKind* plot = findPlot(command);
    QVERIFY(plot);
    QCOMPARE(findPlot(QString::fromLatin1(plot->window)), plot);
    PlotFixture f;
    QVERIFY(plot->plot(PlotInput{}, f.context()));
    QVERIFY(f.messages.shown.isEmpty());
    const auto& ops = f.recorder.ops();
    QVERIFY(ops.size() > 8);
    QCOMPARE(ops[0].kind, CanvasOp::Kind::Cls);
    QCOMPARE(ops[1].kind, CanvasOp::Kind::Scale);
}

void TestPlotCatalog::givenTextsAndOptionsReachThePlot()
{
    const PlotKind* power = findPlot(u"power");
    PlotFixture f;
    // An exponent that is not whole is refused with the first form only.
    QVERIFY(!power->plot(PlotInput{{{QStringLiteral("txtK"), QStringLiteral("2.5")}}, {}}, f.context()));
    QCOMPARE(f.messages.shown.size(), 1);
    const PlotInput root{{{QStringLiteral("txtK"), QStringLiteral("2.5")}, {QStringLiteral("txtMin"), QStringLiteral("0")}},
                         QStringLiteral("Option2")};
    QVERIFY(power->plot(root, f.context()));
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(!findPlot(u"nothing"));
}

QTEST_APPLESS_MAIN(TestPlotCatalog)
#include "tst_plot_catalog.moc"
