/*
 * Plays the canvas's curves as sound and moves a trace point over them by key, describing each
 * place in the view's note. listen checks that there is something to hear and a way to play it,
 * lays out a score and leaves the rendering to player_, whose signals come back to update the
 * state. Key presses reach step through the view's event filter; step and walkKeyPoints choose the
 * curve and the place on it, then have it marked, described and sounded. A set place_ takes
 * precedence over stop_index_, which counts the stops of the curve in graph_.
 */
#include "shell/graph_listener.h"

#include "core/access/key_point_words.h"
#include "core/sound/graph_sound.h"
#include "core/sound/speech.h"
#include "core/math/key_words.h"
#include "core/access/trace_point.h"
#include "shell/canvas_view.h"
#include "shell/sound_player.h"

#include <QAction>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace quillon {
namespace {

const char* const NoAudioOutput = "没有可用的音频输出设备，无法播放声音。";
const char* const NoSpeech = "无法朗读说明，没有播放声音。";
const char* const PlayedFaster = "曲线的声音合起来超过 %1 秒，现加快到 %2 倍播放。";

// The stop nearest to x: where the trace point lands on another curve.
std::size_t nearestInX(const std::vector<QPointF>& stops, double x)
{
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // A tie keeps the earlier stop: with stops at 10 and 20, an x of 15 gives index 0. An
        // empty list gives 0 too, so callers check for stops first. Both sides are in image units.
        if (std::fabs(stops[i].x() - x) < std::fabs(stops[nearest].x() - x))
            nearest = i;
    }
    return nearest;
}

} // namespace

GraphListener::GraphListener(CanvasView* view, const Canvas& canvas,
                             std::function<MessageSink&()> messages,
                             std::function<EveryStroke()> heard)
    : QObject(view),
      view_(view),
      canvas_(canvas),
      heard_(std::move(heard)),
      messages_(std::move(messages)),
      player_(new SoundPlayer(this)),
      listen_(new QAction(QString::fromUtf8(ListenEntry), view)),
      stop_(new QAction(QStringLiteral("停止播放"), view))
{
    listen_->setObjectName(QStringLiteral("actListen"));
    listen_->setCheckable(true);
    listen_->setShortcut(QKeySequence(QLatin1String(ListenShortcut)));
    listen_->setShortcutContext(Qt::WindowShortcut);
    view->addAction(listen_);
    // Esc stops the sound from anywhere in the window, and only while it plays; it is no
    // entry of the menu, so it belongs to the window.
    stop_->setObjectName(QStringLiteral("actStopListening"));
    stop_->setShortcut(QKeySequence(QLatin1String(StopListeningKey)));
    stop_->setShortcutContext(Qt::WindowShortcut);
    stop_->setEnabled(false);
    view->window()->addAction(stop_);
    // Connected to triggered, which setChecked does not emit, so setPlaying can tick or untick the
    // entry without starting listen again.
    connect(listen_, &QAction::triggered, this, &GraphListener::listen);
    connect(stop_, &QAction::triggered, this, &GraphListener::stop);
    // The count is final only now. The trace point's sentence is set again unchanged, to rebuild
    // the note with the new words behind it.
    connect(player_, &SoundPlayer::started, this, [this] {
        unintroduced_ = unintroducedSentence(*unintroduced_count_);
        setDescription(trace_point_);
    });
    connect(player_, &SoundPlayer::finished, this, [this] { setPlaying(false); });
    connect(player_, &SoundPlayer::failed, this, [this](const QString& reason) {
        setPlaying(false);
        tellNoAudio(reason);
    });
    view->installEventFilter(this);
    setDescription({});
}

