/*
 * Wraps the game so that every event takes one path, `perform`: it is recorded, carried out and
 * followed by checks. These look for errors of the app, compare the sprites with the position and
 * watch for the account at the end of a game. A fault is thrown as an exception that names the
 * platform and the texts in sight. An app that asks to exit is started again with the same
 * options.
 */
#include "monkey/watched_game.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "online/user_info.h"

namespace xq::test {
namespace {

// Indexed by `toInt(key)`, so the order must follow that of `Key`; `at` throws for a value past
// the end.
constexpr std::array<std::string_view, 6> KEY_NAMES{"up", "down", "left", "right", "ok", "back"};

Glance glance() {
    const State* top = StateMachine::getInstance().getTop();
    // A screen that is not resumed yields an empty glance, with neither dialog nor room, so
    // callers treat a change of screens like being outside a room.
    if (!top || top->getState() != StateStates::Resumed) return {};

    const auto* keys = dynamic_cast<const KeyFocusList*>(top);
    Glance sight{.dialog = keys && keys->hasOpenedDialog()};
    if (const auto* room = dynamic_cast<const Room*>(top)) {
        const Board& board = room->board();
        sight.room = {.online = room->getGameType() != GAME_TYPE_COMPUTER,
                      .running = board.isRunning(),
                      .ownTurn = board.game().isLocalTurn(),
                      .table = room->getTid(),
                      .cells = board.position().squares()};
    }
    return sight;
}

bool spritesAgree(const Room& room) {
    Cells drawn;
    for (const auto [id, point] : room.board().view().shownPieces()) {
        const std::optional<Square256> square = Tosq(point);
        // `exchange` returns what the square held before, so anything but None means that two
        // sprites share a square. A sprite off the board's points fails as well, and the
        // comparison at the end finds missing or wrong pieces.
        if (!square || drawn.exchange(*square, codeOf(id)) != PieceCode::None) return false;
    }
    return drawn == room.board().position().squares();
}

}  // namespace

WatchedGame::WatchedGame(GameOptions options, Journal& journal, AccountCheck checkAccount)
    : m_options(std::move(options)), m_journal(journal), m_checkAccount(std::move(checkAccount)) {
    // Must be set before the app is built. Restarts use the same options, so the new app finds the
    // data that the old one saved.
    m_options.dataDir = m_folder.path() / "data";
    m_app.emplace(m_options);
}

Glance WatchedGame::look() {
    return m_app->run(glance);
}

int WatchedGame::playerId() {
    return m_app->run([] { return UserInfo::getInstance().getUid(); });
}

void WatchedGame::fail(std::string_view fault) {
    throw std::runtime_error(
        fmt::format("{}: {}; in sight: {}", m_options.platform, fault, fmt::join(m_app->texts(), " | ")));
}

// Events

void WatchedGame::press(Key key) {
    perform(KEY_NAMES.at(toInt(key)), [&](platform::Engine& engine) { engine.pressKey(key); });
}

void WatchedGame::pressKeyCode(int code) {
    perform(fmt::format("key {}", code), [&](platform::Engine& engine) { engine.pressKeyCode(code); });
}

void WatchedGame::pressSystemBack() {
    perform("system back", &platform::Engine::pressSystemBack);
}

void WatchedGame::touch(FingerAction action, Point point) {
    perform(fmt::format("finger {} at {}, {}", toInt(action), point.x, point.y),
            [&](platform::Engine& engine) { engine.touch(action, point); });
}

void WatchedGame::tap(Point point) {
    touch(kFingerDown, point);
    touch(kFingerUp, point);
}

void WatchedGame::type(const std::string& text) {
    perform("type " + text, [&](platform::Engine& engine) { engine.typeText(text); });
}

void WatchedGame::compose(const std::string& text) {
    perform("compose " + text, [&](platform::Engine& engine) { engine.composeText(text); });
}

void WatchedGame::submit(const std::string& text) {
    perform("submit " + text, [&](platform::Engine& engine) { engine.submitText(text); });
}

void WatchedGame::pause() {
    perform("pause", &platform::Engine::pause);
}

void WatchedGame::resume() {
    perform("resume", &platform::Engine::resume);
}

void WatchedGame::advance(std::chrono::milliseconds time) {
    perform(fmt::format("{} ms", time.count()), [&](platform::Engine& engine) { engine.advance(time); });
}

void WatchedGame::paint() {
    perform("paint", &platform::Engine::paint);
}

void WatchedGame::restart() {
    ++m_journal.tally.restarts;
    // `emplace` destroys the old app before it builds the new one, so the engine handed to this
    // deed is gone afterwards. That is why `perform` asks `m_app` for the engine again after the
    // deed.
    perform("restart", [&](platform::Engine&) { m_app.emplace(m_options); });
}

// Checks

void WatchedGame::perform(std::string_view event, const std::function<void(platform::Engine&)>& deed) {
    // Recorded before the deed, so that an event which ends the process is the last one in the
    // report.
    m_journal.record(fmt::format("{}: {}", m_options.platform, event));
    deed(m_app->engine());
    m_app->engine().pump();
    if (m_app->engine().errorCount() > 0) fail("the app has failed");
    // The restart runs through `perform` itself and brings its own checks, so nothing is left to
    // do here.
    if (m_app->engine().exitRequested()) return restart();

    const Glance sight = look();
    // Counts a dialog when it appears; one that stays open over ten events adds one.
    if (sight.dialog && !m_hadDialog) ++m_journal.tally.dialogs;
    m_hadDialog = sight.dialog;
    if (!sight.room) {
        m_awaitsAccount = false;
        return;
    }
    if (!m_app->ask(spritesAgree)) fail("the sprites differ from the position");
    // Set while a game is seen running and kept after it stops, so that a dialog in a room where
    // nothing has been played is not taken for an account.
    m_awaitsAccount |= sight.room->running;
    if (m_awaitsAccount && !sight.room->running && sight.dialog) noteAccount(*sight.room);
}

void WatchedGame::noteAccount(const TableGlance& room) {
    const std::string picture = m_app->content("account_result_img");
    // Some other dialog is open, so the account is still awaited.
    if (picture.empty()) return;
    // Cleared before counting, since the account stays in sight during later events and would
    // otherwise be counted again.
    m_awaitsAccount = false;
    ++(room.online ? m_journal.tally.onlineGames : m_journal.tally.computerGames);
    // Online results are handed on with the player, the picture and the score line, for comparison
    // with what the server has stored.
    if (room.online) m_checkAccount({playerId(), picture, m_app->content("account_user_score")});
}

}  // namespace xq::test
