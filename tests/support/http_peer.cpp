/*
 * Serves HTTP on a background thread, one connection and one request at a time. Each request is
 * read whole, recorded, answered by the handler for its path and then hung up on, unless the
 * handler gives no reply. Tests set handlers and take recorded requests from their own thread, so
 * m_mutex guards both collections.
 */
#include "support/http_peer.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include <fmt/core.h>

#include "base/text.h"

namespace xq::test {
namespace {

constexpr std::string_view END_OF_HEAD = "\r\n\r\n";

HttpPeer::Request parseHead(const std::string& head) {
    HttpPeer::Request request;
    std::istringstream lines(head);
    std::string version;
    lines >> request.method >> request.path >> version;
    // Skipping whitespace removes the newline left by the line before and the blank after the
    // colon, so "Content-Length: 5" is stored as "content-length" with "5". At the empty line that
    // ends the head nothing is left to read, and the loop stops.
    for (std::string name, value;
         std::getline(lines >> std::ws, name, ':') && std::getline(lines >> std::ws, value, '\r');) {
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        request.headers[name] = value;
    }
    return request;
}

std::optional<HttpPeer::Request> readRequest(LoopbackConnection& connection) {
    std::string bytes;
    const auto readMore = [&] {
        const std::string more = connection.read();
        bytes += more;
        return !more.empty();
    };
    while (bytes.find(END_OF_HEAD) == std::string::npos) {
        // An empty read means that the client hung up or fell silent, and a request cut short in
        // this way is dropped.
        if (!readMore()) return std::nullopt;
    }
    // The read that completed the head may have brought part of the body along, so the body is
    // counted from here.
    const std::size_t bodyStart = bytes.find(END_OF_HEAD) + END_OF_HEAD.size();
    HttpPeer::Request request = parseHead(bytes.substr(0, bodyStart));
    // The lookup adds an empty entry when the header is absent, and a length that does not parse
    // counts as 0.
    while (bytes.size() <
           bodyStart + parseNumber<std::size_t>(request.headers["content-length"]).value_or(0)) {
        if (!readMore()) return std::nullopt;
    }
    request.body = bytes.substr(bodyStart);
    return request;
}

std::string format(const HttpPeer::Reply& reply) {
    std::string head = fmt::format("HTTP/1.1 {} Status\r\nConnection: close\r\n", reply.status);
    // Without a length, only the closing of the connection tells the client where the body ends.
    if (reply.announcesLength) head += fmt::format("Content-Length: {}\r\n", reply.body.size());
    for (const std::string& header : reply.headers) head += header + "\r\n";
    return head + "\r\n" + reply.body;
}

}  // namespace

HttpPeer::HttpPeer() {
    // The fallback must exist before the thread starts, because record relies on finding the empty
    // path.
    serve("", {.status = 404});
    m_thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

HttpPeer::~HttpPeer() {
    // The stop is requested before refuse wakes a waiting accept, so the loop sees it on its next
    // round. The thread is the last member and is therefore joined before the others are
    // destroyed.
    m_thread.request_stop();
    m_listener.refuse();
}

std::string HttpPeer::url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", m_listener.port(), path);
}

void HttpPeer::handle(const std::string& path, Handler handler) {
    const std::lock_guard lock(m_mutex);
    m_handlers[path] = std::move(handler);
}

void HttpPeer::serve(const std::string& path, Reply reply) {
    handle(path, [fixed = std::move(reply)](const Request&) { return fixed; });
}

void HttpPeer::stall(const std::string& path) {
    handle(path, [](const Request&) { return std::nullopt; });
}

std::optional<HttpPeer::Request> HttpPeer::takeRequest(std::chrono::milliseconds patience) {
    std::unique_lock lock(m_mutex);
    // The condition is tested before waiting, so a request that came earlier is returned at once.
    if (!m_arrived.wait_for(lock, patience, [this] { return !m_requests.empty(); })) return std::nullopt;
    Request request = std::move(m_requests.front());
    m_requests.pop_front();
    return request;
}

void HttpPeer::run(const std::stop_token& stop) {
    // Connections without a reply are kept open until the thread ends; closing them would look to
    // the client like a hang-up and not like silence.
    std::vector<LoopbackConnection> stalled;
    while (!stop.stop_requested()) {
        LoopbackConnection connection = m_listener.accept();
        const auto request = readRequest(connection);
        if (!request) continue;
        // The handler is a copy and runs after record has released the lock, so it may itself call
        // handle or serve.
        if (const auto reply = record(*request)(*request)) {
            connection.write(format(*reply));
        } else {
            stalled.push_back(std::move(connection));
        }
    }
}

HttpPeer::Handler HttpPeer::record(const Request& request) {
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    m_arrived.notify_all();
    // Paths are matched whole, with any query string included.
    return m_handlers.at(m_handlers.contains(request.path) ? request.path : "");
}

}  // namespace xq::test
