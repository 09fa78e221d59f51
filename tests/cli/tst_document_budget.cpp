#include "catalog/plot_catalog.h"
#include "cli/plot_command.h"
#include "core/view/session_file.h"

#include <QtTest>

using quillon::Press;
using quillon::Session;

namespace {

const QString TooMuchWork =
    QStringLiteral("计算量过大！要计算的点超过 3000 万个，请减少图形或简化公式。");

// A curve that jumps across the canvas at every step: each press refines to the most
// points a curve may have.
Press jagged(bool overlay)
{
    return Press{QStringLiteral("frmFunc"), {{QStringLiteral("txtExpr"), QStringLiteral("tan(1e6x)")}},
                 {}, {overlay, false}};
}

// A thousand overlaid jagged curves, or a thousand overlaid default presses of every
// plot in turn: the most graphs a canvas keeps, once too much work, once not.
Session thousandPresses(bool heavy)
{
    const std::vector<quillon::PlotKind>& plots = quillon::plotCatalog();
    Session session;
    for (std::size_t i = 0; i < 1000; ++i) {
        const QString plot = QLatin1String(plots[i % plots.size()].window);
        session.presses.push_back(heavy ? jagged(i > 0) : Press{plot, {}, {}, {i > 0, false}});
    }
    return session;
}

// The words of overlaid jagged presses on the command line.
QStringList jaggedPlots(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            words << QStringLiteral("--");
        words << QStringLiteral("func") << QStringLiteral("txtExpr=tan(1e6x)") << QStringLiteral("--overlay");
    }
    return words;
}

} // namespace

class TestDocumentBudget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentPastTheBudget_data();
    void documentPastTheBudget();
};

void TestDocumentBudget::documentPastTheBudget_data()
{
    QTest::addColumn<bool>("heavy");
    QTest::addColumn<QString>("output"); // the file asked for, in the test's folder
    QTest::addColumn<bool>("batch");     // the request as a line of a batch, with a light job after it
    QTest::addColumn<QString>("where");  // how the message begins

    QTest::newRow("heavy session opened") << true << "out.png" << false << "quillon-plot: heavy.quillon: ";
    QTest::newRow("heavy plots saved as a session") << true << "out.quillon" << false << "quillon-plot: ";
    QTest::newRow("heavy session in a batch") << true << "out.svg" << true << "jobs.txt:1: heavy.quillon: ";
    QTest::newRow("thousand default presses fitted") << false << "out.png" << false << "";
}

// Past the budget the request says so, exits with 1 and writes nothing, in a batch as alone,
// and the batch goes on; a document of many ordinary presses is well within it.
void TestDocumentBudget::documentPastTheBudget()
{
    QFETCH(bool, heavy);
    QFETCH(QString, output);
    QFETCH(bool, batch);
    QFETCH(QString, where);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    QString reason;
    const QString session = heavy ? QStringLiteral("heavy.quillon") : QStringLiteral("light.quillon");
    QVERIFY2(quillon::SaveSession(thousandPresses(heavy), session, &reason), qPrintable(reason));

    QStringList request{QStringLiteral("-o"), output};
    request << (output.endsWith(QLatin1String(".quillon")) ? jaggedPlots(300)
                                                           : QStringList{QStringLiteral("--open"), session});
    if (!heavy)
        request << QStringLiteral("--fit"); // replayed twice more
    QStringList arguments = request;
    if (batch) {
        QFile jobs(QStringLiteral("jobs.txt"));
        QVERIFY(jobs.open(QIODevice::WriteOnly));
        jobs.write(request.join(QLatin1Char(' ')).toUtf8() + "\n-o light.png sin\n");
        jobs.close();
        arguments = QStringList{QStringLiteral("--batch"), QStringLiteral("jobs.txt")};
    }
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = quillon::cli::run(arguments, outStream, errStream);
    errStream.flush();

    if (!heavy) {
        QCOMPARE(err, QString());
        QCOMPARE(status, 0);
        QVERIFY(QFileInfo(output).size() > 0);
        return;
    }
    QCOMPARE(err, where + TooMuchWork + QLatin1Char('\n'));
    QCOMPARE(status, 1);
    QVERIFY(!QFileInfo::exists(output));
    QCOMPARE(QFileInfo::exists(QStringLiteral("light.png")), batch);
}

QTEST_MAIN(TestDocumentBudget)
#include "tst_document_budget.moc"
