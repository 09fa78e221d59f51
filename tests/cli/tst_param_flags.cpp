/*
 * Checks the flags --param, --vary param.<letter> and --steps by running whole command lines
 * through runPlotWords. For parameters the proof is by pixels: the picture drawn with the flag
 * must equal the one drawn from a formula with the numbers typed in. For steps the text of the PDF
 * is searched for captions and points. Wrong command lines must end with status 2, a telling
 * message and an empty folder. Files go to a temporary folder that lasts as long as the test
 * function or data row.
 */
#include "plot_words.h"
#include "support/pdf_pages.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using quillon::test::runPlotWords;

// Gives a null image when the run fails, after printing its error output. Two null images compare
// equal, so callers must test for null before they compare.
QImage picture(const QTemporaryDir& dir, const QString& line, const QString& name)
{
    const QString path = dir.filePath(name);
    const quillon::test::PlotOutcome outcome = runPlotWords(QStringLiteral("-o OUT ") + line, path);
    if (outcome.status != 0) {
        qWarning("%s", qPrintable(outcome.err));
        return {};
    }
    // Comparing QImages takes the pixel format into account, so both sides of a comparison are
    // brought to RGB32 first.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// --param gives a typed formula's parameter; --vary param.<letter> varies one.
class TestParamFlags : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parametersDrawAsTheirNumbers_data();
    void parametersDrawAsTheirNumbers();
    void sessionKeepsParameters();
    void stepsOnASheet();
    void usageErrors_data();
    void usageErrors();
};

void TestParamFlags::parametersDrawAsTheirNumbers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("typed"); // each picture with the numbers typed in
    // No b is given, and the typed formula has plain x in its place: a parameter left out counts
    // as 1 here.
    QTest::newRow("given") << "func 'txtExpr=a sin(bx + c) + k' --param a=2 --param k=-1 --param c=π/3"
                           << QStringList{"func 'txtExpr=2sin(x + π/3) - 1'"};
    // The flag belongs to the plot it follows, here the second one, and takes a fraction: -1/2
    // must draw as -0.5.
    QTest::newRow("the last plot") << "func txtExpr=x -- func 'txtExpr=a x^2' --overlay --param a=-1/2"
                                   << QStringList{"func txtExpr=x -- func 'txtExpr=-0.5x^2' --overlay"};
    // 1:3:1 runs from 1 to 3 in steps of 1, so three frames are written, for b = 1, 2 and 3.
    QTest::newRow("varied, numbered")
        << "--vary param.b=1:3:1 func 'txtExpr=sin(bx)' txtXMin=0 txtXMax=2π"
        << QStringList{"func 'txtExpr=sin(x)' txtXMin=0 txtXMax=2π", "func 'txtExpr=sin(2x)' txtXMin=0 txtXMax=2π",
                       "func 'txtExpr=sin(3x)' txtXMin=0 txtXMax=2π"};
}

void TestParamFlags::parametersDrawAsTheirNumbers()
{
    QFETCH(QString, line);
    QFETCH(QStringList, typed);
    QTemporaryDir dir;
    // A line that starts with --vary writes one file for each value; the other lines write a
    // single one.
    const bool numbered = line.startsWith(QLatin1String("--vary"));
    const QString output = numbered ? QStringLiteral("frame-%d.png") : QStringLiteral("given.png");
    const quillon::test::PlotOutcome outcome = runPlotWords(QStringLiteral("-o OUT ") + line, dir.filePath(output));
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // Frames are numbered from 1 while the list counts from 0, so typed[0] belongs to
        // frame-1.png.
        const QString name = numbered ? QStringLiteral("frame-%1.png").arg(i + 1) : output;
        const QImage given = QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
        // typed.png is written anew on each round, so it has to be read before the next one.
        const QImage expected = picture(dir, typed[i], QStringLiteral("typed.png"));
        QVERIFY2(!given.isNull() && !expected.isNull(), qPrintable(name));
        QVERIFY2(given == expected, qPrintable(QStringLiteral("%1 is not %2").arg(name, typed[i])));
    }
}

// A session keeps a parameter among its press's texts and draws it again as typed in.
void TestParamFlags::sessionKeepsParameters()
{
    QTemporaryDir dir;
    const QString session = dir.filePath(QStringLiteral("wave.quillon"));
    quillon::test::PlotOutcome outcome =
        runPlotWords(QStringLiteral("-o OUT func 'txtExpr=a sin(bx + c)' --param a=3 --param c=-π/2"), session);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    const QString reopened = dir.filePath(QStringLiteral("reopened.png"));
    outcome = runPlotWords(QStringLiteral("--open ") + session + QStringLiteral(" -o OUT"), reopened);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    const QString typedSession = dir.filePath(QStringLiteral("typed.quillon"));
    // The expected formula is saved as a session and opened as well, so both pictures take the
    // same way and differ only in how the numbers were given.
    outcome = runPlotWords(QStringLiteral("-o OUT func 'txtExpr=3sin(x - π/2)'"), typedSession);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    const QImage expected = picture(dir, QStringLiteral("--open ") + typedSession, QStringLiteral("typed.png"));
    QVERIFY(!expected.isNull());
    QVERIFY(QImage(reopened).convertToFormat(QImage::Format_RGB32) == expected);
}

