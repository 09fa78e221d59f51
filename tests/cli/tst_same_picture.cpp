#include "catalog/plot_catalog.h"
#include "core/view/session_file.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using quillon::frmMain;
using quillon::test::MessageLog;
using namespace quillon::test;

namespace {

// One press as a user makes it in the window: the fields typed into, in this order, the
// option button clicked first (none: the one selected on opening) and the check boxes.
// The button is the main window's, or the canvas's menu entry.
struct UserPress {
    const char* button;
    const char* dialog; // its window's name, which quillon-plot takes as well
    QList<QPair<QString, QString>> typed;
    QString option = {};
    bool overlay = false;
    bool noAxes = false;
};
using UserPresses = QList<UserPress>;

// The press made in the window, as a user makes it: the clicks and keys go to the
// controls, so that what the window does while the user types happens. Whether it drew.
bool pressInWindow(frmMain& main, const UserPress& press)
{
    control<QCheckBox>(&main, "Check1")->setChecked(press.overlay);
    control<QCheckBox>(&main, "Check2")->setChecked(press.noAxes);
    const QString dialogName = QString::fromLatin1(press.dialog);
    QPointer<QWidget> dialog;
    if (auto* action = control<QAction>(&main, press.button)) {
        action->trigger();
        const QWidgetList opened = topLevelsNamed(dialogName);
        if (opened.size() == 1)
            dialog = opened.front();
    } else {
        dialog = openDialog(main, QString::fromLatin1(press.button), dialogName);
    }
    if (!dialog)
        return false;
    if (!press.option.isEmpty())
        control<QRadioButton>(dialog, press.option)->click();
    for (const auto& [field, text] : press.typed) {
        auto* edit = control<QLineEdit>(dialog, field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("确定"))
            button->click();
    }
    deletePending();
    return !dialog;
}

// The same presses as quillon-plot's words: only the fields the user typed into.
QStringList commandWords(const UserPresses& presses)
{
    QStringList words;
    for (const UserPress& press : presses) {
        if (!words.isEmpty())
            words << QStringLiteral("--");
        words << QString::fromLatin1(press.dialog);
        for (const auto& [field, text] : press.typed)
            words << field + QLatin1Char('=') + text;
        if (!press.option.isEmpty())
            words << QStringLiteral("--option") << press.option;
        if (press.overlay)
            words << QStringLiteral("--overlay");
        if (press.noAxes)
            words << QStringLiteral("--no-axes");
    }
    return words;
}

bool runPlot(const QStringList& arguments, QString* err)
{
    QProcess process;
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        *err = QStringLiteral("the program did not finish");
        return false;
    }
    *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode() == 0;
}

QImage pixels(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The lines of an SVG, as the drawing's vectors: its path data and polylines in order,
// each without a point that repeats the one before, which draws nothing.
QStringList vectorsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + path};
    const QString svg = QString::fromUtf8(file.readAll());
    QStringList vectors;
    static const QRegularExpression shapes(QStringLiteral("\\b(?:d|points)=\"([^\"]*)\""));
    for (auto it = shapes.globalMatch(svg); it.hasNext();) {
        QStringList points;
        for (const QString& point : it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (points.isEmpty() || points.back() != point)
                points << point;
        }
        vectors << points.join(QLatin1Char(' '));
    }
    return vectors;
}

} // namespace

Q_DECLARE_METATYPE(UserPresses)

class TestSamePicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void oneGraphFromEveryRoad_data();
    void oneGraphFromEveryRoad();
    void cleanup() { closeDialogs(); }
};

void TestSamePicture::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    useProgramFonts();
}

