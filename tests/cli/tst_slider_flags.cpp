/*
 * Checks the --slider flag of quillon-plot from both sides: what a written session holds, and what
 * is refused. The accepted cases run the program, load the session file again through LoadSession
 * and compare each slider's field, range and value. The refused ones need a usage error with the
 * right complaint and a directory left empty.
 */
#include "catalog/plot_catalog.h"
#include "plot_words.h"
#include "core/view/session_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using quillon::test::runPlotWords;

class TestSliderFlags : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptOnTheLastPlot();
    void onParameters();
    void usageErrors_data();
    void usageErrors();
};

// The slider goes on the last step of the session written, an opened session's first,
// each read as its field reads it.
void TestSliderFlags::keptOnTheLastPlot()
{
    // The second run opens the first one's session, adds a cosine and saves under a new name, so
    // the file read back must hold sliders from both runs.
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.quillon"));
    QCOMPARE(runPlotWords(QStringLiteral("-o OUT sin --slider txtFi=-π:π:π/12"), first).status, 0);
    const QString both = dir.filePath(QStringLiteral("both.quillon"));
    QCOMPARE(runPlotWords(QStringLiteral("--open ") + first + QStringLiteral(" -o OUT cos txtA=2 --overlay --slider txtA=0:4:0.5"),
                          both).status,
             0);
    QString problem;
    const std::optional<quillon::Session> read = quillon::LoadSession(both, quillon::pressProblem, &problem);
    // The optional is tested before any use of it, and the slider count before the indexing; a
    // session that fails to load is reported with its own problem text.
    QVERIFY2(read, qPrintable(problem));
    QCOMPARE(read->presses.size(), 2u);
    QCOMPARE(read->sliders.size(), 2u);
    const quillon::SliderSetting& phase = read->sliders[0];
    QCOMPARE(phase.step, 0u);
    QCOMPARE(phase.field, QStringLiteral("txtFi"));
    // In a field in degrees π is 180.
    QCOMPARE(phase.range, (quillon::SliderRange{-180, 180, 15}));
    // No txtFi was given, so the slider stands at the field's own 0, not at the start of its
    // range, -180.
    QCOMPARE(phase.value, 0.0);
    const quillon::SliderSetting& amplitude = read->sliders[1];
    QCOMPARE(amplitude.step, 1u);
    QCOMPARE(amplitude.range, (quillon::SliderRange{0, 4, 0.5}));
    QCOMPARE(amplitude.value, 2.0);
    // The flag has no place for a duration or a mode, so these two are the defaults.
    QCOMPARE(amplitude.seconds, 5);
    QCOMPARE(amplitude.mode, quillon::SweepMode::BackAndForth);
}

// A typed formula's parameters take sliders as fields do: at the value --param gives, else 1.
void TestSliderFlags::onParameters()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("params.quillon"));
    QCOMPARE(runPlotWords(QStringLiteral("-o OUT func txtExpr=a*sin(x)+k --param a=2 --slider param.a=0:4:0.5 "
                                         "--slider param.k=-2:2:0.5"),
                          path)
                 .status,
             0);
    QString problem;
    const std::optional<quillon::Session> read = quillon::LoadSession(path, quillon::pressProblem, &problem);
    // Sliders are expected in the order of their flags. Only a was given a value, so k must stand
    // at 1 and not at the middle of its range, 0.
    QVERIFY2(read, qPrintable(problem));
    QCOMPARE(read->sliders.size(), 2u);
    QCOMPARE(read->sliders[0].field, QStringLiteral("param.a"));
    QCOMPARE(read->sliders[0].value, 2.0);
    QCOMPARE(read->sliders[1].field, QStringLiteral("param.k"));
    QCOMPARE(read->sliders[1].value, 1.0);
}

void TestSliderFlags::usageErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("said");
    QTest::newRow("not a session") << "-o OUT.png sin --slider txtA=0:2:1" << "-o FILE.quillon";
    QTest::newRow("on a sheet") << "--sheet 1x1 -o OUT.quillon sin --slider txtA=0:2:1" << "-o FILE.quillon";
    QTest::newRow("unknown field") << "-o OUT.quillon sin --slider txtR=0:2:1" << "sin has no field 'txtR'";
    QTest::newRow("not a number") << "-o OUT.quillon sin --slider txtA=0:2x:1" << "'2x' is not a number";
    QTest::newRow("no range") << "-o OUT.quillon sin --slider txtA=0:2" << "--slider takes FIELD=FROM:TO:STEP";
    QTest::newRow("backwards") << "-o OUT.quillon sin --slider txtA=2:0:1" << "FROM must be below TO";
    QTest::newRow("step of 0") << "-o OUT.quillon sin --slider txtA=0:2:0" << "the step above 0";
    // From 0 to 2 in steps of 0.00001 makes 200000 steps, twice the limit.
    QTest::newRow("too many steps") << "-o OUT.quillon sin --slider txtA=0:2:0.00001" << "more than 100000 steps";
    QTest::newRow("parameter not used") << "-o OUT.quillon func txtExpr=a*x --slider param.b=0:2:1"
                                        << "func has no field 'param.b'";
    // The range is sound by itself; it is the 3 given for txtA that lies beyond its end.
    QTest::newRow("value outside") << "-o OUT.quillon sin txtA=3 --slider txtA=0:2:1" << "the field's value 3 is outside 0 to 2";
}

void TestSliderFlags::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const quillon::test::PlotOutcome outcome = runPlotWords(line, dir.filePath(QStringLiteral("lesson")));
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains(said), qPrintable(outcome.err));
    // The refusal must come before anything is written: even a partial session would leave the
    // directory not empty.
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(TestSliderFlags)
#include "tst_slider_flags.moc"