void GraphListener::listen()
{
    if (isPlaying()) {
        stop();
        return;
    }
    // Choosing the checkable entry has already ticked it; this unticks it, so that each early
    // return below leaves it matching the silence.
    setPlaying(false);
    std::optional<EveryStroke> strokes;
    if (heard_)
        strokes.emplace(heard_());
    // strokes stays in this scope because heard may refer to the canvas inside it until the score
    // is laid out.
    const Canvas& heard = strokes ? strokes->canvas() : canvas_;
    if (const std::optional<QString> why = whyNotAudible(heard)) {
        messages_().showMessage(*why);
        return;
    }
    QString reason;
    // The introductions the user asked for are not left out without a word.
    if (options_.speak && !canSpeak(&reason)) {
        messages_().showMessage(QString::fromUtf8(NoSpeech) + QLatin1Char('\n') + reason);
        return;
    }
    if (!player_->canPlay(&reason)) {
        tellNoAudio(reason);
        return;
    }
    // Laid out here, from the canvas as it is now; rendered away from the window.
    const GraphScore score(heard, options_);
    if (score.empty()) {
        messages_().showMessage(QString::fromUtf8(messages::NothingToHear));
        return;
    }
    // Written on the sound's thread, read once it has started, after that thread is joined.
    unintroduced_count_ = std::make_shared<std::size_t>(0);
    unintroduced_.clear();
    // The builder holds its own copy of the score and a share of the counter, so a later listen,
    // which makes a new counter, does not disturb one still being rendered.
    player_->playWhenBuilt([score, count = unintroduced_count_](const std::function<bool()>& abandoned) {
        return score.render(abandoned, nullptr, count.get());
    });
    // A speed-up of 2.5 is written as "2.5", always with one decimal; at 1 or below the note says
    // nothing of speed.
    faster_ = score.speedUp() > 1
                  ? QString::fromUtf8(PlayedFaster)
                        .arg(longestCurvesSeconds(options_))
                        .arg(QString::number(score.speedUp(), 'f', 1))
                  : QString();
    // Counts as playing while the sound is still being built, so Esc or the entry can already call
    // it off.
    setPlaying(true);
    setDescription(trace_point_);
}

void GraphListener::tellNoAudio(const QString& reason)
{
    const QString message = QString::fromUtf8(NoAudioOutput);
    messages_().showMessage(reason.isEmpty() ? message : message + QLatin1Char('\n') + reason);
}

void GraphListener::stop()
{
    player_->stop();
    setPlaying(false);
}

bool GraphListener::isPlaying() const
{
    // The enabled state of the Esc action is the one record of playing; there is no separate flag
    // to keep in step with it.
    return stop_->isEnabled();
}

void GraphListener::setPlaying(bool playing)
{
    stop_->setEnabled(playing);
    listen_->setChecked(playing);
}

void GraphListener::canvasChanged()
{
    // Without graph_ the next arrow key starts on the last curve again and sets stop_index_ anew,
    // so the old index may stay. The words about the sound go before setDescription, which would
    // otherwise put them back in the note.
    graph_.reset();
    key_point_.reset();
    place_.reset();
    shown_x_.reset();
    view_->setMarker(std::nullopt);
    faster_.clear();
    unintroduced_.clear();
    setDescription({});
}

void GraphListener::curvesMoved(bool say)
{
    const std::vector<QPointF> stops =
        graph_ && *graph_ < canvas_.graphs().size() ? traceStops(canvas_, *graph_) : std::vector<QPointF>();
    // Stops exist only when graph_ is set and in range, so the check for them also guards the use
    // of *graph_. The old y goes along as the place to look from.
    const std::optional<double> y =
        shown_x_ && !stops.empty() ? curveYAt(canvas_, *graph_, *shown_x_, place_ ? place_->y() : 0) : std::nullopt;
    if (!y) {
        canvasChanged();
        return;
    }
    key_point_.reset();
    // Working from shown_x_ keeps x from drifting to a stop: if y = x² becomes y = 3x², a point at
    // (2, 4) moves to (2, 12). stop_index_ follows, for the next arrow key.
    place_ = QPointF(*shown_x_, *y);
    place_of_key_point_ = false;
    const QPointF image = canvas_.imageAt(*place_);
    stop_index_ = nearestInX(stops, image.x());
    view_->setMarker(image);
    if (say)
        setDescription(tracePointSentence(canvas_, *graph_, image));
}

