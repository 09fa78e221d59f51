#include "catalog/plot_catalog.h"
#include "core/access/canvas_description.h"
#include "core/access/spoken_text.h"
#include "core/access/trace_point.h"
#include "shell/frm_main.h"
#include "shell/message_box.h"
#include "shell/spoken_news.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <functional>

using quillon::frmMain;
using namespace quillon::test;

namespace {

// The main window's button of each dialog, and its OK button.
struct Opener {
    const char* button;
    const char* dialog;
    const char* ok;
};

constexpr Opener Openers[] = {
    {"cmdSin", "frmSin", "cmdOK"},           {"cmdCos", "frmCos", "cmdOK"},
    {"cmdTg", "frmTan", "cmdOK"},            {"cmdCtg", "frmCtg", "cmdOK"},
    {"cdmXmn", "frmXmn", "cmdOK"},           {"cmdAx", "frmAx", "cmdOK"},
    {"cmdLogx", "frmLogx", "cmdOK"},         {"cmdYuan", "frmYuan", "Command1"},
    {"cmdTuoYuan", "frmTuoYuan", "Command1"}, {"cmdShuanQuXian", "frmShuangQuXian", "cmdOK"},
    {"cmdPaoWuXian", "frmPaoWuXian", "cmdOK"},
};

const Opener& opener(const QString& button)
{
    for (const Opener& o : Openers) {
        if (button == QLatin1String(o.button))
            return o;
    }
    qFatal("no dialog for that button");
}

QString accessible(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

QWidget* canvasOf(const frmMain& main)
{
    return control(&main, "Picture1");
}

// The dialog the button opens, or null when none opens.
QWidget* dialogOf(frmMain& main, const QString& button)
{
    return openDialog(main, button, QLatin1String(opener(button).dialog));
}

// Runs the steps on the main window: a function button opens its dialog and presses
// its OK; "overlay", "noAxes" tick a check box; "cls" clears.
void run(frmMain& main, const QStringList& steps)
{
    for (const QString& step : steps) {
        if (step == QLatin1String("overlay")) {
            control<QCheckBox>(&main, "Check1")->setChecked(true);
        } else if (step == QLatin1String("noAxes")) {
            control<QCheckBox>(&main, "Check2")->setChecked(true);
        } else if (step == QLatin1String("cls")) {
            control<QPushButton>(&main, "cmdCls")->click();
        } else {
            const Opener& o = opener(step);
            QWidget* dialog = openDialog(main, step, QLatin1String(o.dialog));
            QVERIFY(dialog);
            control<QPushButton>(dialog, o.ok)->click();
            deletePending();
        }
    }
}

// Shows the window and gives it the keyboard, as a window manager does on a desktop.
bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Records the actions of every menu that opens, and closes it.
class MenuWatcher : public QObject {
public:
    MenuWatcher() { QCoreApplication::instance()->installEventFilter(this); }

    QList<QStringList> opened;
    QStringList names;  // each menu's accessible name
    QStringList active; // the entry active as each menu closed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && event->type() == QEvent::Show) {
            QStringList texts;
            for (QAction* action : menu->actions())
                texts << action->text();
            opened << texts;
            names << accessible(menu, QAccessible::Name);
            QTimer::singleShot(0, menu, &QMenu::close);
        }
        if (menu && event->type() == QEvent::Hide)
            active << (menu->activeAction() ? menu->activeAction()->text() : QString());
        return QObject::eventFilter(watched, event);
    }
};

// Collects the accessibility events of the canvas, and of its news apart.
QList<QAccessible::Event> canvasEvents;
QList<QAccessible::Event> newsEvents;
QObject* watchedCanvas = nullptr;

void collect(QAccessibleEvent* event)
{
    if (event->object() == watchedCanvas)
        canvasEvents << event->type();
    else if (event->object() && event->object()->parent() == watchedCanvas &&
             qobject_cast<quillon::SpokenNews*>(event->object()))
        newsEvents << event->type();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void canvasDescribesWhatIsDrawn_data();
    void canvasDescribesWhatIsDrawn();
    void aPressThatDrawsNothingSaysSo();
    void okAnnouncesTheNewGraph();
    void arrowKeysChooseAsAClickDoes_data();
    void arrowKeysChooseAsAClickDoes();
    void ctrlTabReachesEveryField_data();
    void ctrlTabReachesEveryField();
    void fieldsSayTheirUnitAndDialogsTheirFormula_data();
    void fieldsSayTheirUnitAndDialogsTheirFormula();
    void fieldsAreReadByTheirNamesAndWhole_data();
    void fieldsAreReadByTheirNamesAndWhole();
    void canvasShowsItsFocus();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void contextMenuKeysOpenTheCanvasMenu_data();
    void contextMenuKeysOpenTheCanvasMenu();
    void messageBoxIsRead();
    void pointerReadsCoordinates();
};

