/*
 * Presents a numeric field as an integer slider whose position counts steps up from the start of
 * the range, with controls for range, step, speed and way of playing. Drags, keys and plays all
 * move that slider, and sliderMoved turns its changes into moved signals, bracketed by changeBegun
 * and changeEnded. Values set by the program go through showValue, which raises showing_ so that
 * no move is reported. A play keeps its own fractional position, advanced by tick from the time
 * elapsed.
 */
#include "shell/slider_row.h"

#include "core/access/spoken_text.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// An animation redraws about thirty times a second.
constexpr int FrameMilliseconds = 33;
// The most steps a range may be divided into. From 0 to 1000 by 0.001 would be a million, so
// setRange refuses it.
constexpr int MaxSteps = 100'000;

// The decimals a step is written with: 0.1 has one, 15 none.
int decimalsOf(double step)
{
    // Ten decimals always leave a point in the text, and it stops the chopping: 10 ends as "10."
    // with no decimals, not as "1".
    QString written = QString::number(step, 'f', 10);
    while (written.endsWith(u'0'))
        written.chop(1);
    const qsizetype point = written.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(written.size() - point - 1);
}

QDoubleSpinBox* rangeBox(QWidget* parent, const QString& name, const QString& spoken, const QString& shown)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(spoken);
    box->setPrefix(shown + QLatin1Char(' '));
    box->setRange(-1e6, 1e6);
    // Four decimals make 0.0001 the finest step that can be typed.
    box->setDecimals(4);
    return box;
}

} // namespace

SliderRow::SliderRow(QWidget* parent, SliderField field, double value)
    : QWidget(parent), field_(std::move(field))
{
    setObjectName(QStringLiteral("sld_") + field_.key);
    buildControls();
    // The controls must exist by now, as these calls write into them. The value comes last because
    // its position is counted within the range.
    setRange(field_.range);
    setSweep(sweepSeconds(), field_.mode);
    showValue(value);
}

void SliderRow::buildControls()
{
    auto* grid = new QGridLayout(this);
    auto* name = new QLabel(field_.spoken, this);
    value_ = new QLabel(this);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("slider"));
    slider_->setAccessibleName(field_.spoken);
    slider_->setPageStep(10);
    name->setBuddy(slider_);
    play_ = new QToolButton(this);
    play_->setObjectName(QStringLiteral("cmdPlay"));
    play_->setCheckable(true);
    play_->setText(QStringLiteral("播放"));
    play_->setAccessibleName(QStringLiteral("播放 ") + field_.spoken);
    seconds_ = new QSpinBox(this);
    seconds_->setObjectName(QStringLiteral("txtSeconds"));
    seconds_->setAccessibleName(QStringLiteral("一次扫过的秒数"));
    seconds_->setRange(FastestSweepSeconds, SlowestSweepSeconds);
    seconds_->setValue(SliderSetting{}.seconds);
    seconds_->setSuffix(QStringLiteral(" 秒"));
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("cboMode"));
    mode_->setAccessibleName(QStringLiteral("播放方式"));
    // Each item carries its mode as data, which sweepMode reads back, so the order of the items
    // does not matter.
    for (const SweepModeName& m : SweepModeNames)
        mode_->addItem(QString::fromUtf8(m.caption), static_cast<int>(m.mode));
    from_ = rangeBox(this, QStringLiteral("txtFrom"), QStringLiteral("最小值"), QStringLiteral("从"));
    to_ = rangeBox(this, QStringLiteral("txtTo"), QStringLiteral("最大值"), QStringLiteral("到"));
    step_ = rangeBox(this, QStringLiteral("txtStep"), QStringLiteral("步长"), QStringLiteral("步长"));
    grid->addWidget(name, 0, 0);
    grid->addWidget(value_, 0, 1);
    grid->addWidget(play_, 0, 2);
    grid->addWidget(seconds_, 0, 3);
    grid->addWidget(mode_, 0, 4);
    grid->addWidget(slider_, 1, 0, 1, 5);
    grid->addWidget(from_, 2, 0, 1, 2);
    grid->addWidget(to_, 2, 2, 1, 2);
    grid->addWidget(step_, 2, 4);

    timer_ = new QTimer(this);
    timer_->setInterval(FrameMilliseconds);
    connect(timer_, &QTimer::timeout, this, &SliderRow::tick);
    connect(slider_, &QSlider::valueChanged, this, &SliderRow::sliderMoved);
    // A drag opens its change at the press and closes it at the release, however many moves come
    // between.
    connect(slider_, &QSlider::sliderPressed, this, &SliderRow::changeBegun);
    connect(slider_, &QSlider::sliderReleased, this, [this] {
        Q_EMIT changeEnded();
        Q_EMIT said(spokenValue());
    });
    connect(play_, &QToolButton::toggled, this, &SliderRow::setPlaying);
    for (QDoubleSpinBox* box : {from_, to_, step_}) {
        connect(box, &QDoubleSpinBox::editingFinished, this, [this] {
            // A refused range leaves field_.range as it was, and setting that again puts the old
            // numbers back into the boxes.
            if (!setRange({from_->value(), to_->value(), step_->value()}))
                setRange(field_.range);
            Q_EMIT settingChanged();
        });
    }
    connect(seconds_, &QSpinBox::valueChanged, this, &SliderRow::settingChanged);
    connect(mode_, &QComboBox::currentIndexChanged, this, &SliderRow::settingChanged);
    // The slider has the focus when keys are typed, so the row has to watch its events to catch
    // the space bar.
    slider_->installEventFilter(this);
}