bool GraphListener::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the number pad carry KeypadModifier, so it is masked out. With Ctrl, Shift or
        // Alt held the key goes on to the view, as does one that step declines.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && step(key->key()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool GraphListener::step(int key)
{
    if (key == Qt::Key_PageDown || key == Qt::Key_PageUp)
        return walkKeyPoints(key == Qt::Key_PageDown);
    // Any other key ends the walk over key points, even one that is then declined; the next Page
    // Down or Up sets out from the point's x instead.
    key_point_.reset();
    const std::set<int> keys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                                Qt::Key_End,  Qt::Key_Up,    Qt::Key_Down};
    if (!keys.count(key))
        return false;
    // Taking place_ away puts Left, Right, Home and End back on the stops; only Up and Down
    // restore it below.
    const std::optional<QPointF> place = std::exchange(place_, std::nullopt);
    const std::optional<std::size_t> last = lastAudibleGraph(canvas_);
    if (!last)
        return false;
    if (!graph_ || *graph_ >= canvas_.graphs().size()) {
        // The first key puts the point on the last curve drawn, at the end it names.
        graph_ = *last;
        stop_index_ = key == Qt::Key_End ? traceStops(canvas_, *graph_).size() - 1 : 0;
        showPoint();
        return true;
    }
    const std::vector<QPointF> stops = traceStops(canvas_, *graph_);
    switch (key) {
    case Qt::Key_Left:
        stop_index_ = stop_index_ > 0 ? stop_index_ - 1 : 0;
        break;
    case Qt::Key_Right:
        stop_index_ = std::min(stop_index_ + 1, stops.size() - 1);
        break;
    case Qt::Key_Home:
        stop_index_ = 0;
        break;
    case Qt::Key_End:
        stop_index_ = stops.size() - 1;
        break;
    default: {
        // Up to the curve drawn before, Down to the one drawn after, skipping curves that
        // show nothing; the point keeps its x where the other curve has a value there,
        // else it goes to the stop nearest in x.
        const bool up = key == Qt::Key_Up;
        const QPointF here = place ? *place : canvas_.worldAt(stops[stop_index_]);
        place_ = place;
        place_of_key_point_ = place_of_key_point_ && place;
        // The condition itself moves the index. Up from curve 2 visits 1, then 0, and ends when 0
        // > 0 fails; Down ends at the number of curves. If no other curve has stops, the point
        // stays and is said again.
        for (std::size_t graph = *graph_; up ? graph-- > 0 : ++graph < canvas_.graphs().size();) {
            const std::vector<QPointF> other = traceStops(canvas_, graph);
            if (!other.empty()) {
                graph_ = graph;
                const std::optional<double> y = curveYAt(canvas_, graph, here.x(), here.y());
                place_ = y ? std::optional<QPointF>(QPointF(here.x(), *y)) : std::nullopt;
                stop_index_ = nearestInX(other, canvas_.imageAt(here).x());
                break;
            }
        }
    }
    }
    showPoint();
    return true;
}

bool GraphListener::walkKeyPoints(bool forward)
{
    const std::optional<std::size_t> last = lastAudibleGraph(canvas_);
    if (!last)
        return false;
    // From where the trace point is; before it is placed, from the left end of the last curve.
    double x = -std::numeric_limits<double>::infinity();
    if (!graph_ || *graph_ >= canvas_.graphs().size()) {
        graph_ = *last;
        stop_index_ = 0;
        key_point_.reset();
    } else if (!key_point_) {
        x = place_ ? place_->x() : canvas_.worldAt(traceStops(canvas_, *graph_)[stop_index_]).x();
    }
    const std::vector<KeyPoint> points = walkableKeyPoints(canvas_, *graph_);
    const QString facts = curveFacts(canvas_, *graph_);
    // Past the last key point the curve's facts come once, as one more stop of the list.
    const bool onFacts = key_point_ && *key_point_ == points.size();
    // An index equal to points.size() stands for the facts. With three key points that is 3: Page
    // Up goes back to 2, and Page Down finds nothing further.
    const std::optional<std::size_t> next =
        onFacts ? (forward || points.empty() ? std::nullopt : std::optional<std::size_t>(points.size() - 1))
                : keyPointStep(points, key_point_, x, forward);
    if (!next && forward && !onFacts && !facts.isEmpty()) {
        key_point_ = points.size();
        setDescription(overlaidCurveWords(canvas_, *graph_) + facts);
        return true;
    }
    if (!next) {
        // Past the last one, or a curve without any: the point stays and says so.
        setDescription(points.empty() ? QStringLiteral("这条曲线没有关键点")
                                      : QStringLiteral("没有更多关键点"));
        return true;
    }
    key_point_ = next;
    const KeyPoint& point = points[*next];
    place_ = QPointF(point.x, point.y);
    place_of_key_point_ = true;
    const QPointF image = canvas_.imageAt(QPointF(point.x, point.y));
    // The arrow keys go on from the stop nearest to it.
    stop_index_ = nearestInX(traceStops(canvas_, *graph_), image.x());
    shown_x_ = point.x;
    view_->setMarker(image);
    setDescription(overlaidCurveWords(canvas_, *graph_) +
                   keyPointSentence(point, canvas_.graphs()[*graph_].description.xInRadians));
    // The short tone does not count as playing, so the entry stays unticked and Esc disabled while
    // it sounds.
    setPlaying(false);
    QString ignored;
    player_->play(pointSound(canvas_, image), &ignored);
    return true;
}