void TestAccessibility::initTestCase()
{
    useProgramFonts();
    QAccessible::setActive(true); // as when a screen reader listens
}

void TestAccessibility::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    closeDialogs();
}

void TestAccessibility::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("button"); // empty for the main window
    QTest::newRow("frmMain") << QString();
    for (const Opener& o : Openers)
        QTest::newRow(o.dialog) << QString::fromLatin1(o.button);
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(QString, button);
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* window = &main;
    if (!button.isEmpty()) {
        window = dialogOf(main, button);
        QVERIFY(window);
    }
    QSet<QString> names;
    int controls = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!(qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
              widget->objectName() == QLatin1String("Picture1")))
            continue;
        ++controls;
        const QString name = accessible(widget, QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(widget->objectName() + QLatin1Char(' ') + name));
        names.insert(name);
    }
    QVERIFY(controls >= 3);
    // A frame and dialogs, not plain fillers.
    QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(),
             window == &main ? QAccessible::Window : QAccessible::Dialog);
    if (window == &main) {
        QCOMPARE(accessible(canvasOf(main), QAccessible::Name), QStringLiteral("画布"));
        return;
    }
    // The fields and option buttons say what their dialog's description says.
    const quillon::PlotKind* kind = quillon::findPlot(window->objectName());
    QVERIFY(kind);
    for (const quillon::PlotField& field : kind->fields)
        QCOMPARE(accessible(control(window, field.name), QAccessible::Name), field.spoken);
    for (const quillon::OptionRecord& option : kind->dialog->options)
        QCOMPARE(accessible(control(window, option.name), QAccessible::Name),
                 QString::fromUtf8(option.spoken));
}

void TestAccessibility::canvasDescribesWhatIsDrawn_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("description"); // as written
    QTest::addColumn<QString>("heard");       // a part of it as a reader is given it
    QTest::newRow("before a plot") << QStringList() << "画布是空白的。" << "画布是空白的。";
    QTest::newRow("sine") << QStringList{"cmdSin"}
                          << "正弦函数 y = sin(x)，x 从 0° 到 360°；横轴 −0.5 到 6.78，"
                             "纵轴 −4.14 到 4.14。画有坐标轴。"
                          << "正弦函数 y 等于 sin(x)，x 从 0 度到 360 度；横轴负零点五到六点七八";
    QTest::newRow("power") << QStringList{"cdmXmn"}
                           << "幂函数 y = x²，x 从 −2 到 2；横轴 −2.5 到 4.5，纵轴 −3.5 到 3.5。"
                              "画有坐标轴。"
                           << "幂函数 y 等于 x 的平方，x 从负 2 到 2；";
    QTest::newRow("circle without axes")
        << QStringList{"noAxes", "cmdYuan"}
        << "圆 x² + y² = 3²；横轴 −3.5 到 3.5，纵轴 −3.5 到 3.5。没有画坐标轴。"
        << "圆 x 的平方加 y 的平方等于 3 的平方；横轴负三点五到三点五";
    QTest::newRow("overlay, the newest first")
        << QStringList{"cmdSin", "overlay", "cmdCos"}
        << "余弦函数 y = cos(x)，x 从 0° 到 360°；横轴 −0.5 到 6.78，纵轴 −4.14 到 4.14。"
           "正弦函数 y = sin(x)，x 从 0° 到 360°。画有坐标轴。"
        << "。正弦函数 y 等于 sin(x)，x 从 0 度到 360 度。";
    QTest::newRow("after 清屏") << QStringList{"cmdSin", "cls"} << "画布是空白的。" << "画布是空白的。";
}

