#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game_support/room_player.h"
#include "monkey/journal.h"

namespace xq::test {

/// The state of the room that is in front.
struct TableGlance {
    bool online = false;
    bool running = false;
    bool ownTurn = false;
    int table = 0;
    Cells cells;
};

struct Glance {
    bool dialog = false;
    std::optional<TableGlance> room;
};

/// The end of an online game, as one of its players is told it.
struct Account {
    int player = 0;
    std::string picture;
    std::string scoreLine;

    bool operator==(const Account&) const = default;
};

/// A game that takes its input one event at a time, records each in the journal and is checked after each.
/// What is found wrong is thrown. A game that quits is started again on the same data.
class WatchedGame {
public:
    using AccountCheck = std::function<void(const Account&)>;

    WatchedGame(GameOptions options, Journal& journal, AccountCheck checkAccount = {});

    /// For looking and waiting. It is another one after a restart.
    RoomPlayer& app() { return *m_app; }
    Glance look();
    int playerId();
    /// Throws `fault` with what is in sight.
    [[noreturn]] void fail(std::string_view fault);

    void press(Key key);
    void pressKeyCode(int code);
    void pressSystemBack();
    void touch(FingerAction action, Point point);
    void tap(Point point);
    void type(const std::string& text);
    void compose(const std::string& text);
    void submit(const std::string& text);
    void pause();
    void resume();
    void advance(std::chrono::milliseconds time);
    void paint();
    void restart();

private:
    void perform(std::string_view event, const std::function<void(platform::Engine&)>& deed);
    void noteAccount(const TableGlance& room);

    TempFolder m_folder;
    GameOptions m_options;
    Journal& m_journal;
    AccountCheck m_checkAccount;
    std::optional<RoomPlayer> m_app;
    bool m_hadDialog = false;
    bool m_awaitsAccount = false;
};

}  // namespace xq::test
