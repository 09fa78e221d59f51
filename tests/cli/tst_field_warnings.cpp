#include <QProcess>
#include <QtTest>

// quillon-plot says on standard error how a field whose text is not a number was read,
// and still writes its file with status 0.
class TestFieldWarnings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void warns_data();
    void warns();
};

void TestFieldWarnings::warns_data()
{
    QTest::addColumn<QStringList>("arguments"); // OUT stands for the folder
    QTest::addColumn<QString>("err");
    QTest::newRow("phase in letters") << QStringList{"-o", "OUT/a.png", "sin", "txtFi=abc"}
                                      << "quillon-plot: sin: warning: 初相 Fi 读作 0\n";
    QTest::newRow("formulas and full-width digits say nothing")
        << QStringList{"-o", "OUT/a.png", "sin", "txtFi=π/3", "txtEndAngle=2π", "txtW=1/2", "txtA=２"} << "";
    QTest::newRow("each plot of a canvas")
        << QStringList{"-o", "OUT/a.svg", "circle", "txtR=1,5", "--", "ellipse", "--overlay", "txtB=2b"}
        << "quillon-plot: circle: warning: 半径 r 读作 1\nquillon-plot: ellipse: warning: 纵半轴 b 读作 2\n";
    // A panel is painted twice with its answers: it is said once.
    QTest::newRow("sheet with answers")
        << QStringList{"--sheet", "1x1", "--answers", "-o", "OUT/s.pdf", "exp", "txtD=3x"}
        << "quillon-plot: exp: warning: 底数 d 读作 3\n";
    QTest::newRow("batch job that writes its file")
        << QStringList{"--batch", "OUT/jobs.txt"} << "OUT/jobs.txt:2: cos: warning: 振幅 A 读作 2\n";
    // Replayed from a session, each press is said as it was pressed, a cleared one too.
    QTest::newRow("session opened")
        << QStringList{"--open", "OUT/lesson.quillon", "-o", "OUT/a.png"}
        << "quillon-plot: sin: warning: 初相 Fi 读作 0\nquillon-plot: cos: warning: 振幅 A 读作 2\n";
}

void TestFieldWarnings::warns()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QFile jobs(dir.filePath(QStringLiteral("jobs.txt")));
    QVERIFY(jobs.open(QIODevice::WriteOnly));
    jobs.write("-o a.png sin\n-o b.png cos txtA=2a\n");
    jobs.close();
    QFile session(dir.filePath(QStringLiteral("lesson.quillon")));
    QVERIFY(session.open(QIODevice::WriteOnly));
    session.write(R"({"format": "quillon-session", "version": 1, "presses": [
        {"plot": "frmSin", "texts": {"txtFi": "abc"}}, {"clear": true},
        {"plot": "frmCos", "texts": {"txtA": "2a", "txtW": "1/2"}}]})");
    session.close();
    for (QString& word : arguments)
        word.replace(QLatin1String("OUT"), dir.path());
    QProcess program;
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(QUILLON_PLOT_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err.replace(QLatin1String("OUT"), dir.path()));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QDir(dir.path()).entryList({"a.*", "s.pdf", "b.png"}, QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestFieldWarnings)
#include "tst_field_warnings.moc"