void TestAccessibility::canvasDescribesWhatIsDrawn()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, description);
    QFETCH(QString, heard);
    frmMain main(quillon::programDialogs());
    main.show();
    run(main, steps);
    // A reader is given the description in the words it is read in; documents keep it
    // as written.
    const QString said = accessible(canvasOf(main), QAccessible::Description);
    QVERIFY2(said.contains(heard), qPrintable(said));
    QCOMPARE(quillon::describeCanvas(main.canvas()), description);
    // How to hear the graph is the canvas's help; the description tells it too while it
    // has nothing else to tell.
    const QString hearing = quillon::hearingSentence();
    QCOMPARE(said, quillon::spokenText(main.canvas().graphs().empty() ? description + hearing : description));
    QCOMPARE(accessible(canvasOf(main), QAccessible::Help), hearing);
    // The news a screen reader speaks after a press is the newest graph, with the frame.
    QVERIFY2(description.startsWith(quillon::canvasNews(main.canvas())), qPrintable(said));
}

// A hyperbola without a size draws no line: its news says so rather than pass it for
// drawn.
void TestAccessibility::aPressThatDrawsNothingSaysSo()
{
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* dialog =
        openDialog(main, QStringLiteral("cmdShuanQuXian"), QStringLiteral("frmShuangQuXian"));
    QVERIFY(dialog);
    setText(dialog, "txtA1", QStringLiteral("0"));
    control<QPushButton>(dialog, "cmdOK")->click();
    deletePending();
    QCOMPARE(main.canvas().graphs().size(), std::size_t{1});
    const QString news = quillon::canvasNews(main.canvas());
    QVERIFY2(news.startsWith(QStringLiteral("双曲线 ")), qPrintable(news));
    QVERIFY2(news.contains(QStringLiteral("没有画出曲线")), qPrintable(news));
}

void TestAccessibility::okAnnouncesTheNewGraph()
{
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    // Qt hands events to the handler only while its platform's bridge is active: under
    // tests/a11y-session.sh, where it connects to the accessibility bus soon after the
    // start, not on the offscreen platform.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    if (!QAccessible::isActive())
        QSKIP("no active accessibility bridge on this platform");
    watchedCanvas = canvasOf(main);
    canvasEvents.clear();
    newsEvents.clear();
    QAccessible::installUpdateHandler(collect);
    run(main, {"cmdSin"});
    QCOMPARE(canvasEvents, QList<QAccessible::Event>{QAccessible::DescriptionChanged});
    // The news shows, for a reader to speak, once the window the dialog left is active.
    auto* news = canvasOf(main)->findChild<quillon::SpokenNews*>();
    QVERIFY(news);
    QCOMPARE(news->news(), quillon::canvasNews(main.canvas()));
    QVERIFY(showActive(main));
    QTRY_COMPARE(newsEvents, QList<QAccessible::Event>{QAccessible::ObjectShow});
    QCOMPARE(QAccessible::queryAccessibleInterface(news)->role(), QAccessible::Notification);
    QCOMPARE(QAccessible::queryAccessibleInterface(news)->text(QAccessible::Name),
             quillon::spokenText(news->news()));
    // A refused press changes nothing and says nothing new.
    QWidget* dialog = openDialog(main, QStringLiteral("cmdSin"), QStringLiteral("frmSin"));
    setText(dialog, "txtStartAngle", QStringLiteral("400"));
    control<QPushButton>(dialog, "cmdOK")->click();
    QCOMPARE(messages.shown.size(), 1);
    const auto described = [] { return canvasEvents.count(QAccessible::DescriptionChanged); };
    QCOMPARE(described(), 1);
    closeDialogs();
    QVERIFY(showActive(main));
    control<QPushButton>(&main, "cmdCls")->click();
    QCOMPARE(described(), 2);
    QTRY_COMPARE(newsEvents.size(), 2);
    QCOMPARE(news->news(), QStringLiteral("画布是空白的。"));
}

