/*
 * Drives the main window by keyboard and menu and reads back what a screen reader would be given
 * about the curves on its canvas. Every table row gets a window of its own, so no trace point or
 * message carries over from one row to the next. Curves are drawn straight into the canvas, and
 * canvasChanged() has to follow before the next key is sent. The keys then move the trace point,
 * and the canvas's accessible description must carry the sentence for the place reached, with the
 * expected text put through spokenText() first. The menu test looks at the caught messages
 * instead, on a machine made to have no sound.
 */
#include "core/access/canvas_description.h"
#include "core/access/spoken_text.h"
#include "core/sound/graph_sound.h"
#include "core/access/trace_point.h"
#include "shell/frm_main.h"
#include "func/func_plots.h"
#include "trig/trig_plots.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

QWidget* picture(const frmMain& main)
{
    return main.findChild<QWidget*>(QStringLiteral("Picture1"));
}

QAction* listenEntry(const frmMain& main)
{
    // The entry is looked up by its exact text among the canvas's own actions, so renaming it
    // makes this return nullptr and the caller's QVERIFY fail.
    for (QAction* action : picture(main)->actions()) {
        if (action->text() == QStringLiteral("听图"))
            return action;
    }
    return nullptr;
}

// A curve as a plot draws one: its description first, then its trace through the
// points x = 0, 0.5, …, 10. In the frame of 0 to 10 by −10 to 10 the points lie more
// than a stop apart, so each one is a stop of the trace point.
void drawCurve(frmMain& main, double (*f)(double))
{
    quillon::Canvas& canvas = main.canvas();
    canvas.beginGraph({QStringLiteral("line"), {}, std::nullopt}, true);
    // A line of no length puts the pen at x = 0 and gives the trace its first point; LineTo names
    // only an end and goes on from there. For y = x − 5 it is (0, −5), the place the first Right
    // must report.
    canvas.Line(0, static_cast<float>(f(0)), 0, static_cast<float>(f(0)));
    // Halves are exact in float as in double, so the x drawn and the x given to f agree: i = 1 is
    // 0.5 and i = 20 is 10.
    for (int i = 1; i <= 20; ++i)
        canvas.LineTo(static_cast<float>(i) / 2, static_cast<float>(f(i / 2.0)), canvas.ForeColor());
    main.canvasChanged();
}

// The main window shown, with its messages caught.
struct Window {
    Window()
    {
        main.setMessageSink(&messages);
        main.show();
    }
    frmMain main{quillon::programDialogs()};
    MessageLog messages;
};

QString description(QWidget* widget)
{
    // Asks the accessibility interface and not the widget, so the tests compare the very text
    // assistive programs receive.
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

} // namespace

class TestGraphListener : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first row; the _data slots below fill the table for the
    // test of the same name.
    void initTestCase();
    void withoutAudioTheMenuEntryTellsWhy_data();
    void withoutAudioTheMenuEntryTellsWhy();
    void keysWalkTheTracePoint_data();
    void keysWalkTheTracePoint();
    void pageKeysWalkTheKeyPoints_data();
    void pageKeysWalkTheKeyPoints();
    void traceSaysTheCurvesExactValue_data();
    void traceSaysTheCurvesExactValue();
};

void TestGraphListener::initTestCase()
{
    // Whatever sound server this machine has, the window must find none.
    qputenv("PULSE_SERVER", "unix:/nonexistent/quillon-test");
    // Adds the audio plug-ins' directory to those Qt searches. Both settings must be in place
    // before the first window is built.
    QCoreApplication::addLibraryPath(QStringLiteral(QUILLON_AUDIO_DIR));
}

void TestGraphListener::withoutAudioTheMenuEntryTellsWhy_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("message");
    const QString noAudio = QStringLiteral("没有可用的音频输出设备，无法播放声音。");
    const QString nothing = QString::fromUtf8(quillon::messages::NothingToHear);
    // Two states by two ways in: with nothing drawn the message is about the empty canvas, even
    // though there is no audio device either. That pins which of the two reasons is told first.
    QTest::newRow("nothing drawn, menu") << false << false << nothing;
    QTest::newRow("nothing drawn, Ctrl+L") << false << true << nothing;
    QTest::newRow("a curve, no audio device, menu") << true << false << noAudio;
    QTest::newRow("a curve, no audio device, Ctrl+L") << true << true << noAudio;
}

