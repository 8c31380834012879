#include "wire/link.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace xq::wire {
namespace {

constexpr int IDLE_SECONDS = 5;
constexpr int PROBE_SECONDS = 2;

/// A packet that is written while probes go unanswered starts this wait anew, so it has to fit twice.
constexpr int PATIENCE_MS = 13'000;

}  // namespace

void tuneLink(int descriptor) {
    const auto set = [descriptor](int level, int option, int value) {
        ::setsockopt(descriptor, level, option, &value, sizeof value);
    };
    set(IPPROTO_TCP, TCP_NODELAY, 1);
    set(SOL_SOCKET, SO_KEEPALIVE, 1);
    set(IPPROTO_TCP, TCP_KEEPIDLE, IDLE_SECONDS);
    set(IPPROTO_TCP, TCP_KEEPINTVL, PROBE_SECONDS);
    set(IPPROTO_TCP, TCP_USER_TIMEOUT, PATIENCE_MS);
}

}  // namespace xq::wire
