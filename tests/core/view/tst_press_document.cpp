#include "catalog/plot_catalog.h"
#include "core/plot/frame_limits.h"
#include "core/view/document_view.h"
#include "core/view/press_document.h"
#include "support/plot_fixture.h"

#include <QtTest>

#include <optional>
#include <vector>

using namespace quillon;
using quillon::test::CanvasOp;
using quillon::test::CanvasRecorder;
using quillon::test::MessageLog;
using quillon::test::sameState;

namespace {

using Presses = std::vector<std::optional<Press>>;

constexpr QSize Side(196, 196);

Press pressOf(const char* plot, PlotOptions options = {},
              std::map<QString, QString> texts = {}, QString option = {})
{
    return Press{QString::fromLatin1(findPlot(QString::fromLatin1(plot))->window), std::move(texts),
                 std::move(option), options};
}

// The presses run straight on one canvas and state, as the window runs them.
struct Direct {
    explicit Direct(const Presses& presses)
    {
        for (const std::optional<Press>& press : presses) {
            if (press)
                runPress(*press, PlotContext{state, canvas, messages, press->options});
            else
                canvas.Cls();
        }
    }
    Canvas canvas{Side};
    PlotState state;
    MessageLog messages;
};

} // namespace

Q_DECLARE_METATYPE(quillon::Press)

namespace {
enum class Step { Zoom, Pan, Fit };
}
Q_DECLARE_METATYPE(Step)

class TestPressDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replayIsThePressPixelForPixel_data();
    void replayIsThePressPixelForPixel();
    void undoAndRedoStepOverAClear();
    void aRevisionIsOneUndoStep_data();
    void aRevisionIsOneUndoStep();
    void viewFrameIsTheCurveDrawnInIt();
    void fitShowsTheWholeCurveWithoutPoles_data();
    void fitShowsTheWholeCurveWithoutPoles();
    void viewStepsStopAtTheLimits_data();
    void viewStepsStopAtTheLimits();
};

void TestPressDocument::replayIsThePressPixelForPixel_data()
{
    QTest::addColumn<Press>("press");
    const struct {
        const char* name;
        PlotOptions options;
    } modes[] = {{"plain", {false, false}}, {"overlay", {true, false}}, {"no axes", {false, true}}};
    for (const PlotKind& plot : plotCatalog()) {
        for (const auto& mode : modes)
            QTest::addRow("%s %s", plot.command, mode.name) << pressOf(plot.command, mode.options);
    }
    QTest::newRow("refused") << pressOf("power", {}, {{QStringLiteral("txtK"), QStringLiteral("2.5")}});
    QTest::newRow("other option") << pressOf("power", {true, false}, {{QStringLiteral("txtK"), QStringLiteral("3")}},
                                             QStringLiteral("Option2"));
}

// Each press comes after another plot and a clear: an overlay draws in the frame the
// clear kept, and every plot reads the state the one before left.
void TestPressDocument::replayIsThePressPixelForPixel()
{
    QFETCH(Press, press);
    const Presses presses = {pressOf("hyperbola"), pressOf("tan", {true, false}), std::nullopt, press};
    const Direct direct(presses);
    MessageLog messages;
    const PressDocument document = *documentOf(presses, runPress, Side, messages);
    QCOMPARE(messages.shown, direct.messages.shown);
    QCOMPARE(document.size(), presses.size());

    Canvas replayed(Side);
    PlotState state;
    MessageLog again;
    document.replay(runPress, replayed, state, again);
    QVERIFY(replayed.Image() == direct.canvas.Image());
    QVERIFY(sameState(state, direct.state));
    QCOMPARE(replayed.graphs().size(), direct.canvas.graphs().size());
    // The shown part says again what it said: the window's replays pass a silent sink.
    QCOMPARE(again.shown, direct.messages.shown);
}

void TestPressDocument::undoAndRedoStepOverAClear()
{
    const Press refused = pressOf("log", {}, {{QStringLiteral("txtD"), QStringLiteral("-1")}});
    const Presses presses = {pressOf("sin"), pressOf("cos", {true, false}), std::nullopt,
                             pressOf("circle", {true, false}), refused, pressOf("parabola")};
    Direct live({});
    DocumentView view(live.canvas, live.state, runPress);
    for (const std::optional<Press>& press : presses) {
        if (press)
            view.pressed(*press, runPress(*press, PlotContext{live.state, live.canvas, live.messages,
                                                              press->options}));
        else
            view.clear();
    }
    QCOMPARE(live.messages.shown.size(), 1);
    // Each undo shows what the presses before it drew; the refused press goes with the
    // one before it, and undoing the parabola, which cleared, brings the circle back.
    const std::vector<long> sizes = {6, 5, 3, 2, 1, 0};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i > 0)
            view.undo();
        QCOMPARE(view.document().size(), static_cast<std::size_t>(sizes[i]));
        const Direct prefix(Presses(presses.begin(), presses.begin() + sizes[i]));
        QVERIFY2(live.canvas.Image() == prefix.canvas.Image(), qPrintable(QString::number(i)));
        QVERIFY(sameState(live.state, prefix.state));
    }
    QVERIFY(!view.document().canUndo());
    for (std::size_t step = 0; step < 3; ++step)
        view.redo();
    // Redo brings the clear back, then a new press forgets what was undone.
    QCOMPARE(view.document().size(), 3u);
    QVERIFY(live.canvas.Image() == Direct(Presses(presses.begin(), presses.begin() + 3)).canvas.Image());
    const Press ellipse = pressOf("ellipse", {true, false});
    view.pressed(ellipse, runPress(ellipse, PlotContext{live.state, live.canvas, live.messages, ellipse.options}));
    QVERIFY(!view.document().canRedo());
    Presses after(presses.begin(), presses.begin() + 3);
    after.push_back(ellipse);
    view.undo();
    view.redo();
    QVERIFY(live.canvas.Image() == Direct(after).canvas.Image());
}

