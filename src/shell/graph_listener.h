#pragma once

#include "core/plot/canvas.h"
#include "core/plot/plot_procedure.h"
#include "core/sound/sound_options.h"
#include "core/view/replay_drawing.h"

#include <QObject>
#include <QPointF>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;

namespace quillon {

class CanvasView;
class SoundPlayer;

// Listening to the canvas: ListenEntry in its context menu (and ListenShortcut) plays the
// curves, built away from the window's thread, and, chosen again or with StopListeningKey,
// stops them; with the canvas focused the arrow keys
// walk a trace point along the curves, sounding each stop and putting its coordinates in
// the canvas's accessible description; Page Down and Page Up take it to the next or
// previous key point of its curve, saying what it is. Lives as a child of the view.
class GraphListener : public QObject {
    Q_OBJECT
public:
    // heard, when given, gives every stroke of the canvas's document, for a sound of more
    // than the canvas kept; else the sound is made from the canvas's kept strokes.
    GraphListener(CanvasView* view, const Canvas& canvas, std::function<MessageSink&()> messages,
                  std::function<EveryStroke()> heard = {});

    // The canvas was drawn on or cleared: the trace point starts again on the last curve.
    void canvasChanged();
    // The same curves were drawn again with a coefficient changed (a slider): the trace
    // point keeps its curve and its x, and, when say, says its new y; a curve that no
    // longer has a value there starts it again.
    void curvesMoved(bool say);

    // The menu entry and the way to stop.
    void listen();
    void stop();
    bool isPlaying() const;
    // How the curves are played from the next 听图 on.
    void setSoundOptions(const SoundOptions& options) { options_ = options; }
    // The curve the trace point is on and its world place; nothing before it has one.
    std::optional<std::pair<std::size_t, QPointF>> tracePoint() const;
    // Puts the trace point on that curve at its stop nearest x, and says it.
    void placeOn(std::size_t graph, double x);

Q_SIGNALS:
    // The trace point moved and its words are in the description.
    void pointMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool step(int key);
    bool walkKeyPoints(bool forward);
    void showPoint();
    void setDescription(const QString& tracePoint);
    void setPlaying(bool playing);
    void tellNoAudio(const QString& reason);

    CanvasView* view_;
    const Canvas& canvas_;
    std::function<EveryStroke()> heard_;
    std::function<MessageSink&()> messages_;
    SoundPlayer* player_;
    QAction* listen_;
    QAction* stop_;
    std::optional<std::size_t> graph_; // the curve the trace point is on
    std::size_t stop_index_ = 0;
    std::optional<std::size_t> key_point_; // the key point it is on, after Page Down or Up
    // Its world place when off the stops: kept in x by Up and Down; written as a key
    // point writes it when it came from one.
    std::optional<QPointF> place_;
    std::optional<double> shown_x_; // the x of the point shown last, in world units
    bool place_of_key_point_ = false;
    QString trace_point_; // its sentence in the description, if any
    QString faster_;      // what the description says of a sound played faster, if it was
    QString unintroduced_; // and of curves it plays without an introduction, if any
    // How many the sound being built leaves without one, set where it is built.
    std::shared_ptr<std::size_t> unintroduced_count_;
    SoundOptions options_;
};

} // namespace quillon
