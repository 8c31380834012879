#pragma once

#include <string>
#include <string_view>

#include "support/loopback.h"
#include "support/test_app.h"

namespace xq::test {

/// A server that knows nothing of packets, so that it cannot share a mistake with the client.
class BytePeer {
public:
    int port() const { return m_listener.port(); }

    void send(std::string_view bytes) { connection().write(bytes); }

    /// What the app writes before `end`.
    std::string takeUpTo(TestApp& app, std::string_view end) {
        std::string arrived;
        EXPECT_TRUE(app.waitForIo([&] {
            arrived += connection().read(0ms);
            return arrived.find(end) != std::string::npos;
        }));
        return arrived.substr(0, arrived.find(end));
    }

private:
    LoopbackConnection& connection() {
        if (!m_connection) m_connection = m_listener.accept();
        return m_connection;
    }

    LoopbackListener m_listener;
    LoopbackConnection m_connection;
};

}  // namespace xq::test
