#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/generic/stream_protocol.hpp>
#include <boost/asio/steady_timer.hpp>

namespace xq::platform {

/// A connected socket, to a server or to a child process, on the I/O thread. It keeps itself alive for as
/// long as it is open.
class ByteStream : public std::enable_shared_from_this<ByteStream> {
public:
    using Socket = boost::asio::generic::stream_protocol::socket;

    struct Handlers {
        /// Returning false ends the stream.
        std::function<bool(std::string_view)> onBytes;
        /// Called once, however the stream ends.
        std::function<void()> onEnd;
    };

    explicit ByteStream(Socket socket);

    void start(Handlers handlers);
    /// Ends the stream instead when the peer has left too much unread.
    void write(std::string_view bytes);

    /// Sends what was written and ends when the peer has hung up, or after `limit`. No more bytes are
    /// handed on.
    void finish(std::chrono::milliseconds limit);

    /// Ends at once.
    void end();

    /// No more bytes are read after the ones being handed on, until `resume`. Meanwhile the peer is held
    /// back by the system's buffers.
    void pause() { m_paused = true; }
    void resume();

private:
    void read();
    void holdBack();
    void sendQueued();

    Socket m_socket;
    boost::asio::steady_timer m_deadline;
    boost::asio::steady_timer m_held;
    Handlers m_handlers;
    std::array<char, 8192> m_received{};
    std::string m_sending;
    std::string m_queued;
    bool m_finishing = false;
    bool m_paused = false;
};

}  // namespace xq::platform