void GraphListener::showPoint()
{
    // Needs graph_ in range and, without place_, a valid stop_index_; callers set these first.
    // shown_x_ is kept in world units for curvesMoved.
    const QPointF point = place_ ? canvas_.imageAt(*place_) : traceStops(canvas_, *graph_)[stop_index_];
    shown_x_ = place_ ? place_->x() : canvas_.worldAt(point).x();
    view_->setMarker(point);
    const QString reached = keyPointsReached(canvas_, *graph_, point);
    const QString sentence = place_ && place_of_key_point_ ? heldPointSentence(canvas_, *graph_, place_->x(), place_->y())
                                    : tracePointSentence(canvas_, *graph_, point);
    setDescription(sentence +
                   (reached.isEmpty() ? QString() : QStringLiteral("，") + reached));
    // The point's own tone replaces the graph's sound; without audio the words remain.
    setPlaying(false);
    QString ignored;
    player_->play(pointSound(canvas_, point), &ignored);
    // Sent last, when the marker and the words already fit the new point.
    Q_EMIT pointMoved();
}

void GraphListener::placeOn(std::size_t graph, double x)
{
    const std::vector<QPointF> stops = graph < canvas_.graphs().size() ? traceStops(canvas_, graph)
                                                                       : std::vector<QPointF>{};
    if (stops.empty())
        return;
    // Distance is measured in world units here, as x is one, unlike in nearestInX. The first of
    // two equally near stops wins.
    const auto nearest = std::min_element(stops.begin(), stops.end(), [this, x](const QPointF& a, const QPointF& b) {
        return std::fabs(canvas_.worldAt(a).x() - x) < std::fabs(canvas_.worldAt(b).x() - x);
    });
    graph_ = graph;
    stop_index_ = static_cast<std::size_t>(nearest - stops.begin());
    key_point_.reset();
    // showPoint would prefer a leftover place_ to the stop just found.
    place_.reset();
    showPoint();
}

std::optional<std::pair<std::size_t, QPointF>> GraphListener::tracePoint() const
{
    if (!graph_ || *graph_ >= canvas_.graphs().size())
        return std::nullopt;
    if (place_)
        return std::make_pair(*graph_, *place_);
    const std::vector<QPointF> stops = traceStops(canvas_, *graph_);
    // The curve may have fewer stops than when the index was set, so it is checked before use.
    if (stop_index_ >= stops.size())
        return std::nullopt;
    return std::make_pair(*graph_, canvas_.worldAt(stops[stop_index_]));
}

void GraphListener::setDescription(const QString& tracePoint)
{
    // Kept without the full stop, so that it can be passed in again when only the words about the
    // sound change.
    trace_point_ = tracePoint;
    const QString point = tracePoint.isEmpty() ? tracePoint : tracePoint + QStringLiteral("。");
    view_->setNote(point + faster_ + unintroduced_);
}

} // namespace quillon
