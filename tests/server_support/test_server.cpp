/*
 * Runs a Server inside the test's own process, on a second thread and by a clock that the test
 * moves. Opening happens before the thread starts, so a failure is thrown to the test. Destruction
 * stops the server first and then joins, since the join waits for run to return.
 */
#include "server_support/test_server.h"

#include <stdexcept>

namespace xq::server {

Options TestServer::defaults() {
    constexpr std::chrono::hours NEVER{1};
    return {.ports = {0, 0, 0},
            .database = ":memory:",
            .limits = {.httpStandStill = NEVER, .httpWhole = NEVER, .firstPacket = NEVER, .silence = NEVER}};
}

TestServer::TestServer(Options options) {
    // The server may read this clock on its thread while the test moves it, hence the atomic.
    options.clock = [this] { return m_now.load(); };
    Server::Opened opened = Server::open(std::move(options));
    if (!opened.server) throw std::runtime_error(opened.error);
    m_server = std::move(opened.server);
    m_thread = std::thread(&Server::run, m_server.get());
}

TestServer::~TestServer() {
    m_server->stop();
    m_thread.join();
}

std::string TestServer::apiHost() const {
    return "http://127.0.0.1:" + std::to_string(ports().http);
}

void TestServer::advance(Duration time) {
    // The clock moves before catchUp, so that the server judges what is due by the new time.
    m_now = m_now.load() + time;
    m_server->catchUp();
}

void TestServer::cutRoomConnection(UserId player) {
    m_server->cutOff(player);
}

}  // namespace xq::server
