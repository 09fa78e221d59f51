/*
 * Counts work against a limit and asks the pulse at intervals; once stopped, it refuses all
 * further work.
 */
#include "core/plot/work_budget.h"

namespace quillon {

bool WorkBudget::spend(std::uint64_t units)
{
    if (stop_ != Stop::None)
        return false;
    // Subtracting avoids the overflow that spent_ + units could cause.
    if (units > limit_ - spent_) {
        stop_ = Stop::Exhausted;
        return false;
    }
    spent_ += units;
    if (pulse_ && spent_ >= next_pulse_) {
        next_pulse_ = spent_ > Unlimited - PulseUnits ? Unlimited : spent_ + PulseUnits;
        if (!pulse_(*this)) {
            stop_ = Stop::Cancelled;
            return false;
        }
    }
    return true;
}

} // namespace quillon
