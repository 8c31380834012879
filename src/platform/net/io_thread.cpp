/*
 * Runs posted jobs and Asio handlers on one background thread, which a work guard keeps going
 * while there is nothing to do.
 */
#include "platform/net/io_thread.h"

#include <future>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "base/log.h"

namespace xq::platform {
namespace {

namespace asio = boost::asio;

constexpr std::chrono::milliseconds TIME_TO_FINISH{500};

void runToTheEnd(asio::io_context& context) {
    while (!context.stopped()) {
        try {
            // An exception leaves `run` without stopping the context, so the loop carries on with
            // the remaining jobs.
            context.run();
        } catch (const std::exception& error) {
            log::error("background work failed: {}", error.what());
        }
    }
}

}  // namespace

struct IoThread::State {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> idleGuard{context.get_executor()};
    // Declared last, because the thread uses the context at once and would end early without the
    // guard.
    std::future<void> thread = std::async(std::launch::async, runToTheEnd, std::ref(context));
};

IoThread::IoThread() : m_state(std::make_unique<State>()) {}

IoThread::~IoThread() {
    // Without the guard, `run` returns once no work is left. After 500 ms, `stop` makes it return
    // as soon as the current handler is done.
    m_state->idleGuard.reset();
    m_state->thread.wait_for(TIME_TO_FINISH);
    m_state->context.stop();
    m_state->thread.wait();
}

void IoThread::post(std::function<void()> job) {
    asio::post(m_state->context, std::move(job));
}

asio::io_context& IoThread::context() {
    return m_state->context;
}

}  // namespace xq::platform