void TestAccessibility::arrowKeysChooseAsAClickDoes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("from"); // the option button the key is pressed on
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("range"); // txtMin..txtMax afterwards
    QTest::newRow("power, second form") << "cdmXmn" << "Option1" << int(Qt::Key_Right)
                                        << "Option2" << "txtM" << "0..3";
    QTest::newRow("power, back to the first") << "cdmXmn" << "Option2" << int(Qt::Key_Left)
                                              << "Option1" << "txtK" << "-2..2";
    QTest::newRow("exponential") << "cmdAx" << "Option1" << int(Qt::Key_Right) << "Option2"
                                 << "txtM" << "-3..3";
    QTest::newRow("logarithm") << "cmdLogx" << "Option1" << int(Qt::Key_Right) << "Option2"
                               << "txtM" << "0.15..10";
    QTest::newRow("parabola") << "cmdPaoWuXian" << "Option1" << int(Qt::Key_Right) << "Option2"
                              << "txtP2" << "0..4";
    // Up and Down choose where Left and Right do, also with the buttons side by side.
    QTest::newRow("power, Down") << "cdmXmn" << "Option1" << int(Qt::Key_Down) << "Option2"
                                 << "txtM" << "0..3";
    QTest::newRow("exponential, Down") << "cmdAx" << "Option1" << int(Qt::Key_Down) << "Option2"
                                       << "txtM" << "-3..3";
    QTest::newRow("logarithm, Down") << "cmdLogx" << "Option1" << int(Qt::Key_Down) << "Option2"
                                     << "txtM" << "0.15..10";
    QTest::newRow("logarithm, Up back") << "cmdLogx" << "Option2" << int(Qt::Key_Up) << "Option1"
                                        << "txtD" << "0.15..10";
    QTest::newRow("parabola, Down") << "cmdPaoWuXian" << "Option1" << int(Qt::Key_Down)
                                    << "Option2" << "txtP2" << "0..4";
}

void TestAccessibility::arrowKeysChooseAsAClickDoes()
{
    QFETCH(QString, button);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, chosen);
    QFETCH(QString, focus);
    QFETCH(QString, range);
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* dialog = dialogOf(main, button);
    QVERIFY(dialog);
    auto* start = control<QRadioButton>(dialog, from);
    start->click(); // selected and, by its handler, the focus elsewhere
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    auto* option = control<QRadioButton>(dialog, chosen);
    QVERIFY(option->isChecked());
    QCOMPARE(dialog->focusWidget()->objectName(), focus);
    QCOMPARE(text(dialog, "txtMin") + QStringLiteral("..") + text(dialog, "txtMax"), range);
    // The choice is told to screen readers.
    auto* news = dialog->findChild<quillon::SpokenNews*>();
    QVERIFY(news);
    QCOMPARE(news->news(), QStringLiteral("已选 ") + accessible(option, QAccessible::Name));
}

void TestAccessibility::ctrlTabReachesEveryField_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fields"); // Ctrl+Tab from the focus as the dialog opens
    QTest::newRow("logarithm, the bases that Tab passes by")
        << "cmdLogx" << QStringList{"txtD", "txtN", "txtM", "txtMin", "txtMax", "txtD"};
    QTest::newRow("sine, in the order of the window")
        << "cmdSin" << QStringList{"txtA", "txtW", "txtFi", "txtStartAngle", "txtEndAngle"};
    QTest::newRow("power") << "cdmXmn" << QStringList{"txtK", "txtN", "txtM", "txtMin", "txtMax"};
}

void TestAccessibility::ctrlTabReachesEveryField()
{
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* dialog = dialogOf(main, button);
    QVERIFY(dialog);
    const QStringList tabs = tabChain(dialog);
    for (const QString& field : fields) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(dialog->focusWidget()->objectName(), field);
    }
    // And back.
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dialog->focusWidget()->objectName(), fields.at(fields.size() - 2));
    // Tab itself goes as it went.
    QCOMPARE(tabChain(dialog).size(), tabs.size());
}

void TestAccessibility::fieldsSayTheirUnitAndDialogsTheirFormula_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");    // what a reader says of the field: its name,
    QTest::addColumn<QString>("unit");    // then its unit, if it has one
    QTest::addColumn<QString>("formula"); // and of the dialog as it opens, in words
    QTest::newRow("a sine's phase, in degrees")
        << "cmdSin" << "txtFi" << "初相 Fi" << "单位 度" << "y 等于 A sin(Wx 加 Fi)";
    QTest::newRow("a cotangent's start angle, in degrees")
        << "cmdCtg" << "txtStartAngle" << "起始角度" << "单位 度" << "y 等于 A cot(Wx 加 Fi)";
    QTest::newRow("an amplitude has no unit") << "cmdCos" << "txtA" << "振幅 A" << "" << "y 等于 A cos(Wx 加 Fi)";
    QTest::newRow("a circle's radius") << "cmdYuan" << "txtR" << "半径 r" << "" << "x 的平方加 y 的平方等于 r 的平方";
    QTest::newRow("an ellipse") << "cmdTuoYuan" << "txtB" << "纵半轴 b" << ""
                                << "a 的平方分之 x 的平方加 b 的平方分之 y 的平方等于 1";
}

