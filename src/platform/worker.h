#pragma once

#include <thread>

#include "platform/mailbox.h"

namespace xq::platform {

/// A thread that does jobs one after the other. Its destructor waits for the running job and drops the rest.
class Worker {
public:
    Worker() = default;
    ~Worker() {
        m_thread.request_stop();
        post([] {});
    }

    void post(Mailbox::Letter job) { m_jobs.post(std::move(job)); }

private:
    void serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            m_jobs.wait(std::chrono::hours(1));
            if (const auto job = m_jobs.take(); job && !stop.stop_requested()) (*job)();
        }
    }

    Mailbox m_jobs;
    std::jthread m_thread{[this](const std::stop_token& stop) { serve(stop); }};
};

}  // namespace xq::platform
