#include "platform/net/byte_stream.h"

#include <utility>

#include <boost/asio/write.hpp>

#include "base/log.h"

namespace xq::platform {

namespace asio = boost::asio;
using boost::system::error_code;

namespace {

/// As much as 256 of the largest packets.
constexpr std::size_t MAX_UNSENT = 16 << 20;

}  // namespace

ByteStream::ByteStream(Socket socket)
    : m_socket(std::move(socket)), m_deadline(m_socket.get_executor()), m_held(m_socket.get_executor()) {}

void ByteStream::start(Handlers handlers) {
    m_handlers = std::move(handlers);
    read();
}

void ByteStream::write(std::string_view bytes) {
    if (m_finishing || !m_socket.is_open()) return;
    // Whatever the peer may be doing, it is no longer taking what it is sent.
    if (m_sending.size() + m_queued.size() + bytes.size() > MAX_UNSENT) {
        log::warning("a peer has left {} bytes unread", m_sending.size() + m_queued.size());
        return end();
    }
    m_queued += bytes;
    sendQueued();
}

void ByteStream::finish(std::chrono::milliseconds limit) {
    if (m_finishing || !m_socket.is_open()) return;
    m_finishing = true;
    m_deadline.expires_after(limit);
    m_deadline.async_wait([self = shared_from_this()](error_code) { self->end(); });
    resume();
    sendQueued();
}

void ByteStream::end() {
    if (!m_socket.is_open()) return;
    error_code ignored;
    m_socket.close(ignored);
    m_deadline.cancel();
    m_held.cancel();
    std::exchange(m_handlers, {}).onEnd();
}

// Reading goes on while finishing: closing with unread bytes resets the connection, and the peer may then
// lose our last ones.
void ByteStream::read() {
    m_socket.async_read_some(
        asio::buffer(m_received), [this, self = shared_from_this()](error_code error, std::size_t size) {
            const bool goesOn = !error && m_socket.is_open() &&
                                (m_finishing || m_handlers.onBytes({m_received.data(), size}));
            if (!goesOn) return end();
            m_paused && !m_finishing ? holdBack() : read();
        });
}

void ByteStream::resume() {
    if (std::exchange(m_paused, false)) m_held.cancel();
}

// The wait keeps the stream alive while no read is pending.
void ByteStream::holdBack() {
    m_held.expires_at(boost::asio::steady_timer::time_point::max());
    m_held.async_wait([this, self = shared_from_this()](error_code) {
        if (m_socket.is_open()) read();
    });
}

void ByteStream::sendQueued() {
    if (!m_sending.empty()) return;
    if (m_queued.empty()) {
        error_code ignored;
        if (m_finishing) m_socket.shutdown(Socket::shutdown_send, ignored);
        return;
    }
    m_sending.swap(m_queued);
    asio::async_write(m_socket, asio::buffer(m_sending),
                      [this, self = shared_from_this()](error_code error, std::size_t) {
                          m_sending.clear();
                          // A failure is left to the reader, which first hands on what the peer sent before
                          // it went.
                          if (!error) sendQueued();
                      });
}

}  // namespace xq::platform
