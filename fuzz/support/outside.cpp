/*
 * Lets a fuzz target speak for the server and the computer opponent, with no network and no
 * process. Sockets, requests and the child process each leave a callback in the one shared
 * Outside, and the target calls it. A callback posts to its object's outbox instead of calling the
 * game directly. It also holds a bare pointer to that object, so the destructors take the
 * callbacks out again.
 */
#include "support/outside.h"

#include "platform/engine.h"
#include "platform/host/child_process.h"
#include "platform/services.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

bool sendTo(const platform::SocketLink& link, const wire::Packet& packet) {
    // An entry exists only from open to abandon, so a packet for a closed socket is dropped and
    // the answer is false.
    const auto socket = Outside::get().sockets.find(&link);
    if (socket == Outside::get().sockets.end()) return false;
    socket->second(packet);
    return true;
}

}  // namespace

Outside& Outside::get() {
    static Outside outside;
    return outside;
}

bool Outside::sendFromHall(const wire::Packet& packet) {
    return sendTo(platform::Engine::current().services().hallSocket(), packet);
}

bool Outside::sendFromRoom(const wire::Packet& packet) {
    return sendTo(platform::Engine::current().services().roomSocket(), packet);
}

}  // namespace xq::fuzz

namespace xq::platform {

using fuzz::Outside;

// Sockets connect at once, and never break.

SocketLink::SocketLink(IoThread& io, Mailbox& mailbox, SocketTimings timings)
    : m_io(io), m_outbox(mailbox), m_timings(timings) {}

SocketLink::~SocketLink() {
    abandon();
}

void SocketLink::open(std::string /*host*/, int /*port*/) {
    // This must come before the post: abandon revokes the outbox, and the new connected event
    // would be lost with it.
    abandon();
    m_outbox.post([this] { m_listener.onEvent(kSocketConnected); });
    Outside::get().sockets[this] = [this](const wire::Packet& packet) {
        m_outbox.post([this, packet] { m_listener.onPacket(packet); });
    };
}

void SocketLink::reconnect(int /*tries*/, std::chrono::milliseconds /*interval*/) {
    open(m_host, m_port);
}

void SocketLink::close() {
    abandon();
}

void SocketLink::abandon() {
    m_outbox.revoke();
    Outside::get().sockets.erase(this);
}

void SocketLink::confirm() {}

void SocketLink::send(std::string bytes) {
    // Decode tells how many bytes one packet takes, so bytes left over after it end the run.
    fuzz::require(wire::decode(bytes).size == bytes.size(), "the game sends whole packets");
}

class HttpClient::Worker {};

HttpClient::HttpClient(Mailbox& mailbox) : m_outbox(mailbox) {}

HttpClient::~HttpClient() {
    Outside::get().reply = nullptr;
}

HttpClient::Id HttpClient::start(HttpRequest /*request*/, Done done) {
    const Id id{++m_lastId};
    m_waiting.emplace(id, std::move(done));
    // A newer request takes over the reply. Older ones stay in m_waiting until they are aborted or
    // cancelled.
    Outside::get().reply = [this, id](const HttpResponse& response) {
        m_outbox.post([this, id, response] { finish(id, response); });
    };
    return id;
}

void HttpClient::abort(Id id) {
    // Posted like a reply, so the callback does not run inside the caller's own call to abort.
    m_outbox.post([this, id] { finish(id, {.error = HttpError::Aborted}); });
}

void HttpClient::cancel(Id id) {
    m_waiting.erase(id);
}

void HttpClient::cancelAll() {
    m_waiting.clear();
}

void HttpClient::finish(Id id, const HttpResponse& response) {
    // The entry leaves the map before its callback runs. A second reply, or one to a cancelled
    // request, therefore finds nothing, and the callback may start or cancel requests without
    // destroying itself.
    if (const auto waiting = m_waiting.extract(id)) waiting.mapped()(response);
}

ChildProcess::ChildProcess(IoThread& io, Mailbox& mailbox, std::filesystem::path /*program*/,
                           std::chrono::milliseconds /*patience*/, Listener listener)
    : m_io(io), m_outbox(mailbox) {
    // The callbacks keep their own copy of the listener, because the parameter is gone when the
    // constructor returns.
    Outside::get().opponent = {
        .say = [this,
                listener](const std::string& line) { m_outbox.post(std::bind_front(listener.onLine, line)); },
        .die = [this, listener] { m_outbox.post(listener.onGone); }};
}

ChildProcess::~ChildProcess() {
    Outside::get().opponent = {};
}

void ChildProcess::writeLine(const std::string& /*line*/) {}

// No process runs here, so none can outlive a deadline.
void ChildProcess::setDeadline(std::chrono::milliseconds /*limit*/, std::string /*reminder*/,
                               std::chrono::milliseconds /*grace*/) {}

void ChildProcess::clearDeadline() {}

}  // namespace xq::platform