void TestAccessibility::fieldsSayTheirUnitAndDialogsTheirFormula()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, formula);
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* dialog = dialogOf(main, button);
    QVERIFY(dialog);
    QCOMPARE(accessible(dialog, QAccessible::Description), formula);
    QCOMPARE(accessible(dialog, QAccessible::Name), dialog->windowTitle());
    auto* edit = control<QLineEdit>(dialog, field);
    QCOMPARE(accessible(edit, QAccessible::Name), name);
    QCOMPARE(accessible(edit, QAccessible::Description), unit);
}

void TestAccessibility::fieldsAreReadByTheirNamesAndWhole_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::newRow("amplitude, a label's buddy") << "cmdSin" << "txtA";
    QTest::newRow("phase, a label's buddy") << "cmdCos" << "txtFi";
    QTest::newRow("end angle, three digits") << "cmdSin" << "txtEndAngle";
    QTest::newRow("a tangent's start angle, negative") << "cmdTg" << "txtStartAngle";
    QTest::newRow("ellipse") << "cmdTuoYuan" << "txtA";
}

void TestAccessibility::fieldsAreReadByTheirNamesAndWhole()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* dialog = dialogOf(main, button);
    QVERIFY(dialog);
    auto* edit = control<QLineEdit>(dialog, field);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
    const quillon::PlotKind* kind = quillon::findPlot(dialog->objectName());
    QVERIFY(kind);
    for (const quillon::PlotField& record : kind->fields) {
        if (QLatin1String(record.name) == field)
            QCOMPARE(face->text(QAccessible::Name), record.spoken);
    }
    // No label names it over its own name.
    QVERIFY(face->relations(QAccessible::Label).isEmpty());
    QCOMPARE(face->role(), QAccessible::EditableText);
    QVERIFY(face->state().editable && face->state().focusable);
    // One run of attributes over the whole text, wherever a reader asks.
    QAccessibleTextInterface* text = face->textInterface();
    QVERIFY(text);
    const int length = int(edit->text().size());
    QCOMPARE(text->text(0, text->characterCount()), edit->text());
    for (int offset = 0; offset < length; ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
}

void TestAccessibility::canvasShowsItsFocus()
{
    frmMain main(quillon::programDialogs());
    run(main, {"cmdSin"});
    QVERIFY(showActive(main));
    QWidget* canvas = canvasOf(main);
    const QImage picture = main.canvas().Image().copy();
    control<QPushButton>(&main, "cmdSin")->setFocus();
    const QImage unfocused = canvas->grab().toImage();
    canvas->setFocus();
    QVERIFY(canvas->hasFocus());
    const QImage focused = canvas->grab().toImage();
    QVERIFY(focused != unfocused);
    // Only on the border: the interior shows the picture as it is.
    const QRect inside = canvas->contentsRect();
    QCOMPARE(focused.copy(inside), unfocused.copy(inside));
    QVERIFY(main.canvas().Image() == picture);
}

void TestAccessibility::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << "cmdSin"
                           << "frmSin";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "cmdYuan" << "frmYuan";
    QTest::newRow("Space still") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << "cmdAx"
                                 << "frmAx";
}

void TestAccessibility::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    frmMain main(quillon::programDialogs());
    QVERIFY(showActive(main));
    auto* focused = control<QPushButton>(&main, button);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key(key), modifiers);
    QTRY_COMPARE(topLevelsNamed(dialog).size(), 1);
}

void TestAccessibility::contextMenuKeysOpenTheCanvasMenu_data()
{
    QTest::addColumn<QString>("keys"); // as the X server is told of them
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("fromPlatform"); // the platform turns the key into the menu
    QTest::newRow("Shift+F10") << "shift+F10" << int(Qt::Key_F10)
                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Menu") << "Menu" << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << true;
}

