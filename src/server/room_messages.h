#pragma once

#include <array>
#include <span>
#include <string_view>

#include "server/referee.h"
#include "server/seat.h"
#include "server/table.h"

/// The packets that the room server sends, field for field as in docs/protocol.md.
namespace xq::server::messages {

using wire::PacketWriter;

enum class Notice : int {
    OpponentCutOff = 5,
    OpponentBack = 7,
    LoggedInElsewhere = 10,
    OpponentStillCutOff = 12,
};

// Seats

PacketWriter login(int code, const Profile& player, PlayerStatus status);
PacketWriter relogin(int code, UserId id, int table);
PacketWriter comeIn(const Table& table, const Seat& recipient, const Site& site);
PacketWriter ready(const Table& table);

/// For when the leaver no longer sits at the table.
PacketWriter left(const Table& table, UserId leaver);

PacketWriter chat(const Profile& sender, int type, std::string_view text);
PacketWriter notice(Notice type, std::string_view text = {});
PacketWriter absence(const Table& table, UserId absent, int seconds);

// The time setting

PacketWriter timeSetter(UserId setter);
PacketWriter timeProposal(const TimeControl& control);

// A game

PacketWriter gameStart(const Table& table, const TimeControl& control);
PacketWriter move(Verdict verdict, const ChessMoveData& made, TableStatus next, UserId mover,
                  int usedSeconds);
PacketWriter snapshot(const Table& table, const Seat& recipient, const Site& site, Instant now);

/// `scoreChanges` is by side.
/// `players` are red and black, who may have left the table since.
PacketWriter gameClose(const Table& table, Outcome outcome, const std::array<Profile, 2>& players,
                       std::array<int, 2> scoreChanges);

// Requests

PacketWriter requestAnswer(Request kind, int code);
PacketWriter requestPush(Request kind, const Table& table, const Seat& asker);

/// Of a draw offer or a resignation; for when the table is already as the result leaves it.
PacketWriter requestResult(Request kind, bool agreed, const Table& table, const Seat& recipient,
                           UserId asker);

/// No moves mean a refusal.
PacketWriter undoResult(const Table& table, UserId asker, std::span<const ChessMoveData> takenBack);

}  // namespace xq::server::messages
