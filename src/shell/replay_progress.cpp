/*
 * Keeps the program answering during a long replay: the budget calls pulse(), which handles events
 * every 25 ms or less often, puts up the dialog after half a second, and returns false to have the
 * work stopped.
 */
#include "shell/replay_progress.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

namespace quillon {
namespace {

// Events are seen this often while the work goes on: smooth enough for the eye and Esc.
constexpr int EventsEveryMs = 25;

// QProgressDialog counts in int, so a larger number of steps is held at INT_MAX.
int clamped(std::size_t steps)
{
    return static_cast<int>(std::min<std::size_t>(steps, INT_MAX));
}

} // namespace

ReplayProgress::ReplayProgress(QWidget* window)
    : window_(window),
      budget_(WorkBudget::Unlimited, [this](const WorkBudget& spent) { return pulse(spent); })
{
    started_.start();
    since_events_.start();
}

bool ReplayProgress::pulse(const WorkBudget& budget)
{
    // A cancel is final: later pulses answer false at once.
    if (cancelled_)
        return false;
    if (since_events_.elapsed() < EventsEveryMs)
        return true;
    if (!dialog_ && started_.elapsed() >= ShowAfterMs)
        showDialog();
    if (dialog_) {
        const auto [done, total] = budget.progress();
        dialog_->setMaximum(clamped(total));
        dialog_->setValue(clamped(done));
    }
    QCoreApplication::processEvents(dialog_ ? QEventLoop::AllEvents
                                            : QEventLoop::ExcludeUserInputEvents);
    // Restarted after the events, so the time they took is not counted towards the next 25 ms.
    since_events_.restart();
    // Esc or 取消, or the dialog closed some other way.
    cancelled_ = dialog_ && (dialog_->wasCanceled() || !dialog_->isVisible());
    return !cancelled_;
}

void ReplayProgress::showDialog()
{
    dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("正在重画图形…"), QStringLiteral("取消"), 0, 0,
                                                window_);
    dialog_->setObjectName(QStringLiteral("dlgReplayProgress"));
    dialog_->setWindowTitle(QStringLiteral("重画图形"));
    dialog_->setAccessibleName(QStringLiteral("正在重画图形"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // With these on, reaching the maximum would hide the dialog, and pulse() takes a hidden dialog
    // for a cancel.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->show();
}

} // namespace quillon