void TestSamePicture::oneGraphFromEveryRoad_data()
{
    QTest::addColumn<UserPresses>("presses");
    const auto one = [](const char* name, UserPress press) {
        QTest::newRow(name) << UserPresses{press};
    };
    one("sine", {"cmdSin", "frmSin", {{"txtA", "2"}, {"txtEndAngle", "720"}}});
    one("cosine", {"cmdCos", "frmCos", {{"txtW", "2"}}});
    one("tangent", {"cmdTg", "frmTan", {}});
    one("cotangent", {"cmdCtg", "frmCtg", {{"txtFi", "30"}}});
    one("power, the fraction's form", {"cdmXmn", "frmXmn", {{"txtN", "1"}, {"txtM", "3"}}, "Option2"});
    one("exponential", {"cmdAx", "frmAx", {{"txtD", "0.5"}}});
    one("logarithm, the fraction's base", {"cmdLogx", "frmLogx", {}, "Option2"});
    one("circle", {"cmdYuan", "frmYuan", {{"txtR", "5"}}});
    one("ellipse", {"cmdTuoYuan", "frmTuoYuan", {{"txtA", "3"}, {"txtB", "6"}}});
    one("hyperbola, the second form", {"cmdShuanQuXian", "frmShuangQuXian", {{"txtA2", "3"}}, "Option2"});
    // Typing the negative parameter presets the range −4 to 0: the words alone must too.
    one("parabola typed negative", {"cmdPaoWuXian", "frmPaoWuXian", {{"txtP1", "-4"}}});
    // A field typed after the parameter keeps what the user typed there.
    one("parabola typed negative, then its own minimum",
        {"cmdPaoWuXian", "frmPaoWuXian", {{"txtP1", "-4"}, {"txtMin", "-2"}}});
    one("parabola, the second form typed negative",
        {"cmdPaoWuXian", "frmPaoWuXian", {{"txtP2", "-2"}}, "Option2"});
    one("typed function, polar", {"actFunc", "frmFunc", {{"txtExpr", "2sin(3theta)"}}, "Option4"});
    one("no axes", {"cmdYuan", "frmYuan", {}, {}, false, true});
    QTest::newRow("overlay") << UserPresses{{"cmdSin", "frmSin", {}},
                                            {"cmdCos", "frmCos", {{"txtA", "0.5"}}, {}, true}};
}

// The window's press, the replay of its document, quillon-plot given the texts the user
// typed and the session reopened, in the window and by quillon-plot, draw the same
// picture: the same pixels, and the same vectors in an SVG.
void TestSamePicture::oneGraphFromEveryRoad()
{
    QFETCH(UserPresses, presses);
    QTemporaryDir dir;
    MessageLog messages;
    frmMain main(quillon::programDialogs());
    main.setMessageSink(&messages);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    for (const UserPress& press : presses)
        QVERIFY(pressInWindow(main, press));
    QCOMPARE(messages.shown, QStringList());
    const QImage window = pixels(main.canvas().Image());
    const QSize size = main.canvas().Image().size();

    const QString session = dir.filePath(QStringLiteral("kept.quillon"));
    QVERIFY(main.saveSession(session));
    QString problem;
    const std::optional<quillon::Session> kept = quillon::LoadSession(session, quillon::pressProblem, &problem);
    QVERIFY2(kept, qPrintable(problem));
    const std::optional<quillon::PressDocument> document =
        quillon::documentOf(kept->presses, quillon::runPress, size, messages);
    QVERIFY(document);
    quillon::Canvas replay(size);
    quillon::PlotState state;
    document->replay(quillon::runPress, replay, state, messages);
    QCOMPARE(pixels(replay.Image()), window);

    const QStringList words = commandWords(presses);
    const QString png = dir.filePath(QStringLiteral("plot.png"));
    QString err;
    QVERIFY2(runPlot(QStringList{QStringLiteral("--size"), QString::number(size.width()),
                                 QStringLiteral("-o"), png} + words, &err),
             qPrintable(words.join(QLatin1Char(' ')) + QStringLiteral(": ") + err));
    QCOMPARE(pixels(QImage(png)), window);

    const QString windowSvg = dir.filePath(QStringLiteral("window.svg"));
    const QString plotSvg = dir.filePath(QStringLiteral("plot.svg"));
    QVERIFY(main.savePictureAs(windowSvg));
    QVERIFY2(runPlot(QStringList{QStringLiteral("--size"), QString::number(size.width()),
                                 QStringLiteral("-o"), plotSvg} + words, &err),
             qPrintable(err));
    const QStringList vectors = vectorsOf(windowSvg);
    QVERIFY(!vectors.isEmpty());
    QCOMPARE(vectorsOf(plotSvg), vectors);

    frmMain again(quillon::programDialogs());
    again.setMessageSink(&messages);
    QVERIFY(again.openSession(session));
    QCOMPARE(pixels(again.canvas().Image()), window);
    QCOMPARE(messages.shown, QStringList());

    const QString opened = dir.filePath(QStringLiteral("opened.png"));
    QVERIFY2(runPlot({QStringLiteral("--open"), session, QStringLiteral("--size"),
                      QString::number(size.width()), QStringLiteral("-o"), opened},
                     &err),
             qPrintable(err));
    QCOMPARE(pixels(QImage(opened)), window);
}

QTEST_MAIN(TestSamePicture)
#include "tst_same_picture.moc"