void TestPressDocument::aRevisionIsOneUndoStep_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("silentAfter");
    // The first entry's revision changes what every later one starts from; a refused
    // press recorded after it goes with it, as with any step.
    QTest::newRow("first of four") << 0 << false;
    QTest::newRow("last") << 3 << false;
    QTest::newRow("then a refused press") << 0 << true;
}

void TestPressDocument::aRevisionIsOneUndoStep()
{
    QFETCH(int, index);
    QFETCH(bool, silentAfter);
    const Press refused = pressOf("log", {}, {{QStringLiteral("txtD"), QStringLiteral("-1")}});
    const Presses presses = {pressOf("sin"), pressOf("cos", {true, false}), refused,
                             pressOf("circle", {true, false})};
    Direct live({});
    DocumentView view(live.canvas, live.state, runPress);
    for (const std::optional<Press>& press : presses)
        view.press(*press, live.messages);
    const auto at = static_cast<std::size_t>(index);
    Presses revised = presses;
    view.beginRevision();
    // A drag passes through values on its way; only where it ends is kept.
    for (const char* amplitude : {"0.5", "3", "2.5"}) {
        revised[at]->texts[QStringLiteral("txtA")] = QString::fromLatin1(amplitude);
        revised[at]->texts[QStringLiteral("txtR")] = QString::fromLatin1(amplitude);
        QVERIFY(view.revise(at, *revised[at]));
    }
    view.endRevision();
    if (silentAfter) {
        view.press(refused, live.messages);
        revised.push_back(refused);
    }
    const Direct changed(revised);
    QVERIFY(live.canvas.Image() == changed.canvas.Image());
    QVERIFY(sameState(live.state, changed.state));
    QVERIFY(sameState(view.document().next().state, changed.state));
    const QImage before = Direct(presses).canvas.Image();
    QVERIFY(before != changed.canvas.Image());

    view.undo();
    QVERIFY(live.canvas.Image() == before);
    QVERIFY(sameState(live.state, Direct(presses).state));
    QCOMPARE(view.document().size(), presses.size());
    QVERIFY(view.document().canRedo());
    view.redo();
    QVERIFY(live.canvas.Image() == changed.canvas.Image());
    QCOMPARE(view.document().size(), revised.size());
    // One more undo goes back past the revision to the press before it.
    view.undo();
    view.undo();
    QVERIFY(live.canvas.Image() == Direct(Presses(presses.begin(), presses.end() - 1)).canvas.Image());
    // A new press forgets the revision undone with it.
    view.redo();
    view.press(pressOf("parabola", {true, false}), live.messages);
    QVERIFY(!view.document().canRedo());
}

// The plot's own segments, drawn straight on a canvas scaled to the view's frame, make
// the picture the view shows.
void TestPressDocument::viewFrameIsTheCurveDrawnInIt()
{
    Direct live({});
    DocumentView view(live.canvas, live.state, runPress);
    const Press sine = pressOf("sin", {false, false}, {{QStringLiteral("txtA"), QStringLiteral("2")}});
    view.pressed(sine, runPress(sine, PlotContext{live.state, live.canvas, live.messages, {}}));
    const WorldFrame frame{0.5, 3.5, -2.5, 0.5};
    view.setViewFrame(frame);
    QCOMPARE(live.canvas.view().left, 0.5);
    QVERIFY(std::abs(live.canvas.view().top - 0.5) < 1e-6);

    Canvas traced(Side);
    CanvasRecorder recorder(traced);
    PlotState state;
    MessageLog messages;
    runPress(sine, PlotContext{state, traced, messages, {}});
    Canvas drawn(Side);
    drawn.Scale(0.5f, 0.5f, 3.5f, -2.5f);
    for (const CanvasOp& op : recorder.lines())
        drawn.Line(op.x1, op.y1, op.x2, op.y2, op.color);
    QVERIFY(live.canvas.Image() == drawn.Image());
    QCOMPARE(live.canvas.graphs().size(), 1u);

    // A new picture comes in its own frame.
    const Press circle = pressOf("circle");
    view.pressed(circle, runPress(circle, PlotContext{live.state, live.canvas, live.messages, {}}));
    QVERIFY(!view.viewFrame());
    QVERIFY(live.canvas.Image() == Direct({sine, circle}).canvas.Image());
}

