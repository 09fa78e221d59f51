#include "core/access/tactile_page.h"
#include "core/sound/graph_sound.h"
#include "core/view/document_view.h"
#include "core/view/replay_drawing.h"

#include <QtTest>

#include <cmath>

using quillon::Canvas;
using quillon::Press;

namespace {

// Two plots that stand in for the real ones: a zigzag of more points than the window's
// canvas keeps (a very long sine), and a circle, each a graph of its own.
bool runTestPress(const Press& press, const quillon::PlotContext& context)
{
    Canvas& canvas = context.canvas;
    if (!press.options.overlay) {
        canvas.Cls();
        canvas.Scale(-2, 2, 2, -2);
    }
    canvas.beginGraph({press.plot, quillon::Formula(press.plot), std::nullopt}, false);
    if (press.plot == QLatin1String("zigzag")) {
        canvas.Line(-1.9f, -1, -1.9f, 1);
        const int points = static_cast<int>(Canvas::MaxStrokePoints) + 10'000;
        for (int i = 2; i < points; ++i)
            canvas.LineTo(-1.9f + 3.8f * static_cast<float>(i) / points, i % 2 ? 1.f : -1.f, 0);
    } else {
        constexpr int Steps = 90;
        canvas.Line(1, 0, 1, 0);
        for (int i = 1; i <= Steps; ++i) {
            const double t = 2 * M_PI * i / Steps;
            canvas.LineTo(static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t)), 0);
        }
    }
    return true;
}

} // namespace

class TestReplayDrawing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mediaReplayWhatTheCanvasCouldNotKeep_data();
    void mediaReplayWhatTheCanvasCouldNotKeep();
};

void TestReplayDrawing::mediaReplayWhatTheCanvasCouldNotKeep_data()
{
    QTest::addColumn<int>("ceiling"); // of the replay's canvas
    QTest::addColumn<bool>("whole");
    QTest::newRow("a medium's replay") << int(quillon::MediumStrokePoints) << true;
    // A replay that keeps no more than the window refuses as the window's canvas would.
    QTest::newRow("at the window's ceiling") << int(Canvas::MaxStrokePoints) << false;
}

// A very long curve, then a circle over it: the window's canvas keeps only part, but the
// page for touch and the sound are made from a replay that keeps it all, the circle drawn
// and heard; where even that is too little, they refuse and say which curve is missing.
void TestReplayDrawing::mediaReplayWhatTheCanvasCouldNotKeep()
{
    QFETCH(int, ceiling);
    QFETCH(bool, whole);
    Canvas live(QSize(196, 196));
    quillon::PlotState state;
    quillon::DocumentView view(live, state, runTestPress);
    quillon::SilentSink silent;
    for (const auto& [plot, overlay] : {std::pair("zigzag", false), std::pair("circle", true)}) {
        Press press{QLatin1String(plot), {}, {}, {}};
        press.options.overlay = overlay;
        view.pressed(press, runTestPress(press, {state, live, silent, press.options}));
    }
    QVERIFY(!live.strokesComplete());

    const std::unique_ptr<Canvas> replayed = quillon::replayedCanvas(view, live, std::size_t(ceiling));
    QCOMPARE(replayed->graphs().size(), std::size_t(2));
    QCOMPARE(replayed->strokesComplete(), whole);
    QString reason;
    const std::optional<quillon::TactilePage> page =
        quillon::tactilePage(*replayed, {}, QSizeF(210, 297), false, &reason);
    QCOMPARE(page.has_value(), whole);
    const std::optional<QString> unheard = quillon::whyNotAudible(*replayed);
    QCOMPARE(!unheard.has_value(), whole);
    if (!whole) {
        QCOMPARE(reason, QString::fromUtf8(quillon::tactile::TooManyPointsToTouch).arg(1));
        QCOMPARE(*unheard, QString::fromUtf8(quillon::messages::TooManyPointsToHear));
        return;
    }
    // The circle's shape on the page has its line.
    const auto circle = std::find_if(page->shapes.begin(), page->shapes.end(), [](const auto& shape) {
        return shape.title.startsWith(QLatin1String("circle")) && !shape.lines.empty();
    });
    QVERIFY(circle != page->shapes.end());
    qsizetype points = 0;
    for (const QPolygonF& line : circle->lines)
        points += line.size();
    QVERIFY2(points > 80, qPrintable(QString::number(points)));
    const quillon::GraphScore score(*replayed);
    QVERIFY(!score.empty());
}

QTEST_MAIN(TestReplayDrawing)
#include "tst_replay_drawing.moc"
