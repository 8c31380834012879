#include "support/loopback.h"

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace xq::test {
namespace {

int checked(int result) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), "loopback socket");
    return result;
}

bool becomesReadable(int descriptor, std::chrono::milliseconds patience) {
    pollfd wanted{.fd = descriptor, .events = POLLIN};
    // poll ignores a negative descriptor and would sit out the whole patience, so a closed
    // connection is turned away first. A hang-up also counts as readable, and the read that
    // follows then discovers it.
    return descriptor >= 0 && TEMP_FAILURE_RETRY(::poll(&wanted, 1, static_cast<int>(patience.count()))) > 0;
}

/// A socket on `port`, which may be shared with others of its kind.
int boundSocket(int port) {
    const int descriptor = checked(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Linux lets two sockets bind the same port if both set this and neither listens, which the
    // listener's constructor depends on.
    const int on = 1;
    ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address{AF_INET, htons(static_cast<in_port_t>(port)), {htonl(INADDR_LOOPBACK)}};
    checked(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return descriptor;
}

}  // namespace

// The source is left with -1, so that the descriptor is closed only once.
LoopbackConnection::LoopbackConnection(LoopbackConnection&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

LoopbackConnection& LoopbackConnection::operator=(LoopbackConnection&& other) noexcept {
    // The old descriptor passes to the other object and is closed with it. When a temporary is
    // assigned, that happens at the end of the statement.
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

LoopbackConnection::~LoopbackConnection() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

void LoopbackConnection::write(std::string_view bytes) const {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a peer that has gone into an error, where SIGPIPE would
        // end the test program.
        const ssize_t sent =
            TEMP_FAILURE_RETRY(::send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL));
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::size_t LoopbackConnection::writeWhileTaken(std::string_view bytes,
                                                std::chrono::milliseconds patience) const {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // Each round waits afresh, so patience limits the time without progress and not the whole
        // transfer.
        pollfd wanted{.fd = m_descriptor, .events = POLLOUT};
        if (TEMP_FAILURE_RETRY(::poll(&wanted, 1, static_cast<int>(patience.count()))) <= 0) break;
        // Writable does not mean room for everything. A blocking send could wait past the patience
        // for the rest, so this one takes what fits.
        const ssize_t sent = TEMP_FAILURE_RETRY(::send(m_descriptor, bytes.data() + written,
                                                       bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT));
        if (sent < 0 && errno == EAGAIN) continue;
        if (sent <= 0) break;
        written += static_cast<std::size_t>(sent);
    }
    return written;
}

std::string LoopbackConnection::read(std::chrono::milliseconds patience) {
    // Running out of time leaves the connection open, unlike a hang-up, so a caller can tell the
    // two apart.
    if (!becomesReadable(m_descriptor, patience)) return "";
    std::array<char, 16384> buffer{};
    const ssize_t count = ::recv(m_descriptor, buffer.data(), buffer.size(), 0);
    if (count > 0) return {buffer.data(), static_cast<std::size_t>(count)};
    *this = LoopbackConnection();
    return "";
}

LoopbackListener::LoopbackListener() {
    // The system takes back a port of its own choice when listening stops, but not one asked for by number.
    const int chooser = boundSocket(0);
    sockaddr_in address{};
    socklen_t size = sizeof address;
    checked(::getsockname(chooser, reinterpret_cast<sockaddr*>(&address), &size));
    m_port = ntohs(address.sin_port);
    // The second socket takes the port by number while the first still holds it, so no other
    // program can get it in between.
    m_descriptor = boundSocket(m_port);
    ::close(chooser);
    listen();
}

LoopbackListener::~LoopbackListener() {
    ::close(m_descriptor);
}

LoopbackConnection LoopbackListener::accept(std::chrono::milliseconds patience) const {
    if (!becomesReadable(m_descriptor, patience)) return LoopbackConnection();
    // A failed accept gives -1, which is a closed connection. This is how a wait ends after
    // refuse.
    return LoopbackConnection(::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC));
}

void LoopbackListener::refuse() const {
    ::shutdown(m_descriptor, SHUT_RD);
}

void LoopbackListener::listen() const {
    // This also reopens the port after refuse, as the socket has stayed bound.
    checked(::listen(m_descriptor, SOMAXCONN));
}

}  // namespace xq::test
