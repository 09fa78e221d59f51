#include "cli/ordered_jobs.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace quillon::cli {

OrderedJobs::OrderedJobs(int workers, std::function<void(const JobOutcome&)> report)
    : report_(std::move(report)), bound_(2 * static_cast<std::size_t>(std::max(workers, 1)))
{
    pool_.setMaxThreadCount(std::max(workers, 1));
    pool_.setObjectName(QStringLiteral("batchJobs"));
}

OrderedJobs::~OrderedJobs()
{
    // The outcomes are no longer wanted (the batch stopped, or a job threw); the jobs still
    // running are waited for, as they use what the batch owns.
    pool_.waitForDone();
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
    if (alone || pool_.maxThreadCount() == 1 ||
        std::any_of(running_.begin(), running_.end(), sharesAFile))
        finish();
    if (alone || pool_.maxThreadCount() == 1) {
        report_(job());
        return;
    }
    while (running_.size() >= bound_)
        reportFirst();
    auto task = std::make_shared<std::packaged_task<JobOutcome()>>(std::move(job));
    running_.push_back({task->get_future(), files});
    pool_.start([task] { (*task)(); });
}

} // namespace quillon::cli
