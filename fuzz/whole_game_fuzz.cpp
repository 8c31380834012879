// Packets and HTTP replies into the whole game, while a player works its screens. It is far slower than the
// targets for the messages alone, but it reaches what the screens and dialogs make of a peer's values.

#include <algorithm>

#include <fmt/core.h>

#include "app/entries.h"
#include "core/state_machine.h"
#include "screens/room/room.h"
#include "support/board_stage.h"
#include "support/headless_app.h"
#include "support/outside.h"
#include "support/recording.h"
#include "support/target.h"
#include "wire/commands.h"

namespace xq::fuzz {
namespace {

using platform::Key;

// One past Back, so a byte modulo KEYS gives a key from 0 to Back.
constexpr int KEYS = toInt(Key::Back) + 1;
constexpr auto TIME_TO_CHANGE_SCREEN = 75ms;

// A step's kind is taken modulo ACTIONS, which is 7 here, so kind 9 is a REPLY. A new action put
// between the others would change what existing scripts mean.
enum Action {
    HALL_PACKET,
    ROOM_PACKET,
    REPLY,  ///< the body, for the latest request
    PRESS,  ///< the keys
    TAP,    ///< the name of a picture's drawing
    TYPE,   ///< the text for the open editor
    WAIT,   ///< tenths of a second, up to three seconds
    ACTIONS
};

// Plays a script against one headless game. Each step goes through `perform`, which feeds the game
// from outside or works its controls, and then checks the screen that results.
class Game : HeadlessApp {
public:
    explicit Game(std::string_view platform) : HeadlessApp(platform, mainEntry({})) {
        // Lets the first screen come up before the first step arrives.
        advance(TIME_TO_CHANGE_SCREEN);
    }

    /// False if there was nothing to take the step.
    bool perform(const Step& step) {
        // Keys and waiting need nobody to receive them, so those steps keep this value and count
        // as taken.
        bool taken = true;
        switch (step.kind % ACTIONS) {
            case HALL_PACKET: enter([&] { taken = Outside::sendFromHall(packetOf(step)); }); break;
            case ROOM_PACKET: enter([&] { taken = Outside::sendFromRoom(packetOf(step)); }); break;
            case REPLY: taken = reply(step.data); break;
            case PRESS: press(step.data); break;
            case TAP: taken = tap(step.data); break;
            case TYPE: taken = type(step.data); break;
            // The byte gives 0 to 30 tenths of a second: 30 waits three seconds, and 31 not at
            // all.
            case WAIT: advance(step.byte(0) % 31 * 100ms); break;
        }
        // The check follows every step, also one that nothing took.
        enter(check);
        return taken;
    }

private:
    static void check() {
        State* screen = StateMachine::getInstance().getTop();
        require(screen != nullptr, "there is a screen");
        // The cast gives null for any screen but a room. A room's sprites are compared only while
        // it is resumed, not in its other states.
        const auto* room = dynamic_cast<const Room*>(screen);
        if (room && screen->getState() == StateStates::Resumed) checkSprites(room->board());
    }

    static bool reply(std::string_view body) {
        // The slot is emptied before the call, because the handler may send the next request, and
        // emptying it afterwards would throw that one's handler away. It also means that a request
        // is answered once at most.
        const auto waiting = std::exchange(Outside::get().reply, nullptr);
        if (waiting) waiting({.status = 200, .body = std::string(body)});
        return waiting != nullptr;
    }

    void press(std::string_view keys) {
        // Bounds the time that one step can take: eight keys at 75 ms each are 600 ms of the
        // game's time.
        constexpr std::size_t MOST_KEYS = 8;
        // Read as unsigned, because a negative char would give a negative remainder and so no key.
        for (const unsigned char key : keys.substr(0, MOST_KEYS)) {
            engine().pressKey(static_cast<Key>(key % KEYS));
            advance(TIME_TO_CHANGE_SCREEN);
        }
    }

    bool tap(std::string_view name) {
        // The list is held here for the whole tap, so the finger goes up where it went down even
        // if the first touch changes the scene.
        const std::vector<platform::Shown> pictures = engine().scene().shownPictures();
        // If several pictures share the name, the first in the list is tapped.
        const auto picture = std::ranges::find(pictures, name, &platform::Shown::name);
        if (picture == pictures.end()) return false;
        for (const FingerAction action : {kFingerDown, kFingerUp})
            engine().touch(action, picture->rect.center());
        advance(TIME_TO_CHANGE_SCREEN);
        return true;
    }

