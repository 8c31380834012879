#include <random>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include "base/log.h"
#include "server/avatar.h"
#include "server/log_pace.h"
#include "server/net/listener.h"
#include "wire/signature.h"

namespace xq::server {
namespace {

namespace http = boost::beast::http;
using HttpHandler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;
using RealClock = std::chrono::steady_clock;

/// How soon a handler that could not answer yet is asked again, and how much later at most.
constexpr Duration FIRST_RETRY = std::chrono::milliseconds(10);
constexpr Duration LONGEST_RETRY = std::chrono::milliseconds(250);

/// From half to one and a half of `wait`. Requests that a held database made wait together would else
/// be asked again together, and all find it free in the same turn of the loop.
Duration spread(Duration wait) {
    thread_local std::minstd_rand random{std::random_device()()};
    return wait / 2 + Duration(std::uniform_int_distribution<Duration::rep>(0, wait.count())(random));
}

class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
public:
    HttpExchange(Accepted accepted, HttpHandler handler, const Limits& limits)
        : m_accepted(std::move(accepted)),
          m_handler(std::move(handler)),
          m_standStill(limits.httpStandStill),
          m_end(RealClock::now() + limits.httpWhole),
          m_deadline(socket().get_executor()),
          m_retry(socket().get_executor()),
          m_holding(*m_accepted.ticket) {
        m_parser.body_limit(MAX_AVATAR_BYTES);
    }

    void start() {
        m_accepted.ticket->onDropped([this](std::string_view why) { drop(why); });
        // An answer that is not read is to wait here, where it is counted, rather than in the kernel.
        ErrorCode unlikely;
        socket().set_option(tcp::socket::send_buffer_size(32 * 1024), unlikely);
        m_holding.receiving(true);
        watch();
        read();
    }

private:
    tcp::socket& socket() { return m_accepted.socket; }

    /// A peer on a poor line may take long, but not stand still.
    Instant deadline() const { return std::min(m_lastMoved + m_standStill, m_end); }

    /// Ends the exchange at its deadline, which moves while bytes do, or when it is finished.
    void watch() {
        m_deadline.expires_at(deadline());
        m_deadline.async_wait([self = shared_from_this()](ErrorCode finished) {
            if (!finished && RealClock::now() < self->deadline()) return self->watch();
            ErrorCode ignored;
            self->socket().close(ignored);
            self->m_retry.cancel();
        });
    }

    void received(std::size_t bytes) {
        if (bytes == 0) return;
        m_lastMoved = RealClock::now();
        m_holding.received(bytes);
    }

    void sent(std::size_t bytes) {
        if (bytes == 0) return;
        m_lastMoved = RealClock::now();
        m_holding.sent(bytes);
    }

    /// In pieces, so that what the request takes in memory is counted as it grows.
    void read() {
        http::async_read_some(
            socket(), m_buffer, m_parser,
            [self = shared_from_this()](ErrorCode error, std::size_t size) { self->onRead(error, size); });
    }

    void onRead(ErrorCode error, std::size_t size) {
        if (!socket().is_open()) return;
        received(size);
        if (error == http::error::end_of_stream) return finish();
        if (error) return respond({error == http::error::body_limit ? 413 : 400});
        // A whole request waits on the server, not on its peer.
        m_holding.receiving(!m_parser.is_done());
        if (!holdMemory()) return drop(Ticket::OVER_SHARE);
        if (!m_parser.is_done()) return read();
        answerWhenReady(FIRST_RETRY);
    }

    /// Counts what the exchange takes, and the body that its header announces before it is allocated.
    bool holdMemory() {
        std::size_t body = m_parser.get().body().capacity();
        if (m_parser.is_header_done())
            body = std::max(body, std::min(m_parser.content_length().value_or(0), MAX_AVATAR_BYTES));
        return m_holding.hold(m_buffer.capacity() + body + m_response.body().capacity());
    }

    void drop(std::string_view reason) {
        paced::info("Dropped a connection from {}: {}", m_accepted.peer.address, reason);
        close();
    }

    void close() {
        ErrorCode ignored;
        socket().close(ignored);
        finish();
    }

    /// Asks the handler again, each time a little later, until it answers or the exchange is over.
    void answerWhenReady(Duration nextWait) {
        if (!socket().is_open()) return;
        if (std::optional<HttpResponse> response = answer(m_parser.get()))
            return respond(std::move(*response));
        // A refusal tells the peer more than a connection closed at the deadline, so the next try
        // must come before it.
        const Duration wait = spread(nextWait);
        if (RealClock::now() + wait >= deadline()) return respond({503});
        m_retry.expires_after(wait);
        m_retry.async_wait([self = shared_from_this(), nextWait](ErrorCode) {
            self->answerWhenReady(std::min(2 * nextWait, LONGEST_RETRY));
        });
    }

    std::optional<HttpResponse> answer(const http::request<http::string_body>& request) {
        try {
            return m_handler({m_accepted.peer, request.method_string(), request.target(),
                              request[wire::REQUEST_HEADER], request.body()});
        } catch (const std::exception& error) {
            paced::error("Cannot answer a request from {}: {}", m_accepted.peer.address, error.what());
            return HttpResponse{500};
        }
    }

    void respond(HttpResponse answer) {
        m_response.result(answer.status);
        m_response.set(http::field::content_type, answer.contentType);
        m_response.keep_alive(false);
        m_response.body() = std::move(answer.body);
        m_response.prepare_payload();
        m_holding.sending(true);
        if (!holdMemory()) return drop(Ticket::OVER_SHARE);
        m_serializer.emplace(m_response);
        write();
    }

    void write() {
        http::async_write_some(socket(), *m_serializer,
                               [self = shared_from_this()](ErrorCode error, std::size_t size) {
                                   self->sent(size);
                                   if (error || self->m_serializer->is_done()) return self->onWritten();
                                   self->holdMemory();
                                   self->write();
                               });
    }

    void onWritten() {
        ErrorCode ignored;
        socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_serializer.reset();
        m_response.body() = {};
        m_holding.sending(false);
        m_holding.receiving(!m_parser.is_done());
        holdMemory();
        m_parser.is_done() ? finish() : drain();
    }

    /// Closing with bytes unread would reset the connection, and the peer would lose the refusal.
    void drain() {
        constexpr std::size_t CHUNK = 16 * 1024;
        socket().async_read_some(m_buffer.prepare(CHUNK),
                                 [self = shared_from_this()](ErrorCode error, std::size_t size) {
                                     self->received(size);
                                     error ? self->finish() : self->drain();
                                 });
    }

    void finish() { m_deadline.cancel(); }

    Accepted m_accepted;
    HttpHandler m_handler;
    const Duration m_standStill;
    const Instant m_end;
    Instant m_lastMoved = RealClock::now();
    asio::steady_timer m_deadline;
    asio::steady_timer m_retry;
    boost::beast::flat_buffer m_buffer;
    http::request_parser<http::string_body> m_parser;
    http::response<http::string_body> m_response;
    std::optional<http::response_serializer<http::string_body>> m_serializer;
    Holding m_holding;
};

}  // namespace

void serveHttp(Accepted connection, HttpHandler handler, const Limits& limits) {
    std::make_shared<HttpExchange>(std::move(connection), std::move(handler), limits)->start();
}

}  // namespace xq::server
