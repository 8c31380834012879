#pragma once

#include <string_view>

namespace xq {

class IncomingPacket;
class RoomSocketOwner;

/// One message of the socket protocols. It writes its request with `doRequest`, whose arguments are its
/// own, and acts on the server's answer or push with `doResponse`.
class Process {
public:
    explicit Process(std::string_view className) : name(className) {}
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    virtual ~Process() = default;

    const std::string_view name;  ///< for the log
};

class HallProcess : public Process {
public:
    using Process::Process;

    virtual void doResponse(IncomingPacket& packet) = 0;
};

class RoomProcess : public Process {
public:
    using Process::Process;

    virtual void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) = 0;
};

/// A room message that needs no table on the screen, so that the hall can use it too.
class TablelessProcess : public RoomProcess {
public:
    using RoomProcess::RoomProcess;

    void doResponse(IncomingPacket& packet, RoomSocketOwner& /*owner*/) final { onAnswer(packet); }
    virtual void onAnswer(IncomingPacket& packet) = 0;
};

}  // namespace xq
