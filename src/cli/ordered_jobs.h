#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon::cli {

// What one job of a batch ended with: its exit status and the messages it would have
// written, kept until the jobs before it have written theirs.
struct JobOutcome {
    int status = 0;
    QString messages;
};

// Runs a batch's jobs on a bounded set of workers and hands their outcomes on in the
// order the jobs were given, so that what a batch says and leaves behind is the same as
// when its jobs run one after another. Only a few outcomes wait at a time, however many
// jobs a batch has.
class OrderedJobs {
public:
    OrderedJobs(int workers, std::function<void(const JobOutcome&)> report);
    ~OrderedJobs();
    OrderedJobs(const OrderedJobs&) = delete;
    OrderedJobs& operator=(const OrderedJobs&) = delete;

    // Runs the job beside the others, or, when it must be alone, once every job before it
    // is done, on this thread. A job that writes one of the files that a job still running
    // writes waits for it, so that the later one has the last word.
    void run(std::function<JobOutcome()> job, bool alone, const QStringList& files);
    // Waits for every job given and hands on their outcomes.
    void finish();

private:
    struct Running {
        std::future<JobOutcome> outcome;
        QStringList files;
    };
    using Task = std::shared_ptr<std::packaged_task<JobOutcome()>>;
    void reportFirst();
    // Whether a worker is there to take the job: one more is started while there are fewer
    // than wanted, and when the system starts no more, the ones there are do.
    bool haveWorker();
    void work();

    std::function<void(const JobOutcome&)> report_;
    std::size_t wanted_;
    std::size_t bound_;
    std::deque<Running> running_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Task> waiting_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace quillon::cli
