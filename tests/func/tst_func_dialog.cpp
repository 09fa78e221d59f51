/*
 * Drives the custom function dialog through a real main window with key presses and clicks, then
 * checks the dialog's controls, the messages and the graphs on the canvas. Each test builds its
 * own frmMain and gets the dialog from pressCtrlF, which accepts just one open dialog, so
 * leftovers are closed between tests. The tests that press Return first give the window a
 * MessageLog, where a refusal can be read as text. After an accepted press the dialog is deleted,
 * which they see through a QPointer that turns null.
 */
#include "func/func_fields.h"
#include "shell/frm_main.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using quillon::frmMain;
using namespace quillon::test;

namespace {

// Ctrl+F where the focus happens to be in the main window; the one dialog it opened.
QWidget* pressCtrlF(frmMain& main)
{
    main.show();
    main.activateWindow();
    // QVERIFY leaves its function with a bare return, so a helper with a result reports failure as
    // null, and its callers test for that.
    if (!QTest::qWaitForWindowActive(&main))
        return nullptr;
    QWidget* focused = control(&main, "cmdLogx");
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_F, Qt::ControlModifier);
    const QWidgetList found = topLevelsNamed(QStringLiteral("frmFunc"));
    // Two dialogs of this name fail here as surely as none, which shows up one that outlived its
    // closing.
    if (found.size() != 1 || !found.front()->isVisible())
        return nullptr;
    found.front()->activateWindow();
    return QTest::qWaitForWindowActive(found.front()) ? found.front() : nullptr;
}

} // namespace

class TestFuncDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensFromCtrlFWithItsRecords();
    void optionFillsItsExampleAndNamesTheVariable();
    void okShowsTheFaultsPlaceOrDrawsAndCloses();
    void aRefusedTextHasTheCaretAtItsFault_data();
    void aRefusedTextHasTheCaretAtItsFault();
    void pressUndoesRedoesAndReopensFromASession();
};

void TestFuncDialog::initTestCase()
{
    useProgramFonts();
}

// Qt Test calls this after each test and each data row, also when a check failed and the test
// returned with its dialog open.
void TestFuncDialog::cleanup()
{
    closeDialogs();
}

void TestFuncDialog::opensFromCtrlFWithItsRecords()
{
    frmMain main(quillon::programDialogs());
    QWidget* dialog = pressCtrlF(main);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("自定义函数"));
    const quillon::DialogFields& d = quillon::funcDialog();
    for (const quillon::FieldRecord& field : d.fields) {
        auto* edit = control<QLineEdit>(dialog, field.name);
        QVERIFY2(edit, field.name);
        QCOMPARE(edit->text(), QString::fromUtf8(field.defaultText));
        QCOMPARE(edit->accessibleName(), QString::fromUtf8(field.spoken));
        QCOMPARE(edit->geometry(), twips(field.place.left, field.place.top, field.place.width, field.place.height));
    }
    for (const quillon::OptionRecord& option : d.options)
        QCOMPARE(control<QRadioButton>(dialog, option.name)->accessibleName(), QString::fromUtf8(option.spoken));
    QVERIFY(control<QRadioButton>(dialog, "Option1")->isChecked());
    // A screen reader names every control, each differently.
    QSet<QString> names;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLineEdit*>(widget))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        // A widget without an accessible interface gets an empty name and so fails the next check.
        const QString name = face ? face->text(QAccessible::Name) : QString();
        QVERIFY2(!name.trimmed().isEmpty() && !names.contains(name), qPrintable(widget->objectName()));
        names.insert(name);
    }
    // Five text fields, four option buttons, OK and Cancel make eleven.
    QCOMPARE(names.size(), 11);
    // Every field's label names it for the keyboard.
    QCOMPARE(control<QLabel>(dialog, "Label1")->buddy(), control(dialog, "txtExpr"));
    // The option buttons take one place in the chain, that of the checked one; the arrow keys move
    // between them.
    QCOMPARE(tabChain(dialog), (QStringList{"txtExpr", "Option1", "txtXMin", "txtXMax", "txtYMin",
                                            "txtYMax", "cmdOK", "cmdCancel"}));
    // A second Ctrl+F raises the same dialog.
    QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(topLevelsNamed(QStringLiteral("frmFunc")).size(), 1);
}

void TestFuncDialog::optionFillsItsExampleAndNamesTheVariable()
{
    frmMain main(quillon::programDialogs());
    QWidget* dialog = pressCtrlF(main);
    QVERIFY(dialog);
    auto* polar = control<QRadioButton>(dialog, "Option4");
    polar->click();
    // Choosing a form replaces the formula and the range with its example and puts the focus in
    // the formula.
    QCOMPARE(text(dialog, "txtExpr"), QStringLiteral("1+cos(\u03b8)"));
    QCOMPARE(text(dialog, "txtXMax"), QStringLiteral("2\u03c0"));
    QCOMPARE(control<QLabel>(dialog, "Label2")->text(), QStringLiteral("\u03b8 从"));
    QCOMPARE(dialog->focusWidget(), control(dialog, "txtExpr"));
    // The arrow keys choose the next form as a click does.
    polar->setFocus();
    // The setFocus has to come first, because choosing the form had moved the focus to txtExpr.
    QTest::keyClick(polar, Qt::Key_Left);
    QVERIFY(control<QRadioButton>(dialog, "Option3")->isChecked());
    QCOMPARE(text(dialog, "txtExpr"), QStringLiteral("2cos(t); sin(t)"));
    QCOMPARE(control<QLabel>(dialog, "Label2")->text(), QStringLiteral("t 从"));
}