void TestAccessibility::contextMenuKeysOpenTheCanvasMenu()
{
    QFETCH(QString, keys);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, fromPlatform);
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (fromPlatform && !onX)
        QSKIP("the platform makes this key's menu: run under tests/a11y-session.sh");
    if (onX && xdotool.isEmpty())
        QSKIP("xdotool is missing");
    frmMain main(quillon::programDialogs());
    QVERIFY(showActive(main));
    QWidget* canvas = canvasOf(main);
    canvas->setFocus();
    MenuWatcher menus;
    if (onX) {
        // Through the X server, as a keyboard's keys come.
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("key"), keys}), 0);
        QTRY_VERIFY(!menus.opened.isEmpty());
        QTest::qWait(300); // time for a second menu to show up
    } else {
        QTest::keyClick(canvas, Qt::Key(key), modifiers);
    }
    QCOMPARE(menus.opened.size(), 1);
    // Named, and open on its first entry, which a reader says at once.
    QCOMPARE(menus.names, QStringList{QStringLiteral("画布菜单")});
    QTRY_COMPARE(menus.active, QStringList{menus.opened.front().front()});
    QVERIFY(menus.opened.front().contains(QStringLiteral("复制")));
    QVERIFY(menus.opened.front().contains(QStringLiteral("另存为…")));
}

// A refused press shows Qt's own message box: a screen reader finds it as an alert and
// reads its text and its one button.
void TestAccessibility::messageBoxIsRead()
{
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* dialog = openDialog(main, QStringLiteral("cmdSin"), QStringLiteral("frmSin"));
    QVERIFY(dialog);
    setText(dialog, "txtStartAngle", QStringLiteral("400"));
    QAccessible::Role role = QAccessible::NoRole;
    QString shown;
    QStringList read;
    // Once the box shows: its text, and everything a reader can reach from it as it walks
    // the tree.
    const auto readBox = [&] {
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QAccessibleInterface* face = box ? QAccessible::queryAccessibleInterface(box) : nullptr;
            if (!face)
                return;
            role = face->role();
            shown = box->text();
            const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* at) {
                read << at->text(QAccessible::Name);
                for (int i = 0; i < at->childCount(); ++i)
                    walk(at->child(i));
            };
            walk(face);
            box->close();
        });
    };
    readBox();
    control<QPushButton>(dialog, "cmdOK")->click();
    QCOMPARE(role, QAccessible::AlertMessage);
    QVERIFY2(read.contains(QStringLiteral("起始角度大于终止角度！请检查")), qPrintable(read.join(u'|')));
    QVERIFY(read.contains(QStringLiteral("确定")));

    // A message with mathematics in it shows it as written and is read in words.
    read.clear();
    readBox();
    const QString message = QStringLiteral("“初相 Fi”读作 π/3（60°），y = −1.73。");
    quillon::MessageBoxSink().showMessage(message);
    QCOMPARE(shown, message);
    QVERIFY2(read.contains(QStringLiteral("“初相 Fi”读作 3 分之派（60 度），y 等于负一点七三。")),
             qPrintable(read.join(u'|')));
}

void TestAccessibility::pointerReadsCoordinates()
{
    frmMain main(quillon::programDialogs());
    QVERIFY(showActive(main));
    QWidget* canvas = canvasOf(main);
    const QPoint inside = canvas->contentsRect().topLeft() + QPoint(100, 60);
    const auto hover = [&] {
        QHelpEvent help(QEvent::ToolTip, inside, canvas->mapToGlobal(inside));
        QCoreApplication::sendEvent(canvas, &help);
    };
    hover(); // before the first plot: nothing
    QVERIFY(!QToolTip::isVisible());
    run(main, {"cmdSin", "cls"});
    hover(); // nor on a blank canvas after 清屏
    QVERIFY(!QToolTip::isVisible());
    run(main, {"cmdSin"});
    const QImage before = main.canvas().Image().copy();
    hover();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), quillon::pointerReading(main.canvas(), QPointF(100, 60)));
    QVERIFY(QToolTip::text().startsWith(QStringLiteral("x = ")));
    QVERIFY(main.canvas().Image() == before);
    QToolTip::hideText();
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
