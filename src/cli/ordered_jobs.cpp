#include "cli/ordered_jobs.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace quillon::cli {

OrderedJobs::OrderedJobs(int workers, std::function<void(const JobOutcome&)> report)
    : report_(std::move(report)), wanted_(static_cast<std::size_t>(std::max(workers, 1))),
      bound_(2 * wanted_)
{
}

OrderedJobs::~OrderedJobs()
{
    // The outcomes are no longer wanted (the batch stopped, or a job threw): the jobs not
    // yet begun are let go, the ones running waited for, as they use what the batch owns.
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void OrderedJobs::work()
{
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_)
                return;
            task = std::move(waiting_.front());
            waiting_.pop_front();
        }
        (*task)();
    }
}

bool OrderedJobs::haveWorker()
{
    if (wanted_ > 1 && workers_.size() < wanted_) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Out of threads or of room for their stacks: the workers there are will do.
            wanted_ = workers_.size();
        }
    }
    return !workers_.empty();
}

void OrderedJobs::reportFirst()
{
    Running first = std::move(running_.front());
    running_.pop_front();
    // A job's exception comes out here, in its turn, as it would have from a serial batch.
    report_(first.outcome.get());
}

void OrderedJobs::finish()
{
    while (!running_.empty())
        reportFirst();
}

void OrderedJobs::run(std::function<JobOutcome()> job, bool alone, const QStringList& files)
{
    const auto sharesAFile = [&files](const Running& running) {
        return std::any_of(files.begin(), files.end(),
                           [&running](const QString& file) { return running.files.contains(file); });
    };
    const bool beside = !alone && haveWorker();
    if (!beside || std::any_of(running_.begin(), running_.end(), sharesAFile))
        finish();
    if (!beside) {
        report_(job());
        return;
    }
    while (running_.size() >= bound_)
        reportFirst();
    auto task = std::make_shared<std::packaged_task<JobOutcome()>>(std::move(job));
    running_.push_back({task->get_future(), files});
    {
        const std::lock_guard<std::mutex> hold(lock_);
        waiting_.push_back(std::move(task));
    }
    wake_.notify_one();
}

} // namespace quillon::cli