void TestPressDocument::fitShowsTheWholeCurveWithoutPoles_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    // y = x² over −2…2 runs off its own frame short of x = ±2.
    QTest::newRow("x²") << pressOf("power", {}, {{QStringLiteral("txtK"), QStringLiteral("2")},
                                                  {QStringLiteral("txtMin"), QStringLiteral("-2")},
                                                  {QStringLiteral("txtMax"), QStringLiteral("2")}})
                        << -2.0 << 2.0 << 0.0 << 4.0;
    QTest::newRow("tan") << pressOf("tan", {}, {{QStringLiteral("txtStartAngle"), QStringLiteral("0")},
                                                 {QStringLiteral("txtEndAngle"), QStringLiteral("360")}})
                         << 0.0 << 6.3 << -30.0 << 30.0;
}

void TestPressDocument::fitShowsTheWholeCurveWithoutPoles()
{
    QFETCH(Press, press);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(double, top);
    MessageLog messages;
    const std::optional<WorldFrame> frame = fittedFrame(*documentOf({press}, runPress, Side, messages), runPress, Side);
    QVERIFY(frame);
    const double width = right - left;
    QVERIFY2(frame->left <= left && frame->left > left - width / 5, qPrintable(QString::number(frame->left)));
    QVERIFY2(frame->right >= right - 0.1 && frame->right < right + width / 5, qPrintable(QString::number(frame->right)));
    if (bottom == 0.0) {
        QVERIFY(frame->bottom <= 0 && frame->bottom > -1);
        QVERIFY(frame->top >= top && frame->top < top + 1);
    } else {
        // The poles are left out: a few times the curve's usual height, not its millions.
        QVERIFY2(frame->bottom >= bottom && frame->bottom < -2, qPrintable(QString::number(frame->bottom)));
        QVERIFY2(frame->top <= top && frame->top > 2, qPrintable(QString::number(frame->top)));
    }
}

void TestPressDocument::viewStepsStopAtTheLimits_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<Step>("step");
    QTest::addColumn<double>("amount"); // the zoom's factor, the pan's fraction
    QTest::addColumn<bool>("asAsked");
    const Press sine = pressOf("sin");
    // Its own frame is narrower where it lies than a view may be.
    const Press narrow = pressOf("func", {}, {{QStringLiteral("txtExpr"), QStringLiteral("x")},
                                              {QStringLiteral("txtXMin"), QStringLiteral("1000000")},
                                              {QStringLiteral("txtXMax"), QStringLiteral("1000001")}});
    const Press far = pressOf("func", {}, {{QStringLiteral("txtExpr"), QStringLiteral("1e20")}});
    QTest::newRow("a zoom like any") << sine << Step::Zoom << 0.8 << true;
    QTest::newRow("zoom in past the finest") << sine << Step::Zoom << 1e-7 << false;
    QTest::newRow("zoom out past the largest") << sine << Step::Zoom << 1e32 << false;
    QTest::newRow("zoom out of a too narrow own frame") << narrow << Step::Zoom << 1.25 << false;
    QTest::newRow("pan a too narrow own frame") << narrow << Step::Pan << 0.1 << false;
    QTest::newRow("fit a flat line far from 0") << far << Step::Fit << 0.0 << false;
}

// Where the frame asked for cannot be shown, the view goes as far as it can, or from a
// plots' own frame past the limits to the nearest one that can be shown, and says that
// it is not the frame asked for.
void TestPressDocument::viewStepsStopAtTheLimits()
{
    QFETCH(Press, press);
    QFETCH(Step, step);
    QFETCH(double, amount);
    QFETCH(bool, asAsked);
    Direct live({});
    DocumentView view(live.canvas, live.state, runPress);
    view.pressed(press, runPress(press, PlotContext{live.state, live.canvas, live.messages, {}}));
    QVERIFY(live.messages.shown.empty());
    const WorldFrame own = live.canvas.view();
    const QPointF middle((own.left + own.right) / 2, (own.bottom + own.top) / 2);
    bool free = false;
    switch (step) {
    case Step::Zoom:
        free = view.zoom(amount, middle);
        break;
    case Step::Pan:
        free = view.pan(amount, 0);
        break;
    case Step::Fit:
        free = view.fit();
        break;
    }
    QCOMPARE(free, asAsked);
    QVERIFY(view.viewFrame() && isUsableFrame(*view.viewFrame()));
    const WorldFrame shown = *view.viewFrame();
    // The curve's part at the middle stays in sight (the pan moves it by a tenth).
    const double width = shown.right - shown.left, height = shown.top - shown.bottom;
    const double x = step == Step::Fit ? 0 : middle.x(), y = step == Step::Fit ? 1e20 : middle.y();
    QVERIFY(x > shown.left + width / 10 && x < shown.right - width / 10);
    QVERIFY(y > shown.bottom + height / 10 && y < shown.top - height / 10);
}

QTEST_GUILESS_MAIN(TestPressDocument)
#include "tst_press_document.moc"
