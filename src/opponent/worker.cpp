/*
 * Runs queued jobs in order on one thread, with a mutex around the queue and the stop source.
 */
#include "opponent/worker.h"

namespace xq::opponent {

Worker::Worker() : m_thread([this](const std::stop_token& closing) { run(closing); }) {}

Worker::~Worker() {
    stopJobs();
}

void Worker::post(Job job) {
    const std::scoped_lock lock(m_mutex);
    // The token is taken at posting, so `stopJobs` also reaches a job that is still waiting.
    m_jobs.emplace_back([job = std::move(job), stop = m_stop.get_token()] { job(stop); });
    m_changed.notify_all();
}

void Worker::stopJobs() {
    const std::scoped_lock lock(m_mutex);
    m_stop.request_stop();
    // A stop request cannot be withdrawn, so later jobs need a new source.
    m_stop = {};
}

bool Worker::waitUntilIdle(std::chrono::milliseconds patience) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, patience, [this] { return m_jobs.empty(); });
}

void Worker::run(const std::stop_token& closing) {
    std::unique_lock lock(m_mutex);
    // Even after closing, this wait yields true while jobs remain, so the queue is drained before
    // the thread ends.
    while (m_changed.wait(lock, closing, [this] { return !m_jobs.empty(); })) {
        const std::function<void()> job = std::move(m_jobs.front());
        lock.unlock();
        job();
        lock.lock();
        m_jobs.pop_front();
        m_changed.notify_all();
    }
}

}  // namespace xq::opponent
