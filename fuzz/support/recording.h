#pragma once

#include <vector>

#include "support/target.h"
#include "wire/packet.h"

namespace xq::fuzz {

/// What the real server sends to player 1, whose opponent is player 2. Between them the lists have every
/// command that it sends.
struct Recording {
    using Packets = std::vector<wire::Packet>;

    Packets hall;
    Packets givingUp;
    std::vector<Packets> games;  ///< each from the room login on
};

Recording recordServer();

/// As a step's data, a packet is its command (two bytes), its sub-command and its body.
wire::Packet packetOf(const Step& step);
std::string scriptOf(int kind, const Recording::Packets& packets);

}  // namespace xq::fuzz
