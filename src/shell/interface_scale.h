#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class QMenu;

namespace quillon {

// 界面大小: the program's windows shown at 100 %, 150 % or 200 % of their designed size,
// controls and fonts together, so that the layout stays as designed, only larger. The
// size chosen is remembered with QSettings.
class InterfaceScale : public QObject {
    Q_OBJECT
public:
    static constexpr int Percents[] = {100, 150, 200};

    // Starts at the remembered size.
    explicit InterfaceScale(QObject* parent);

    int percent() const { return percent_; }
    double factor() const { return percent_ / 100.0; }
    // Shows every window added at this size, and remembers it.
    void setPercent(int percent);
    // The window is shown at the chosen size, now and whenever it changes.
    void add(QWidget* window);
    // The submenu 界面大小 with one checkable entry for each size.
    void addMenu(QMenu* parent);

Q_SIGNALS:
    // The windows have their new size.
    void changed(double factor);

private:
    void apply(QWidget* window) const;
    void applyApplicationFont();

    int percent_ = 100;
    std::vector<QPointer<QWidget>> windows_;
    bool font_scaled_ = false; // the application's font was set here
};

} // namespace quillon
