#include "cli/batch.h"
#include "cli/draw_request.h"

#include <QtTest>

namespace {

// What a batch leaves behind: its status, its messages, and every file with its bytes.
struct BatchResult {
    int status = 0;
    QString err;
    QMap<QString, QByteArray> files;
};

// Runs the batch (OUT standing for a fresh folder, which is not shown in the result) on
// the workers given.
BatchResult runIn(const QByteArray& jobs, int workers)
{
    QTemporaryDir dir;
    const QString batch = dir.filePath(QStringLiteral("jobs.txt"));
    QFile file(batch);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(jobs).replace("OUT", dir.path().toUtf8())) < 0)
        qFatal("the batch cannot be written");
    file.close();
    BatchResult result;
    QTextStream err(&result.err);
    result.status = quillon::cli::runBatch(batch, err, false, workers);
    err.flush();
    result.err.replace(dir.path(), QStringLiteral("OUT"));
    QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile written(files.next());
        if (written.fileName() == batch)
            continue;
        if (!written.open(QIODevice::ReadOnly))
            qFatal("a written file cannot be read back");
        result.files.insert(QDir(dir.path()).relativeFilePath(written.fileName()), written.readAll());
    }
    return result;
}

// Many jobs of every outcome, in an order that a batch run on many workers could mix up.
QByteArray mixedJobs()
{
    QByteArray jobs;
    for (int i = 0; i < 60; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 6) {
        case 0: jobs += "-o OUT/p" + n + ".png sin txtA=" + QByteArray::number(1 + i % 5) + "\n"; break;
        case 1: jobs += "-o OUT/r" + n + ".png sin txtStartAngle=100 txtEndAngle=0\n"; break;
        case 2: jobs += "-o OUT/u" + n + ".png sine\n"; break;
        case 3: jobs += "-o OUT/none/x" + n + ".png cos\n"; break;
        case 4: jobs += "--size 120 -o OUT/s" + n + ".svg tan -- cot --overlay\n"; break;
        default: jobs += "\n# a comment\n--help\n"; break;
        }
    }
    return jobs;
}

} // namespace

class TestBatchOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsOneAfterAnother_data();
    void sameAsOneAfterAnother();
};

void TestBatchOrder::sameAsOneAfterAnother_data()
{
    QTest::addColumn<QByteArray>("jobs");
    QTest::addColumn<int>("status");
    QTest::newRow("many jobs, some refused") << mixedJobs() << quillon::cli::Refused;
    // The later job has the last word on a file, however long the earlier one takes.
    QByteArray sameFile;
    for (int i = 0; i < 20; ++i)
        sameFile += "-o OUT/same.png " + QByteArray(i % 2 ? "parabola" : "func txtExpr=sin(1000x)*x") + "\n";
    sameFile += "-o OUT/same.png power\n";
    QTest::newRow("one file written again and again") << sameFile << quillon::cli::Written;
    // A session an earlier job writes is opened by a later one.
    QTest::newRow("a session written, then opened")
        << QByteArray("-o OUT/a.quillon sin txtA=3\n-o OUT/b.png sin\n--open OUT/a.quillon -o OUT/c.svg\n"
                      "-o OUT/a.quillon cos\n--open OUT/a.quillon -o OUT/d.svg\n")
        << quillon::cli::Written;
    QTest::newRow("the points of a job as it runs")
        << QByteArray("-o OUT/a.png --points OUT/k.csv sin\n-o OUT/b.png --points OUT/k.csv cos\n"
                      "-o OUT/c.png --table OUT/k.csv tan\n")
        << quillon::cli::Written;
}

// A batch on many workers writes the same files and says the same, in the same order, as
// one whose jobs run one after another.
void TestBatchOrder::sameAsOneAfterAnother()
{
    QFETCH(QByteArray, jobs);
    QFETCH(int, status);
    const BatchResult alone = runIn(jobs, 1);
    QCOMPARE(alone.status, status);
    for (int round = 0; round < 3; ++round) {
        const BatchResult many = runIn(jobs, 8);
        QCOMPARE(many.status, alone.status);
        QCOMPARE(many.err, alone.err);
        QCOMPARE(many.files.keys(), alone.files.keys());
        for (const QString& name : alone.files.keys())
            QVERIFY2(many.files.value(name) == alone.files.value(name), qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestBatchOrder)
#include "tst_batch_order.moc"
