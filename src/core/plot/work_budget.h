#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace quillon {

// How much work one document may take, counted as it is done: a unit is about one point
// of a simple curve evaluated or one segment traced; a press or a clear run costs
// PressUnits, a point of a long formula more. What does much work spends from it before
// doing it, and stops when spend says no: because the limit is passed, or because the
// pulse, which is asked every PulseUnits, said stop (a cancel).
class WorkBudget {
public:
    // Asked now and then while work is done, with the budget spent; false stops it.
    using Pulse = std::function<bool(const WorkBudget&)>;

    static constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint64_t PressUnits = 1'000;
    static constexpr std::uint64_t PulseUnits = 10'000;

    explicit WorkBudget(std::uint64_t limit, Pulse pulse = {})
        : limit_(limit), pulse_(std::move(pulse))
    {
    }

    // Counts work about to be done; false once the budget is spent or stopped, and the
    // work is then not done.
    bool spend(std::uint64_t units);

    bool exhausted() const { return stop_ == Stop::Exhausted; }
    bool cancelled() const { return stop_ == Stop::Cancelled; }
    bool stopped() const { return stop_ != Stop::None; }
    bool cancellable() const { return static_cast<bool>(pulse_); }
    std::uint64_t limit() const { return limit_; }
    std::uint64_t spent() const { return spent_; }

    // The steps of the work done out of all, for whoever shows its progress.
    void setProgress(std::size_t done, std::size_t total) { progress_ = {done, total}; }
    std::pair<std::size_t, std::size_t> progress() const { return progress_; }

private:
    enum class Stop { None, Exhausted, Cancelled };

    std::uint64_t limit_;
    Pulse pulse_;
    std::uint64_t spent_ = 0;
    std::uint64_t next_pulse_ = PulseUnits;
    Stop stop_ = Stop::None;
    std::pair<std::size_t, std::size_t> progress_{0, 0};
};

// The most work the command line lets one request take, every drawing of its document
// together: some seconds, far beyond any lesson's graphs (a thousand overlaid default
// presses of each plot, fitted, stay well within it).
inline constexpr std::uint64_t DocumentWorkLimit = 30'000'000;

} // namespace quillon