// One panel a step, each with its formula and its change under it; the answer key lists
// the five points of each.
void TestParamFlags::stepsOnASheet()
{
    // QSKIP leaves the function, so without the tool nothing below is checked.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("steps.pdf"));
    // Stretching first, sin x on 0…2π becomes sin(2x) on 0…π. The phase of −90° is then a shift of
    // (π/2)/2 = π/4 to the right, giving π/4…5π/4, and last the height is halved. That makes four
    // panels, which fill the 2x2 sheet.
    const quillon::test::PlotOutcome outcome = runPlotWords(
        QStringLiteral("--sheet 2x2 --answers --steps stretch-first -o OUT sin txtA=1/2 txtW=2 txtFi=-90"), path);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    // pdftotext ends a page with a form feed, so the first piece is the students' sheet and the
    // second the answer key.
    const QStringList pages = quillon::test::pdfText(path).split(QLatin1Char('\f'));
    QVERIFY(pages.size() >= 2);
    // A long caption may be broken over lines in the PDF; without the breaks it can be found as
    // one string.
    const QString students = QString(pages[0]).remove(QLatin1Char('\n'));
    const QString answers = QString(pages[1]).remove(QLatin1Char('\n'));
    const QStringList captions = {"（1）y = sin x，0 ≤ x ≤ 2π",
                                  "（2）y = sin(2x)，0 ≤ x ≤ π",
                                  "各点的横坐标缩短到原来的 1/2 倍（纵坐标不变）",
                                  "（3）y = sin(2x − π/2)，π/4 ≤ x ≤ 5π/4",
                                  "向右平移 π/4 个单位",
                                  "（4）y = (1/2)sin(2x − π/2)，π/4 ≤ x ≤ 5π/4",
                                  "各点的纵坐标缩短到原来的 1/2 倍（横坐标不变）"};
    for (const QString& caption : captions) {
        QVERIFY2(students.contains(caption), qPrintable(caption));
        QVERIFY2(answers.contains(caption), qPrintable(caption));
    }
    // The five points of the last panel: x goes from π/4 to 5π/4 in steps of π/4 while y runs
    // through 0, 1/2, 0, −1/2, 0. The minus is the sign U+2212, so a hyphen here would not match.
    for (const char* point : {"(π/4, 0)", "(π/2, 1/2)", "(3π/4, 0)", "(π, −1/2)", "(5π/4, 0)"})
        QVERIFY2(answers.contains(QString::fromUtf8(point)), point);
}

void TestParamFlags::usageErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("said");
    const QString formula = QStringLiteral("-o OUT.png func 'txtExpr=a sin(bx + c) + k' ");
    // z is outside the set of parameter letters, while m in the next row belongs to it but does
    // not occur in this formula; the two cases have different messages.
    QTest::newRow("no parameter") << formula + "--param z=1" << "'z' is no parameter; the parameters are a b c d h k m n p q";
    QTest::newRow("not in the formula") << formula + "--param m=1" << "the formula has no m; its parameters are a b c k";
    QTest::newRow("a formula without any") << "-o OUT.png func txtExpr=x --param a=1" << "the formula has no parameter";
    QTest::newRow("not a number") << formula + "--param a=2x" << "'2x' is not a number";
    QTest::newRow("empty") << formula + "--param a=" << "'' is not a number";
    QTest::newRow("no value") << formula + "--param a" << "--param takes NAME=VALUE";
    QTest::newRow("not a typed formula") << "-o OUT.png sin --param a=1" << "not of sin";
    QTest::newRow("steps without a sheet") << "--steps shift-first -o OUT.png sin" << "give --sheet";
    QTest::newRow("steps in no order") << "--sheet 2x2 --steps first -o OUT.pdf sin" << "shift-first or stretch-first";
    QTest::newRow("steps of a plot without them")
        << "--sheet 2x2 --steps shift-first -o OUT.pdf tan" << "the tan plot has no transformation steps";
    QTest::newRow("steps and frames")
        << "--sheet 2x2 --steps shift-first --vary txtA=1:2:1 -o OUT.pdf sin" << "give one";
    QTest::newRow("steps kept in a session")
        << "--sheet 2x2 --steps shift-first -o OUT.quillon sin" << "as .pdf or .png";
    // A varied parameter is looked up as a field of the plot, so the complaint speaks of a field
    // where --param would speak of the formula.
    QTest::newRow("varied, not in the formula")
        << "--vary param.m=1:2:1 -o OUT.gif func 'txtExpr=a x'" << "func has no field 'param.m'";
}

void TestParamFlags::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const quillon::test::PlotOutcome outcome = runPlotWords(line, dir.filePath(QStringLiteral("out")));
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains(said), qPrintable(outcome.err));
    // The command line must be refused before an output file is created.
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(TestParamFlags)
#include "tst_param_flags.moc"
