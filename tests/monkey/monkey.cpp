/*
 * Turns dice rolls into gestures on a watched game, in one of two moods. The wild mood picks keys,
 * touches, text and pauses by weight; the keen one looks at the screen first, then heads for a
 * game, waits for the opponent or moves a piece. Everything goes through `WatchedGame`, which
 * records and checks the events, while this code adds the moves and the walks to the hall to the
 * tally. All choices come from the shared dice, so one roll more or less shifts everything that
 * follows it.
 */
#include "monkey/monkey.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "screens/hall/hall.h"

namespace xq::test {
namespace {

using std::chrono::milliseconds;

// OK stands here twice, so that `among` picks it in 2 of 7 cases.
constexpr std::array KEYS{Key::Up, Key::Down, Key::Left, Key::Right, Key::Ok, Key::Ok, Key::Back};
constexpr std::array FINGER_ACTIONS{kFingerDown, kFingerMove, kFingerUp, kFingerCancel};
// Texts that are apt to trip up formatting, escaping, line breaking and number parsing. The bytes
// \xff\xe4 are not valid UTF-8.
constexpr std::array<std::string_view, 10> WORDS{"",     " ",     "a",        "好棋",     "😀",
                                                 "%s{}", "\"\\&", "一\n二\t", "\xff\xe4", "-99999999999"};
constexpr std::string_view QUIT_QUESTION = "您确定要退出游戏吗？";

/// A move that the pieces' rules allow, though it may leave the king in check or chase for too long. Mates
/// come first and captures next, so that games come to an end.
std::optional<PackedMove> chooseMove(Postion position, Dice& dice) {
    const MoveList candidates = position.generateMoves();
    // One time in 20 the move is taken untested, which is how one that leaves the king in check
    // can get out.
    if (!candidates.empty() && dice.oneIn(20)) return dice.among(candidates);

    std::vector<PackedMove> legal;
    std::vector<PackedMove> forcing;
    for (const PackedMove mv : candidates) {
        const std::optional<MadeMove> made = position.makeMove(mv);
        if (!made) continue;
        // Returning without `undoMakeMove` is fine, as `position` is this function's own copy.
        if (made->check && position.isMate()) return mv;
        position.undoMakeMove();
        legal.push_back(mv);
        if (made->check || made->captured != PieceCode::None) forcing.push_back(mv);
    }
    if (legal.empty()) return std::nullopt;
    // `forcing` is a part of `legal`, so checks and captures can be drawn in the other half of the
    // cases as well.
    return dice.among(!forcing.empty() && dice.oneIn(2) ? forcing : legal);
}

// Controls are told by a mark anywhere in the picture's name: "room_menu_setting" passes by its
// start, "hall_console_btn" by its end.
bool isControl(const Seen& picture) {
    constexpr std::array<std::string_view, 4> MARKS{"_btn", "_icon", "room_menu_", "console_level_"};
    return std::ranges::any_of(
        MARKS, [&](std::string_view mark) { return picture.name.find(mark) != std::string::npos; });
}

}  // namespace

void Monkey::act() {
    // A wild mood lasts 40 gestures on average and a keen one 120, so about a quarter of the run
    // is spent in the wild mood.
    if (m_dice.oneIn(m_wild ? 40 : 120)) m_wild = !m_wild;
    if (m_wild || m_dice.oneIn(15)) {
        actWildly();
    } else {
        actKeenly();
    }
}

void Monkey::walkToHall() {
    // Keys at random find every way that there is. Only a dead end uses up both the tries and the time.
    constexpr int LEAST_TRIES = 3000;
    const auto deadline = std::chrono::steady_clock::now() + 60s;

    for (int tries = 0; !isAskedToQuit(); ++tries) {
        if (tries > LEAST_TRIES && std::chrono::steady_clock::now() > deadline) {
            m_game.fail("the keys do not lead to the hall");
        }
        // With the one in seven from KEYS, Back comes up in 5 of 14 presses. It has to be
        // frequent, since the walk ends at the hall's question about quitting.
        m_game.press(m_dice.oneIn(4) ? Key::Back : m_dice.among(KEYS));
        if (m_dice.oneIn(3)) m_game.advance(4 * TICK);
    }
    ++m_tally.walksToHall;
    // The question is answered with cancel, so that the game runs on and the next gesture starts
    // from the hall.
    tapCancel();
}

bool Monkey::isAskedToQuit() {
    return m_game.app().isOn<Hall>() && m_game.app().showsText(QUIT_QUESTION);
}

void Monkey::tapCancel() {
    if (const auto button = m_game.app().findNamed("chioce_cancel_btn")) m_game.tap(button->rect.center());
}

// The wild mood

void Monkey::actWildly() {
    if (m_game.app().engine().textInput() && m_dice.oneIn(2)) return write();

    // The bounds are cumulative and must stay in ascending order; a band's share is its distance
    // from the bound before. Keys get 520 in 1000 and buttons 620 - 520 = 100. Only the roll 835
    // reaches the restart or the painting, and one in five of those restarts. The 164 rolls from
    // 836 up let time pass.
    const int roll = m_dice.below(1000);
    if (roll < 520) return pressAnyKey();
    if (roll < 620) return tapAnyButton();
    if (roll < 720) return m_game.tap(anyPoint());
    if (roll < 760) return drag();
    if (roll < 810) return m_game.touch(m_dice.among(FINGER_ACTIONS), anyPoint());
    if (roll < 820) return write();
    if (roll < 835) return stepOut();
    if (roll < 836) return m_dice.oneIn(5) ? m_game.restart() : m_game.paint();
    letTimePass();
}

void Monkey::pressAnyKey() {
    if (m_dice.oneIn(20)) return m_game.pressKeyCode(m_dice.below(128));
    if (m_dice.oneIn(60)) return m_game.pressSystemBack();
    m_game.press(m_dice.among(KEYS));
}

void Monkey::tapAnyButton() {
    std::vector<Seen> controls = m_game.app().seenPictures();
    std::erase_if(controls, std::not_fn(isControl));
    if (!controls.empty()) m_game.tap(m_dice.among(controls).rect.center());
}

void Monkey::drag() {
    Point point = anyPoint();
    m_game.touch(kFingerDown, point);
    for (int steps = m_dice.below(6); steps > 0; --steps) {
        // Both axes shift by -120 to 120, and nothing holds the finger within the screen.
        point = point + Point{m_dice.below(241) - 120.0, m_dice.below(241) - 120.0};
        m_game.touch(kFingerMove, point);
        if (m_dice.oneIn(2)) m_game.advance(TICK);
    }
    m_game.touch(kFingerUp, point);
}

void Monkey::write() {
    std::string text;
    // One text in ten has 100 words and the others 0 to 3, so an empty text occurs too.
    for (int words = m_dice.oneIn(10) ? 100 : m_dice.below(4); words > 0; --words)
        text += m_dice.among(WORDS);

    if (m_dice.oneIn(4)) return m_game.compose(text);
    // This roll is made only when the first has failed: a quarter of the texts are composed, and
    // three eighths each are typed and submitted.
    if (m_dice.oneIn(2)) return m_game.type(text);
    m_game.submit(text);
}

void Monkey::stepOut() {
    m_game.pause();
    letTimePass();
    m_game.resume();
}

void Monkey::letTimePass() {
    const int longest = m_dice.oneIn(100) ? 70'000 : m_dice.oneIn(10) ? 3000 : 200;
    m_game.advance(milliseconds(m_dice.below(longest)));
}

/// A window can report points outside itself.
Point Monkey::anyPoint() {
    constexpr int MARGIN = 20;
    // For a length of 100 the roll is 0 to 139 and the result -20 to 119.
    const auto along = [&](double length) { return double(m_dice.below(int(length) + 2 * MARGIN) - MARGIN); };
    return {along(platform::kScreen.width), along(platform::kScreen.height)};
}

// The keen mood

void Monkey::actKeenly() {
    if (!m_game.app().engine().overlayTexts().empty()) return m_game.press(Key::Back);

    const Glance sight = m_game.look();
    // A dialog takes precedence over a running game, because the board cannot be played until the
    // dialog is dealt with.
    if (sight.dialog || !sight.room || !sight.room->running) return pursueGoal();
    if (sight.room->ownTurn) return move();
    awaitOpponent(*sight.room);
}

void Monkey::pursueGoal() {
    std::vector<Seen> goals = m_game.app().seenPictures();
    std::erase_if(goals, [&](const Seen& seen) { return std::ranges::count(m_goals, seen.name) == 0; });

    const Glance sight = m_game.look();
    if (isAskedToQuit()) {
        tapCancel();
    } else if (sight.dialog && m_dice.oneIn(3)) {
        m_game.press(m_dice.oneIn(2) ? Key::Back : m_dice.among(KEYS));
    } else if (!goals.empty()) {
        m_game.tap((sight.dialog ? goals.back() : m_dice.among(goals)).rect.center());
    } else if (!sight.room && m_dice.oneIn(3)) {
        m_game.press(Key::Back);
    }
    m_game.app().engine().pump(1ms);
    m_game.advance(4 * TICK);
}

void Monkey::awaitOpponent(const TableGlance& room) {
    // Online the opponent may be another monkey that acts in turn with this one in the same test,
    // so blocking here until it answers would wait for nothing.
    if (room.online) return m_game.advance(TICK);

    RoomPlayer& app = m_game.app();
    const auto hasSearched = [](const Room& front) { return front.board().link().state() != ENGINE_MOVE; };
    // The computer searches in real time, which advancing the game's clock does not speed up.
    // Hence the wait for the link to leave ENGINE_MOVE comes first, and game time passes after it.
    if (!app.waitForIo([&] { return app.ask(hasSearched); })) m_game.fail("the computer does not answer");
    m_game.advance(milliseconds(m_dice.below(3000)));
}

void Monkey::move() {
    const auto position = [](const Room& room) { return room.board().position(); };
    const Postion before = m_game.app().ask(position);
    const std::optional<PackedMove> mv = chooseMove(before, m_dice);
    if (!mv) return m_game.advance(TICK);

    const bool byKeys = m_dice.oneIn(2);
    for (const Square90 point : {To90(SRC(*mv)), To90(DST(*mv))}) {
        // Looked up anew for both squares, as the game may have left the room after the first.
        if (!m_game.look().room) return;
        if (byKeys) {
            steerAndPress(point);
        } else {
            m_game.tap(m_game.app().ask([&](const Room& room) { return room.board().screenPosOf(point); }));
        }
    }
    const std::optional<TableGlance> after = m_game.look().room;
    // Counted by its effect: a move that the game refuses leaves the cells as they were.
    if (after && after->cells != before.squares()) ++m_tally.moves;
}

void Monkey::steerAndPress(Square90 point) {
    // Gives one key at a time: Up until the cursor slot has the focus, then sideways to the
    // column, then along it to the row, then OK. From column 1, row 7 to column 4, row 5 that
    // makes Right three times, Up twice and OK.
    const auto nextKey = [&](const Room& room) {
        if (room.getCurrentIndex() != Room::SLOT_CURSOR) return Key::Up;
        const Cell from = room.board().view().cursor.cell();
        const Cell to = room.board().view().grid.cellOf(point);
        if (from.column != to.column) return to.column < from.column ? Key::Left : Key::Right;
        if (from.row != to.row) return to.row < from.row ? Key::Up : Key::Down;
        return Key::Ok;
    };
    // The bound leaves room for the way up through the slots and across the whole board. When it
    // runs out, the gesture ends without OK.
    for (int steps = 0; steps < Room::SLOT_SURRENDER + FILE_COUNT + RANK_COUNT; ++steps) {
        const Glance sight = m_game.look();
        if (!sight.room || sight.dialog) return;
        const Key key = m_game.app().ask(nextKey);
        m_game.press(key);
        if (key == Key::Ok) return;
    }
}

}  // namespace xq::test
