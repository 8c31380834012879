/*
 * Asks the room in front about its state, and plays moves in it with arrows or taps. Questions
 * about the board go through `ask`, which looks the room up anew each time, so a room that has
 * been replaced is not consulted. Points are translated into squares first, and the board's own
 * view says where a square lies on the screen, whichever side is at the bottom.
 */
#include "game_support/room_player.h"

#include <cstdlib>
#include <stdexcept>

#include <fmt/core.h>

#include "rules/notation.h"

namespace xq::test {
namespace {

// Doubles the name to get a move that the parser accepts, "h2" becoming "h2h2", and takes its
// source square.
Square90 pointAt(std::string_view name) {
    return To90(SRC(fromIccs(fmt::format("{0}{0}", name)).value()));
}

}  // namespace

// A room that is on top but not resumed does not count. The cast gives null for any other screen.
const Room& RoomPlayer::frontRoom() {
    const auto* room = dynamic_cast<const Room*>(StateMachine::getInstance().getTop());
    if (!room || room->getState() != StateStates::Resumed) throw std::runtime_error("no room is in front");
    return *room;
}

bool RoomPlayer::isPlaying() {
    // `isOn` comes first, because `ask` throws where there is no room.
    return isOn<Room>() && ask([](const Room& room) { return room.board().isRunning(); });
}

std::vector<std::string> RoomPlayer::history() {
    return ask([](const Room& room) {
        std::vector<std::string> moves;
        for (const PackedMove mv : room.board().game().to_mvList()) moves.push_back(toIccs(mv));
        return moves;
    });
}

PieceId RoomPlayer::shownOn(std::string_view point) {
    for (const ShownPiece& piece : ask([](const Room& room) { return room.board().view().shownPieces(); })) {
        if (piece.point == pointAt(point)) return piece.id;
    }
    return NOCHESS;
}

Point RoomPlayer::screenPos(std::string_view point) {
    return ask([&](const Room& room) { return room.board().screenPosOf(pointAt(point)); });
}

bool RoomPlayer::offers(std::string_view button) {
    const std::optional<Seen> seen = findNamed(button);
    // A greyed button is drawn in a colour other than white.
    return seen && seen->color == kWhite;
}

std::string RoomPlayer::content(std::string_view name) {
    const std::optional<Seen> seen = findNamed(name);
    return seen ? seen->content : "";
}

void RoomPlayer::steerTo(std::string_view point) {
    const auto isOnCursor = [](const Room& room) { return room.getCurrentIndex() == Room::SLOT_CURSOR; };
    for (int steps = 0; !ask(isOnCursor); ++steps) {
        // Limits the presses of Up, so that a focus which never gets to the board ends in an
        // exception and not in an endless loop.
        if (steps == Room::SLOT_SURRENDER) throw std::runtime_error("the arrows do not reach the board");
        press(Key::Up);
    }

    const Cell from = ask([](const Room& room) { return room.board().view().cursor.cell(); });
    const Cell to = ask([&](const Room& room) { return room.board().view().grid.cellOf(pointAt(point)); });
    // Distances are counted in cells as drawn: from column 4 to column 7 is three presses of
    // Right, and an equal column gives a count of zero.
    press(to.column < from.column ? Key::Left : Key::Right, std::abs(to.column - from.column));
    press(to.row < from.row ? Key::Up : Key::Down, std::abs(to.row - from.row));
}

void RoomPlayer::moveByKeys(std::string_view move) {
    // "h2e2" splits into "h2", which picks the piece up, and "e2", which puts it down.
    for (const std::string_view point : {move.substr(0, 2), move.substr(2)}) {
        steerTo(point);
        press(Key::Ok);
    }
}

void RoomPlayer::moveByTaps(std::string_view move) {
    for (const std::string_view point : {move.substr(0, 2), move.substr(2)}) tap(screenPos(point));
}

void RoomPlayer::awaitComputer() {
    const auto hasSearched = [](const Room& room) { return room.board().link().state() != ENGINE_MOVE; };
    const auto hasAnswered = [](const Room& room) { return room.getStatus() != STATUS_TABLE_ACTIVE_BLACK; };
    // The search is awaited without moving the app's clock; the answer appears on the board only
    // as that clock advances. Any status but black's turn ends the wait, the end of the game
    // included.
    if (!waitForIo([&] { return ask(hasSearched); }) || !advanceUntil([&] { return ask(hasAnswered); })) {
        throw std::runtime_error("the computer does not move");
    }
}

}  // namespace xq::test
