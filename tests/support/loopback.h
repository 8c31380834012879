#pragma once

#include <chrono>
#include <string>
#include <string_view>

/// Blocking TCP on 127.0.0.1, for the peers that tests play.
namespace xq::test {

/// How long a test waits for something that should happen.
inline constexpr std::chrono::milliseconds PEER_PATIENCE = std::chrono::seconds(30);

class LoopbackConnection {
public:
    explicit LoopbackConnection(int descriptor = -1) : m_descriptor(descriptor) {}
    LoopbackConnection(LoopbackConnection&& other) noexcept;
    LoopbackConnection& operator=(LoopbackConnection&& other) noexcept;
    ~LoopbackConnection();

    explicit operator bool() const { return m_descriptor >= 0; }

    void write(std::string_view bytes) const;
    /// Writes for as long as the other side takes the bytes, giving up when it has taken none for
    /// `patience`. Returns how many it wrote.
    std::size_t writeWhileTaken(std::string_view bytes, std::chrono::milliseconds patience) const;

    /// The next bytes. There are none if nothing comes in time, or if the other side has hung up, which
    /// closes this side too.
    std::string read(std::chrono::milliseconds patience = PEER_PATIENCE);

private:
    int m_descriptor;
};

/// Holds a port that the system picks.
class LoopbackListener {
public:
    LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener();

    int port() const { return m_port; }

    /// A closed connection if nobody comes in time.
    LoopbackConnection accept(std::chrono::milliseconds patience = PEER_PATIENCE) const;

    /// Refuses connections, and keeps the port from other tests meanwhile.
    void refuse() const;
    void listen() const;

private:
    int m_descriptor;
    int m_port = 0;
};

}  // namespace xq::test
