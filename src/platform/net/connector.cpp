/*
 * Turns a host and port into one connected TCP socket or one failure within a time limit. A
 * numeric address goes straight to connecting, while a name is looked up on a detached thread
 * whose answer is posted back to the I/O thread. Success and failure both end in `conclude`. A
 * filled `m_done` marks the try as still open, so handlers that run late find it empty and do
 * nothing.
 */
#include "platform/net/connector.h"

#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <netdb.h>

#include "base/log.h"
#include "wire/link.h"

namespace xq::platform {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

constexpr int MAX_PORT = 65535;

std::vector<tcp::endpoint> resolve(const std::string& host, int port) {
    std::vector<tcp::endpoint> endpoints;
    // With no family set, both IPv4 and IPv6 addresses are returned.
    const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &first) != 0) return endpoints;
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(first, ::freeaddrinfo);
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        // An endpoint has room for either kind of socket address, and the family within the copied
        // bytes decides which it is.
        std::memcpy(endpoints.emplace_back().data(), entry->ai_addr, entry->ai_addrlen);
    }
    return endpoints;
}

}  // namespace

/// The system's look-up cannot be interrupted, and Asio's resolver would make the exit wait for it. So it
/// runs on a thread that nobody joins, and whose result goes nowhere once this is destroyed.
class Connector::LookUp {
public:
    using Found = std::function<void(Endpoints)>;

    LookUp(const std::string& host, int port, Found found) {
        m_shared->found = std::move(found);
        std::thread([shared = m_shared, host, port] {
            Endpoints endpoints = resolve(host, port);
            // Held through the call, so the destructor either clears `found` first or waits for
            // the call to end. `found` must therefore not destroy the look-up itself.
            const std::lock_guard lock(shared->mutex);
            if (shared->found) shared->found(std::move(endpoints));
        }).detach();
    }

    ~LookUp() {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->found = nullptr;
    }

private:
    struct Shared {
        std::mutex mutex;
        Found found;
    };

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

Connector::Connector(asio::io_context& context) : m_socket(context), m_deadline(context) {}

Connector::~Connector() = default;

void Connector::start(const std::string& host, int port, std::chrono::milliseconds limit, Done done) {
    m_done = std::move(done);
    m_address = fmt::format("{}:{}", host, port);
    if (host.empty() || port < 1 || port > MAX_PORT) {
        // Posted, so that `done` does not run inside `start`.
        asio::post(m_deadline.get_executor(), [self = shared_from_this()] { self->fail("not an address"); });
        return;
    }

    m_deadline.expires_after(limit);
    // The pending wait holds a reference that keeps the try alive until it ends.
    m_deadline.async_wait([self = shared_from_this()](error_code) { self->fail("no answer in time"); });

    error_code notNumeric;
    const auto address = asio::ip::make_address(host, notNumeric);
    if (!notNumeric) return connect({{address, static_cast<asio::ip::port_type>(port)}});

    // A weak pointer, so a slow look-up does not prolong a try that is over. The try may also end
    // while the result is queued, hence the test of `m_done`.
    const auto found = [weak = weak_from_this(), executor = m_deadline.get_executor()](Endpoints result) {
        asio::post(executor, [weak, endpoints = std::move(result)] {
            if (const auto self = weak.lock(); self && self->m_done) self->connect(endpoints);
        });
    };
    m_lookUp = std::make_unique<LookUp>(host, port, found);
}

void Connector::cancel() {
    m_done = nullptr;
    m_lookUp.reset();
    m_deadline.cancel();
    error_code ignored;
    m_socket.close(ignored);
}

void Connector::connect(const Endpoints& endpoints) {
    if (endpoints.empty()) return fail("unknown host");
    asio::async_connect(m_socket, endpoints,
                        [this, self = shared_from_this()](error_code error, const tcp::endpoint&) {
                            // A cancel can come when the connection is made but this handler is
                            // still queued. There is no error then, and `fail` returns silently.
                            if (error || !m_done) return fail(error.message());
                            wire::tuneLink(m_socket.native_handle());
                            conclude(std::move(m_socket));
                        });
}

void Connector::fail(std::string_view reason) {
    if (!m_done) return;
    log::warning("cannot connect to {}: {}", m_address, reason);
    conclude(std::nullopt);
}

void Connector::conclude(std::optional<Socket> socket) {
    // Taken out before `cancel` clears it. A connected socket has already been moved into
    // `socket`, so the close in `cancel` does not touch it.
    const Done done = std::move(m_done);
    cancel();
    done(std::move(socket));
}

}  // namespace xq::platform