bool SliderRow::setRange(const SliderRange& range)
{
    // Written as negated comparisons so that a NaN is refused too. Nothing has been changed yet
    // when this returns false.
    if (!(range.to > range.from) || !(range.step > 0) || (range.to - range.from) / range.step > MaxSteps)
        return false;
    // Read before the range changes, since a position means another value afterwards. At 3 in a
    // range from 0 by 1 the position is 3; in one from -5 to 5 by 0.5 the same value needs
    // position 16.
    const double kept = value();
    field_.range = range;
    for (auto [box, number] : {std::pair{from_, range.from}, {to_, range.to}, {step_, range.step}}) {
        const QSignalBlocker quiet(box);
        box->setValue(number);
    }
    {
        // A shorter range can force the slider to a new position, and its signal would pass for a
        // move by the user.
        const QSignalBlocker quiet(slider_);
        slider_->setRange(0, static_cast<int>(std::lround((range.to - range.from) / range.step)));
    }
    showValue(kept);
    return true;
}

double SliderRow::value() const
{
    const SliderRange& r = field_.range;
    // The last position can overshoot when the step does not divide the range. From 0 to 10 by 4
    // gives 2.5 steps, rounded to 3, and position 3 would be 12, so it is held at 10.
    return std::min(r.to, r.from + slider_->value() * r.step);
}

QString SliderRow::text() const
{
    const double shown = value();
    // Rounding to the step's decimals hides binary residue: three steps of 0.1 from 0 come to
    // 0.30000000000000004 and are written 0.3.
    QString written = QString::number(shown, 'f', decimalsOf(field_.range.step));
    // −0.0 is written 0.
    if (written.startsWith(u'-') && std::abs(shown) * std::pow(10, decimalsOf(field_.range.step)) < 0.5)
        written.remove(0, 1);
    return written;
}

QString SliderRow::spokenValue() const
{
    return field_.spoken + QStringLiteral(" ") + spokenText(text());
}

int SliderRow::positionOf(double value) const
{
    const SliderRange& r = field_.range;
    // A value outside the range goes to the nearer end, and one between steps to the nearest step.
    // From 0 to 10 by 0.5, 3.3 is 6.6 steps and lands on position 7, shown as 3.5.
    return static_cast<int>(std::lround((std::clamp(value, r.from, r.to) - r.from) / r.step));
}

void SliderRow::showValue(double value)
{
    showing_ = true;
    slider_->setValue(positionOf(value));
    showing_ = false;
    // Written here as well as in sliderMoved, because the slider sends no signal when its position
    // stays the same, though a new range may have changed the value there.
    value_->setText(text());
    slider_->setAccessibleDescription(text());
}