void TestGraphListener::withoutAudioTheMenuEntryTellsWhy()
{
    QFETCH(bool, drawn);
    QFETCH(bool, byKey);
    QFETCH(QString, message);
    Window window;
    frmMain& main = window.main;
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Corners are given as left, top, right, bottom, so 10 before −10 makes y grow upwards.
    main.canvas().Scale(0, 10, 10, -10);
    if (drawn)
        drawCurve(main, [](double x) { return x - 5; });
    QAction* listen = listenEntry(main);
    QVERIFY(listen);
    QCOMPARE(listen->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    // The key goes to the main window and not to the canvas, so the shortcut has to work without
    // the canvas being addressed.
    if (byKey)
        QTest::keyClick(&main, Qt::Key_L, Qt::ControlModifier);
    else
        listen->trigger();
    // Exactly one message, so a press may not tell both reasons. Only its beginning is compared,
    // which leaves room for details after it.
    QCOMPARE(window.messages.shown.size(), 1);
    QVERIFY2(window.messages.shown[0].startsWith(message), qPrintable(window.messages.shown[0]));
    // Nothing plays: the entry is not checked and Esc has nothing to stop.
    QVERIFY(!listen->isChecked());
    auto* stop = main.findChild<QAction*>(QStringLiteral("actStopListening"));
    QVERIFY(stop);
    QVERIFY(!stop->isEnabled());
}

void TestGraphListener::keysWalkTheTracePoint_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("point"); // the trace point's sentence, naming its curve
    QTest::newRow("no key yet") << "" << "";
    // The first key only places the point: Right gives x = 0, and each further Right moves one
    // stop of 0.5. Three of them therefore reach x = 1, where y = x − 5 is −4 and the curve drawn
    // before it is at 4.
    QTest::newRow("Right starts at the beginning") << "Right" << "第 2 条曲线，line，描点 x = 0，y = −5";
    QTest::newRow("Right Right") << "Right Right" << "第 2 条曲线，line，描点 x = 0.5，y = −4.5";
    QTest::newRow("Left at the beginning stays") << "Right Left" << "第 2 条曲线，line，描点 x = 0，y = −5";
    QTest::newRow("End") << "End" << "第 2 条曲线，line，描点 x = 10，y = 5";
    QTest::newRow("End Left") << "End Left" << "第 2 条曲线，line，描点 x = 9.5，y = 4.5";
    QTest::newRow("Right at the end stays") << "End Right" << "第 2 条曲线，line，描点 x = 10，y = 5";
    QTest::newRow("End Home") << "End Home" << "第 2 条曲线，line，描点 x = 0，y = −5";
    QTest::newRow("Up to the curve drawn before, at the same x")
        << "Right Right Right Up" << "第 1 条曲线，line，描点 x = 1，y = 4";
    QTest::newRow("Up then Down again") << "Right Right Right Up Down" << "第 2 条曲线，line，描点 x = 1，y = −4";
    QTest::newRow("Down past the last curve stays") << "Right Down" << "第 2 条曲线，line，描点 x = 0，y = −5";
    // The first Up already places the point at x = 0, and the two after it change nothing, so the
    // closing Right gives x = 0.5 on curve 1, with y = 5 − 0.5 = 4.5.
    QTest::newRow("Up past the first curve stays") << "Up Up Up Right" << "第 1 条曲线，line，描点 x = 0.5，y = 4.5";
    QTest::newRow("clearing takes the point away") << "Right Right Cls" << "";
}

void TestGraphListener::keysWalkTheTracePoint()
{
    QFETCH(QString, keys);
    QFETCH(QString, point);
    Window window;
    frmMain& main = window.main;
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Axes, then y = 5 − x, then y = x − 5 in overlay: the last one is walked first.
    main.canvas().Scale(0, 10, 10, -10);
    // Drawn before any beginGraph(), so the axis is not counted: the two curves below are numbered
    // 1 and 2 in the expected sentences.
    main.canvas().Line(0, 0, 10, 0);
    drawCurve(main, [](double x) { return 5 - x; });
    drawCurve(main, [](double x) { return x - 5; });
    // A deep copy, since the canvas's own image may be painted on while the keys are handled.
    const QImage before = main.canvas().Image().copy();
    QWidget* canvas = picture(main);
    canvas->setFocus();
    const std::map<QString, Qt::Key> named = {
        {QStringLiteral("Left"), Qt::Key_Left}, {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Home"), Qt::Key_Home}, {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Up"), Qt::Key_Up},     {QStringLiteral("Down"), Qt::Key_Down}};
    // Skipping empty parts lets the row without keys send none; an empty name would make
    // named.at() throw. It throws for a misspelt key too, so a mistyped row cannot pass unnoticed.
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (key == QLatin1String("Cls")) {
            // Clearing goes through the window's own button, so whatever the window does on a
            // clear, dropping the trace point included, is tested as well.
            main.findChild<QPushButton*>(QStringLiteral("cmdCls"))->click();
        } else {
            QTest::keyClick(canvas, named.at(key));
        }
    }
    const QString hearing = quillon::hearingSentence();
    QVERIFY(hearing.contains(QStringLiteral("听图")) && hearing.contains(QStringLiteral("Ctrl+L")));
    // What the canvas shows comes first, then the trace point; how to hear the graph is
    // the canvas's help, and the description's only while there is nothing else to say.
    const QString note = point.isEmpty() ? QString() : point + QStringLiteral("。");
    // The order matters, as the text is built in it: the point's sentence, then the hint. After
    // Cls the note is empty and no graph is left, so the hint is all that is added.
    QStringList extra{note};
    if (main.canvas().graphs().empty())
        extra << hearing;
    // The expected text comes from the same describeCanvas(), so this line pins what is added to
    // the description and that nothing else is. The wording for the canvas itself is not tested
    // here.
    QCOMPARE(description(canvas), quillon::spokenText(quillon::describeCanvas(main.canvas(), extra)));
    QVERIFY(description(canvas).endsWith(quillon::spokenText(extra.join(QString()))));
    QCOMPARE(QAccessible::queryAccessibleInterface(canvas)->text(QAccessible::Help), hearing);
    // The marker is over the view, never in the picture.
    QVERIFY(window.messages.shown.isEmpty());
    // Clearing does change the picture, so the rows with Cls are left out of the comparison.
    if (!keys.contains(QLatin1String("Cls")))
        QVERIFY(main.canvas().Image() == before);
}

void TestGraphListener::pageKeysWalkTheKeyPoints_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("point");
    // One period of the sine has six key points in order of x: zero and y-axis crossing at 0,
    // maximum at π/2, zero at π, minimum at 3π/2, zero at 2π. The seventh PgDn gives the curve's
    // facts and the eighth says there is no more. Two points at one x are separate steps.
    QTest::newRow("the first from the left end") << "PgDn" << "零点 x = 0，y = 0";
    QTest::newRow("the same place, its other kind") << "PgDn PgDn" << "与 y 轴的交点 x = 0，y = 0";
    QTest::newRow("in order of x") << "PgDn PgDn PgDn" << "最大值点 x = π/2（90°），y = 1";
    QTest::newRow("back") << "PgDn PgDn PgDn PgUp" << "与 y 轴的交点 x = 0，y = 0";
    // The second Right has left x = 0, so PgDn passes over both key points there and takes the
    // next to the right, π/2.
    QTest::newRow("from the trace point's stop") << "Right Right PgDn" << "最大值点 x = π/2（90°），y = 1";
    QTest::newRow("the last") << "PgDn PgDn PgDn PgDn PgDn PgDn" << "零点 x = 2π（360°），y = 0";
    QTest::newRow("past the last, the curve's facts once")
        << "PgDn PgDn PgDn PgDn PgDn PgDn PgDn" << "振幅 1，周期 2π，初相 0";
    QTest::newRow("past them it stays") << "PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn" << "没有更多关键点";
    QTest::newRow("back from the facts to the last")
        << "PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgUp" << "零点 x = 2π（360°），y = 0";
    // Arrows return to the drawn stops: the next one after π/2 ≈ 1.571 is 1.69, and sin 1.69 ≈
    // 0.993 is said as 0.99.
    QTest::newRow("arrows go on from there") << "PgDn PgDn PgDn Right" << "描点 x = 1.69，y = 0.99";
    QTest::newRow("in an overlay, on the last curve, which it names")
        << "Cos PgDn PgDn PgDn" << "第 2 条曲线，余弦函数，交点 x = π/4（45°），y = √2/2";
}

void TestGraphListener::pageKeysWalkTheKeyPoints()
{
    QFETCH(QString, keys);
    QFETCH(QString, point);
    Window window;
    frmMain& main = window.main;
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Handed to every plot of this window, so that the cosine laid over later is drawn with the
    // state the sine left behind.
    quillon::PlotState state;
    QVERIFY(quillon::plotAngleCurve(quillon::AngleCurve::Sine, quillon::defaultFields(quillon::AngleCurve::Sine),
                                    {state, main.canvas(), window.messages, {}}));
    main.canvasChanged();
    QWidget* canvas = picture(main);
    canvas->setFocus();
    const std::map<QString, Qt::Key> named = {{QStringLiteral("PgDn"), Qt::Key_PageDown},
                                              {QStringLiteral("PgUp"), Qt::Key_PageUp},
                                              {QStringLiteral("Right"), Qt::Key_Right}};
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Not a key but a drawing step: the first flag of the last group asks for an overlay, so
        // the sine stays and the cosine becomes curve 2. They meet at π/4, both at √2/2.
        if (key == QLatin1String("Cos")) {
            QVERIFY(quillon::plotAngleCurve(quillon::AngleCurve::Cosine,
                                            quillon::defaultFields(quillon::AngleCurve::Cosine),
                                            {state, main.canvas(), window.messages, {true, false}}));
            main.canvasChanged();
        } else {
            QTest::keyClick(canvas, named.at(key));
        }
    }
    QCOMPARE(description(canvas),
             quillon::spokenText(quillon::describeCanvas(main.canvas(), {point + QStringLiteral("。")})));
}

// Presses that draw the homework's curves: y = 2sin(2x + π/3) over one period, and the
// typed y = x² − 2x − 3 from −2 to 4.
bool plotSine(frmMain& main, MessageLog& messages, quillon::PlotState& state, bool overlay)
{
    // Starts from the defaults and changes only the three fields that matter. The phase field is
    // in degrees: 60 is the π/3 of the formula.
    quillon::AngleFields fields = quillon::defaultFields(quillon::AngleCurve::Sine);
    fields.txtA = QStringLiteral("2");
    fields.txtW = QStringLiteral("2");
    fields.txtFi = QStringLiteral("60");
    return quillon::plotAngleCurve(quillon::AngleCurve::Sine, fields,
                                   {state, main.canvas(), messages, {overlay, false}});
}

bool plotParabola(frmMain& main, MessageLog& messages, quillon::PlotState& state, bool overlay)
{
    // The range is narrower than it may look beside the sine: nothing of this curve lies left of
    // −2 or right of 4, and that decides where Up and Down find a value.
    quillon::FuncFields fields = quillon::defaultFuncFields();
    fields.txtExpr = QStringLiteral("x^2-2x-3");
    fields.txtXMin = QStringLiteral("-2");
    fields.txtXMax = QStringLiteral("4");
    return quillon::plotFunction(fields, {state, main.canvas(), messages, {overlay, false}});
}

