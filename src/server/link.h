#pragma once

#include <string>
#include <string_view>

#include "wire/packet.h"

// All that the server's logic knows of the network.
namespace xq::server {

struct Peer {
    std::string address;    ///< the same for all connections from one computer
    std::string reachedAt;  ///< the server's own address, as this peer used it
};

/// A socket connection. It is valid until its service has been told `onClosed`, which never happens
/// inside one of these calls.
class Link {
public:
    virtual ~Link() = default;

    virtual const Peer& peer() const = 0;
    virtual void send(const wire::PacketWriter& packet) = 0;

    /// No packet of this link is delivered afterwards.
    virtual void close() = 0;
};

class PacketService {
public:
    virtual ~PacketService() = default;

    virtual void onPacket(Link& link, const wire::Packet& packet) = 0;
    virtual void onClosed(Link& link) = 0;
};

struct HttpRequest {
    Peer peer;
    std::string_view method;
    std::string_view target;
    std::string_view apiHeader;
    std::string_view body;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
};

}  // namespace xq::server
