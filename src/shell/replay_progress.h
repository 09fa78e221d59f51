#pragma once

#include "core/plot/work_budget.h"

#include <QElapsedTimer>
#include <QProgressDialog>

#include <memory>

class QWidget;

namespace quillon {

// The progress of one change of the document while it replays: the program goes on
// answering all along (painting, timers), and past ShowAfterMs a dialog, modal to the
// whole program, shows how far the replay has got; Esc or 取消 stops it. Until the dialog
// shows, input waits, so that nothing else changes the document meanwhile. Fast work
// never shows it.
class ReplayProgress {
public:
    static constexpr int ShowAfterMs = 500;

    explicit ReplayProgress(QWidget* window);
    ReplayProgress(const ReplayProgress&) = delete;
    ReplayProgress& operator=(const ReplayProgress&) = delete;

    // A budget without a limit whose pulse is this progress.
    WorkBudget* budget() { return &budget_; }

private:
    bool pulse(const WorkBudget& budget);
    void showDialog();

    QWidget* window_;
    QElapsedTimer started_;
    QElapsedTimer since_events_;
    std::unique_ptr<QProgressDialog> dialog_; // a child of the window, gone before it
    bool cancelled_ = false;
    WorkBudget budget_;
};

} // namespace quillon