// Keys as the rows of a table name them, clicked on the canvas.
void clickKeys(QWidget* canvas, const QString& keys)
{
    const std::map<QString, Qt::Key> named = {
        {QStringLiteral("Right"), Qt::Key_Right}, {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Up"), Qt::Key_Up},       {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("PgDn"), Qt::Key_PageDown}, {QStringLiteral("PgUp"), Qt::Key_PageUp}};
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "Right*8": the key that many times.
        const QStringList repeated = key.split(QLatin1Char('*'));
        // "PgDn*4" splits into the name and 4; a plain "Up" has one part and is clicked once. A
        // count that is no number reads as 0 and clicks nothing.
        for (int i = 0; i < (repeated.size() > 1 ? repeated[1].toInt() : 1); ++i)
            QTest::keyClick(canvas, named.at(repeated[0]));
    }
}

void TestGraphListener::traceSaysTheCurvesExactValue_data()
{
    QTest::addColumn<QString>("curves"); // drawn in this order, the later ones in overlay
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("point");
    // The value is the formula's, not the drawn chord's: 2sin(2·π/4 + π/3) = 2cos(π/3) = 1.
    // Likewise 2π/3 gives 2sin(5π/3) = −√3.
    QTest::newRow("sine at π/4, where the drawn line is lower")
        << "sine" << "Right*8" << "描点 x = π/4（45°），y = 1";
    QTest::newRow("sine at 2π/3, a root")
        << "sine" << "Right*23" << "描点 x = 2π/3（120°），y = −√3";
    QTest::newRow("sine at 3π/4") << "sine" << "Right*26" << "描点 x = 3π/4（135°），y = −1";
    QTest::newRow("sine between multiples of π, to the pixel")
        << "sine" << "Right*2" << "描点 x = 0.11，y = 1.91";
    QTest::newRow("typed parabola at a whole x") << "parabola" << "Right" << "描点 x = −2，y = 5";
    // 0.49 − 1.4 − 3 = −3.91. Counts of presses hold for one drawing only: here 37 reach 0.7,
    // while over the sine ten already reach 0.4.
    QTest::newRow("typed parabola at a decimal x") << "parabola" << "Right*37" << "描点 x = 0.7，y = −3.91";
    // Up and Down keep x where the other curve has a value there.
    QTest::newRow("Up from a meeting stays at its x on the other curve")
        << "sine parabola" << "PgDn*4 Up"
        << "第 1 条曲线，正弦函数，描点 x ≈ 3.448（≈ 197.5°），y ≈ 1.992，最大值点 (13π/12, 2)，交点 (≈ 3.448, ≈ 1.992)";
    QTest::newRow("and Down comes back to it")
        << "sine parabola" << "PgDn*4 Up Down"
        << "第 2 条曲线，自定义函数，描点 x ≈ 3.448，y ≈ 1.992，交点 (≈ 3.448, ≈ 1.992)";
    QTest::newRow("the meeting is a key point of the curve drawn first too")
        << "sine parabola" << "PgDn*4 Up PgUp PgDn" << "第 1 条曲线，正弦函数，交点 x ≈ 3.448（≈ 197.5°），y ≈ 1.992";
    // The x comes from the parabola's stop and the y from the sine: 2sin(0.8 + π/3) ≈ 1.92. With
    // no sine at the first stop, the next row falls back to x = 0, where 2sin(π/3) = √3.
    QTest::newRow("Up from a stop says the other curve's y at that x")
        << "sine parabola" << "Right*10 Up" << "第 1 条曲线，正弦函数，描点 x = 0.4，y = 1.92";
    QTest::newRow("Up where the other curve is not drawn: its nearest stop")
        << "sine parabola" << "Right Up" << "第 1 条曲线，正弦函数，描点 x = 0，y = √3";
}

void TestGraphListener::traceSaysTheCurvesExactValue()
{
    QFETCH(QString, curves);
    QFETCH(QString, keys);
    QFETCH(QString, point);
    Window window;
    frmMain& main = window.main;
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    quillon::PlotState state;
    bool overlay = false;
    // The first curve is drawn with overlay off and each later one with it on, so the last name in
    // the row is the curve the keys walk first.
    for (const QString& curve : curves.split(QLatin1Char(' '))) {
        QVERIFY(curve == QLatin1String("sine") ? plotSine(main, window.messages, state, overlay)
                                               : plotParabola(main, window.messages, state, overlay));
        overlay = true;
    }
    main.canvasChanged();
    QWidget* canvas = picture(main);
    canvas->setFocus();
    clickKeys(canvas, keys);
    // The mark after the sentence is part of the match: without it "y = 1" would also be found in
    // "y = 1.91". A comma is accepted because key points near the place may be named after it.
    const QString heard = quillon::spokenText(point);
    QVERIFY2(description(canvas).endsWith(heard + QStringLiteral("。")) ||
                 description(canvas).contains(heard + QStringLiteral("，")),
             qPrintable(description(canvas)));
}

QTEST_MAIN(TestGraphListener)
#include "tst_graph_listener.moc"
