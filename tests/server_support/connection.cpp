/*
 * Wraps one TCP socket on loopback and polls before each send and receive, so that a silent server
 * ends in an exception. waitFor and poll pass received bytes through the decoder, which keeps
 * incomplete and later packets between calls. readToEnd takes bytes straight from the socket and
 * leaves out what the decoder already holds.
 */
#include "server_support/connection.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace xq::server {
namespace {

sockaddr_in endpoint(const std::string& address, int port) {
    return {AF_INET, htons(port), {inet_addr(address.c_str())}};
}

bool waitUntil(int descriptor, short event, std::chrono::milliseconds limit) {
    pollfd entry{descriptor, event};
    // A signal restarts the wait with the full limit. A timeout (0) and an error (-1) both give
    // false.
    return TEMP_FAILURE_RETRY(::poll(&entry, 1, static_cast<int>(limit.count()))) > 0;
}

}  // namespace

bool isReadable(int descriptor, std::chrono::milliseconds limit) {
    return waitUntil(descriptor, POLLIN, limit);
}

Connection::Connection(int port, const std::string& from)
    : m_descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Small packets go out at once, and the local port is chosen at connect rather than at bind.
    const int on = 1;
    ::setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(m_descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    const sockaddr_in local = endpoint(from, 0);
    const sockaddr_in remote = endpoint("127.0.0.1", port);
    if (::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(m_descriptor, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        // close may overwrite errno, so it is kept first. The destructor does not run after a
        // throwing constructor, hence the close here.
        const int error = errno;
        ::close(m_descriptor);
        throw std::system_error(error, std::generic_category(), "connect");
    }
}

Connection::~Connection() {
    ::close(m_descriptor);
}

bool Connection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!waitUntil(m_descriptor, POLLOUT, PATIENCE)) throw std::runtime_error("The server does not read");
        // Without MSG_NOSIGNAL a closed peer would kill the test with SIGPIPE. MSG_DONTWAIT takes
        // only what fits: if 60 of 100 bytes go, the loop polls again for the other 40.
        const ssize_t sent = ::send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN) return false;
        if (sent > 0) bytes.remove_prefix(sent);
    }
    return true;
}

wire::Packet Connection::waitFor(int command) {
    for (;;) {
        // One read may bring several packets, so the decoder is emptied before the next read.
        // Packets after the match stay in it for later calls.
        while (std::optional<wire::Packet> packet = m_decoder.next()) {
            if (packet->header.command == command) return std::move(*packet);
        }
        const std::string bytes = readSome();
        if (bytes.empty())
            throw std::runtime_error(fmt::format("The connection ended before a packet {}", command));
        m_decoder.feed(bytes);
    }
}

std::optional<wire::Packet> Connection::poll() {
    // The zero limit makes this return at once, with nothing if no packet is complete yet.
    if (isReadable(m_descriptor, {})) m_decoder.feed(readSome());
    return m_decoder.next();
}

std::string Connection::readToEnd() {
    std::string all;
    for (std::string bytes = readSome(); !bytes.empty(); bytes = readSome()) all += bytes;
    return all;
}

std::string Connection::readSome() {
    if (!isReadable(m_descriptor, PATIENCE)) throw std::runtime_error("The server says nothing");
    char buffer[16 * 1024];
    const ssize_t size = ::recv(m_descriptor, buffer, sizeof buffer, 0);
    // An error such as a reset counts as the end of the stream, too.
    return size > 0 ? std::string(buffer, size) : std::string();
}

}  // namespace xq::server