void SliderRow::sliderMoved(int)
{
    value_->setText(text());
    slider_->setAccessibleDescription(text());
    if (showing_)
        return;
    // A key or a click on the groove is a step of its own; a drag or a play is one step
    // from its beginning to its end.
    const bool step = !slider_->isSliderDown() && !isPlaying();
    if (step)
        Q_EMIT changeBegun();
    Q_EMIT moved(text());
    if (step) {
        Q_EMIT changeEnded();
        Q_EMIT said(spokenValue());
    }
}

bool SliderRow::isPlaying() const
{
    return timer_->isActive();
}

void SliderRow::setPlaying(bool playing)
{
    // Repeated calls do nothing, which keeps every changeBegun of a play paired with one
    // changeEnded.
    if (playing == isPlaying())
        return;
    {
        // toggled is connected to this method and the timer has not started yet, so an unblocked
        // signal would come back in and begin the change twice.
        const QSignalBlocker quiet(play_);
        play_->setChecked(playing);
    }
    play_->setText(playing ? QStringLiteral("暂停") : QStringLiteral("播放"));
    if (playing) {
        const SweepMode mode = sweepMode();
        playing_at_ = slider_->value();
        direction_ = mode == SweepMode::Down ? -1 : 1;
        // One sweep plays the whole range, so a play at its end starts at the other.
        if (mode == SweepMode::Once && slider_->value() == slider_->maximum())
            playing_at_ = 0;
        Q_EMIT changeBegun();
        clock_.start();
        timer_->start();
    } else {
        // The timer stops before the signals go out, so a handler that calls setPlaying(false)
        // returns at once.
        timer_->stop();
        Q_EMIT changeEnded();
        Q_EMIT said(spokenValue());
    }
}

void SliderRow::tick()
{
    const double steps = slider_->maximum();
    // The distance follows the clock, not the number of frames, so a late timer does not slow the
    // sweep. With 100 steps in 5 seconds, 33 ms move it 0.66 of a step.
    const double moved = steps * static_cast<double>(clock_.restart()) / (1000.0 * sweepSeconds());
    playing_at_ += direction_ * moved;
    bool done = false;
    switch (sweepMode()) {
    case SweepMode::BackAndForth:
        if (playing_at_ > steps || playing_at_ < 0) {
            // What went past the end is reflected back: with 100 steps, 100.4 becomes 99.6 and the
            // direction turns.
            playing_at_ = playing_at_ > steps ? 2 * steps - playing_at_ : -playing_at_;
            direction_ = -direction_;
        }
        break;
    case SweepMode::Up:
    case SweepMode::Down:
        // The cycle is one longer than the last position, so both ends get their time. With 100
        // steps, 101.3 wraps to 0.3, while -0.5 becomes 100.5 and shows as 100. Adding a cycle
        // first matters because fmod keeps the sign of a negative number.
        playing_at_ = std::fmod(playing_at_ + steps + 1, steps + 1);
        break;
    case SweepMode::Once:
        done = playing_at_ >= steps;
        break;
    }
    // The slider signals just when the whole position changes, so small advances build up in
    // playing_at_. The final position is set before the play ends, and so belongs to the same
    // change.
    slider_->setValue(static_cast<int>(std::lround(std::clamp(playing_at_, 0.0, steps))));
    if (done)
        setPlaying(false);
}

void SliderRow::setSweep(int seconds, SweepMode mode)
{
    seconds_->setValue(seconds);
    mode_->setCurrentIndex(mode_->findData(static_cast<int>(mode)));
}

SliderSetting SliderRow::setting(std::size_t step) const
{
    // step is the document entry's index, not the slider's step. The value is the one shown,
    // already limited to the range and rounded to a step.
    return {step, field_.key, field_.range, sweepSeconds(), sweepMode(), value()};
}

void SliderRow::apply(const SliderSetting& setting)
{
    // The value saved in the setting is not used; the row keeps the one it shows, moved to the
    // nearest position the new range allows.
    const double kept = value();
    setRange(setting.range);
    setSweep(setting.seconds, setting.mode);
    showValue(kept);
}

int SliderRow::sweepSeconds() const
{
    return seconds_->value();
}

SweepMode SliderRow::sweepMode() const
{
    return static_cast<SweepMode>(mode_->currentData().toInt());
}

bool SliderRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == slider_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // The space bar plays or pauses from the slider itself, and returning true keeps the key
        // from the slider.
        setPlaying(!isPlaying());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillon
