#pragma once

#include "core/view/field_slider.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;

namespace quillon {

// One slider of the 参数 panel: the field's spoken name and value, the slider over its
// range by its step, its range and step (editable), and its animation: play or pause
// (Space on the slider), the sweep's time in seconds and its mode. The arrow keys move
// one step, Page Up and Down ten, Home and End go to the ends, as on any slider.
class SliderRow : public QWidget {
    Q_OBJECT
public:
    SliderRow(QWidget* parent, SliderField field, double value);

    const SliderField& field() const { return field_; }
    double value() const;
    // The value as its field's text: the step's decimals, no more.
    QString text() const;
    // The press's text changed elsewhere (undo, another slider): shown without moving it.
    void showValue(double value);
    bool isPlaying() const;
    void setPlaying(bool playing);
    void setSweep(int seconds, SweepMode mode);
    int sweepSeconds() const;
    SweepMode sweepMode() const;
    // A new range; false, changing nothing, when it is no range (to not above from, a
    // step not above 0 or more than 100,000 steps).
    bool setRange(const SliderRange& range);
    // The slider as a session keeps it, on the step'th entry; and one kept, shown here.
    SliderSetting setting(std::size_t step) const;
    void apply(const SliderSetting& setting);
    // The slider itself, which has the keyboard.
    QSlider* slider() const { return slider_; }

Q_SIGNALS:
    // A change of the value begins (a drag, a key, a play) and ends: all of it is one
    // step of undo.
    void changeBegun();
    void changeEnded();
    // The value moved, by the user or the animation.
    void moved(const QString& text);
    // Its range, step or sweep changed.
    void settingChanged();
    // What a screen reader is told: the name and value after a step the user made, and
    // once an animation stops.
    void said(const QString& news);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void sliderMoved(int position);
    void tick();
    int positionOf(double value) const;
    QString spokenValue() const;

    SliderField field_;
    QLabel* value_ = nullptr;
    QSlider* slider_ = nullptr;
    QToolButton* play_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QComboBox* mode_ = nullptr;
    QDoubleSpinBox* from_ = nullptr;
    QDoubleSpinBox* to_ = nullptr;
    QDoubleSpinBox* step_ = nullptr;
    QTimer* timer_ = nullptr;
    QElapsedTimer clock_;
    double playing_at_ = 0; // where the animation is, in steps, between the slider's ones
    int direction_ = 1;
    bool showing_ = false; // the value is being shown, not moved
};

} // namespace quillon