void TestFuncDialog::okShowsTheFaultsPlaceOrDrawsAndCloses()
{
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    QPointer<QWidget> dialog = pressCtrlF(main);
    QVERIFY(dialog);
    // The open parenthesis is the fifth character, after 2, s, i and n.
    setText(dialog, "txtExpr", QStringLiteral("2sin(x+1"));
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(log.shown, QStringList{QStringLiteral("表达式第 5 个字符处缺少右括号。")});
    QVERIFY(dialog->isVisible());
    QVERIFY(main.canvas().graphs().empty());

    setText(dialog, "txtExpr", QStringLiteral("x\u00b2 \u2212 1"));
    QTest::keyClick(dialog, Qt::Key_Return);
    // QTRY_VERIFY runs the event loop while it waits, which a deletion put off with deleteLater
    // needs.
    QTRY_VERIFY(!dialog);
    QCOMPARE(log.shown.size(), 1);
    QCOMPARE(main.canvas().graphs().size(), std::size_t(1));
    QCOMPARE(main.canvas().graphs().front().description.formula.linear(), QStringLiteral("y = x\u00b2 \u2212 1"));
}

void TestFuncDialog::aRefusedTextHasTheCaretAtItsFault_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("caret"); // before the character the message names
    // Qt counts the caret from 0 and the messages count characters from 1, so character 5 gives
    // caret 4.
    QTest::newRow("an unclosed parenthesis") << "txtExpr" << "2sin(x+1" << "表达式第 5 个字符处缺少右括号。" << 4;
    QTest::newRow("an unknown name after y =") << "txtExpr" << "y = 2z" << "表达式第 6 个字符处有未知的名称“z”。" << 5;
    // This message gives no number, so the caret alone shows the place: the equal sign is the
    // sixth character, caret 5.
    QTest::newRow("an equation, at its equal sign") << "txtExpr" << "x\u00b2+y\u00b2=4"
                                                << "表达式是关于 x、y 的方程，自定义函数画不了方程：请写成 y 等于 x 的式子。" << 5;
    QTest::newRow("in a range's end") << "txtXMax" << "3+" << "自变量的最大值第 3 个字符处缺少运算数。" << 2;
}

void TestFuncDialog::aRefusedTextHasTheCaretAtItsFault()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, caret);
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    QPointer<QWidget> dialog = pressCtrlF(main);
    QVERIFY(dialog);
    setText(dialog, field.toLatin1().constData(), text);
    // The focus is moved away first, so finding it in the field afterwards proves that the refusal
    // put it there.
    control(dialog, "cmdOK")->setFocus();
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(log.shown, QStringList{message});
    auto* edit = control<QLineEdit>(dialog, field.toLatin1().constData());
    QCOMPARE(dialog->focusWidget(), edit);
    QCOMPARE(edit->cursorPosition(), caret);
    // With a selection, the next key typed would replace text instead of mending it at the caret.
    QVERIFY(!edit->hasSelectedText());
}

// The press the dialog records replays to the same picture, after undo and redo and
// from a session file, in the polar form over an earlier graph.
void TestFuncDialog::pressUndoesRedoesAndReopensFromASession()
{
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    QPointer<QWidget> dialog = pressCtrlF(main);
    QVERIFY(dialog);
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(!dialog);
    // Check1 keeps the first graph when the second is drawn, hence the two graphs counted below.
    control<QCheckBox>(&main, "Check1")->setChecked(true);
    dialog = pressCtrlF(main);
    QVERIFY(dialog);
    control<QRadioButton>(dialog, "Option4")->click();
    setText(dialog, "txtExpr", QStringLiteral("2sin(3\u03b8)"));
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(!dialog);
    // A deep copy shares no pixels with the canvas, so undo and redo can't alter what they are
    // compared with.
    const QImage pressed = main.canvas().Image().copy();
    QCOMPARE(main.canvas().graphs().size(), std::size_t(2));

    // The shortcuts need the main window to be active, and the dialog had been the active one
    // until it closed.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keySequence(&main, QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(main.canvas().graphs().size(), std::size_t(1));
    QTest::keySequence(&main, QKeySequence(QStringLiteral("Ctrl+Y")));
    QCOMPARE(main.canvas().Image(), pressed);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("typed.quillon"));
    QVERIFY(main.saveSession(path));
    // A second window starts without the first one's graphs, so its picture has to come from the
    // file.
    frmMain again(quillon::programDialogs());
    again.setMessageSink(&log);
    QVERIFY(again.openSession(path));
    QCOMPARE(again.canvas().Image(), pressed);
    QCOMPARE(again.canvas().graphs().back().description.formula.linear(), QStringLiteral("r = 2sin(3\u03b8)"));
    QVERIFY(log.shown.isEmpty());
}

QTEST_MAIN(TestFuncDialog)
#include "tst_func_dialog.moc"