    bool type(std::string_view text) {
        // Text without an open editor has nowhere to go, and the step counts as not taken.
        if (!engine().textInput()) return false;
        engine().submitText(std::string(text));
        return true;
    }
};

// The doubled braces are fmt's way to write single ones, and the only gap is the table's number:
// logIn(1) ends in "tid":1 and three closing braces.
std::string logIn(int table) {
    return step(REPLY,
                fmt::format(R"({{"flag":10000,"data":{{"aUser":{{"mid":1,"mnick":"Ann","sex":2,"level":1,)"
                            R"("score":1000,"wintimes":5,"rank":9,"designation":"棋童","tid":{}}}}}}})",
                            table));
}

}  // namespace

/// The first byte chooses the platform.
bool run(std::string_view input) {
    // With no first byte there is no platform to choose.
    if (input.empty()) return false;
    // Every byte other than 'w' means Android.
    Game game(input[0] == 'w' ? kPlatformWin32 : kPlatformAndroid);
    bool understood = true;
    // `&=` still performs the steps that follow one that was not taken, where `&&` would skip
    // them.
    for (const Step& step : readSteps(input.substr(1))) understood &= game.perform(step);
    return understood;
}

std::vector<std::string> seeds() {
    const Recording heard = recordServer();
    const std::string hall = scriptOf(HALL_PACKET, heard.hall);
    const std::string upToDate = step(REPLY, R"({"flag":40000})");
    // The three replies stand in the order of the requests they answer, since each REPLY goes to
    // whichever request is the latest at that moment.
    const std::string inHall = logIn(0) + upToDate + step(REPLY, "{}");
    // 30 tenths, the longest wait that a step can hold.
    const std::string wait = step(WAIT, bytes({30}));
    const std::string ok = step(PRESS, bytes({toInt(Key::Ok)}));

    std::vector<std::string> scripts{
        "a" + logIn(0) + step(REPLY, R"({"flag":10000,"data":{"url":"http://a","type":0,"desc":"新"}})") +
            step(REPLY, R"({"ret":[{"ncontent":"你好"}]})") + wait + step(TAP, "chioce_sure_btn"),
        "w" + logIn(1) + upToDate + hall + step(TAP, "chioce_cancel_btn") + hall +
            scriptOf(ROOM_PACKET, heard.givingUp),
        "w" + inHall + step(TAP, "hall_user_icon") + step(TAP, "userinfo_name_edit_bg") + step(TYPE, "安") +
            step(TAP, "userinfo_save_btn") +
            step(REPLY, R"({"flag":10000,"data":{"aUser":{"mnick":"安","sex":1}}})"),
        "a" + inHall + step(TAP, "hall_online_btn") + hall + step(TAP, "online_feedback_btn") +
            step(REPLY, R"({"ret":[{"msgtitle":"why","rptitle":"because"}]})") + ok + step(TYPE, "好") +
            step(TAP, "feedback_send_btn") + step(REPLY, R"({"ret":{"fid":1}})"),
    };
    // The common beginning of the scripts with recorded games, up to the hall's packets that
    // follow the tap on quick start.
    const std::string seated = "a" + inHall + step(TAP, "hall_quick_start_btn") + hall;
    for (const Recording::Packets& game : heard.games) {
        scripts.push_back(seated + scriptOf(ROOM_PACKET, game) + wait + ok);
    }

    // The last recording leaves the player to move.
    const std::string playing = seated + scriptOf(ROOM_PACKET, heard.games.back());
    // Ok on one square, a step up, and Ok again on the next.
    const std::string move = ok + step(PRESS, bytes({toInt(Key::Up)})) + ok;
    const auto refusal = [](int code) {
        // The code goes out as two bytes, the high one first: -9 becomes FF F7.
        return scriptOf(ROOM_PACKET, {{{CLIENT_MSG_MOVE}, bytes({code >> 8, code})}});
    };
    // Tries a move after each of two different refusals, and ends with nine seconds of waiting, so
    // that whatever a refusal has started can run on.
    scripts.push_back(playing + move + refusal(-9) + ok + move + refusal(-6) + ok + wait + wait + wait);
    return scripts;
}

}  // namespace xq::fuzz
