#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace xq::opponent {

/// Runs jobs one after another on a thread of its own. Every job runs: stopping only asks it to hurry.
class Worker {
public:
    using Job = std::function<void(const std::stop_token&)>;

    Worker();

    /// Stops the jobs and waits for them.
    ~Worker();

    void post(Job job);

    /// Stops the jobs posted so far, running or waiting.
    void stopJobs();

    /// Whether all jobs were done in time.
    bool waitUntilIdle(std::chrono::milliseconds patience);

private:
    void run(const std::stop_token& closing);

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<std::function<void()>> m_jobs;  ///< the running one stays in front until it is done
    std::stop_source m_stop;
    std::jthread m_thread;
};

}  // namespace xq::opponent
