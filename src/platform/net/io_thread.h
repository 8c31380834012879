#pragma once

#include <functional>
#include <memory>

namespace boost::asio {
class io_context;
}

namespace xq::platform {

/// A thread for what the app thread must not wait for. Its destruction leaves the work in hand a
/// moment to finish, enough to send a last packet, and abandons the rest.
class IoThread {
public:
    IoThread();
    ~IoThread();

    /// Jobs run in the order of their posting.
    void post(std::function<void()> job);

    boost::asio::io_context& context();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace xq::platform
