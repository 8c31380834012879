#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "core/socket.h"
#include "dialogs/dialog_room.h"
#include "online/user_info.h"
#include "support/packet_peer.h"
#include "support/test_app.h"
#include "ui/dialog.h"

namespace xq::test {

using Lines = std::vector<std::string>;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

/// A room that writes down what its dialogs ask of it.
class FakeRoom final : public DialogRoom {
public:
    explicit FakeRoom(Lines& heard) : m_heard(heard) {}

    Socket socket{Socket::ROOM};
    TimeControl time;
    std::optional<User> opponent;

    void start_action() override { m_heard.push_back("start"); }
    void offerStart() override { m_heard.push_back("offerStart"); }
    void showDownChat(std::string_view message) override { m_heard.push_back("say " + std::string(message)); }
    void toOnline() override { m_heard.push_back("toOnline"); }
    void exitRoom() override { m_heard.push_back("exit"); }
    void setStartReadyVisible() override { m_heard.push_back("marks"); }

    Socket& getRoomSocket() override { return socket; }
    int getTid() const override { return 7; }
    TimeControl getTimeControl() const override { return time; }
    void setTimeControl(const TimeControl& control) override { time = control; }
    User* getUpUser() override { return opponent ? &*opponent : nullptr; }

    // Only the server's messages call these.
    void setTid(int) override {}
    void setGameType(GameType) override {}
    void setStatus(TableStatus) override {}
    void upComeIn(User) override {}
    void downComeIn(const User&) override {}
    void userLeave(int) override {}
    void loginFail(std::string_view) override {}
    void startGame() override {}
    void gameClose(SideFlag, EndType) override {}
    void resPonseMove(const ChessMoveData&) override {}
    void resPonseUnLegalMove(int) override {}
    void resPonseUndoMove(const ChessMoveData&) override {}
    void synchroData(const ChessMap90&, const LastMove&) override {}
    void responseDraw() override {}
    void undoResponse() override {}
    void showUpChat(int, std::string_view) override {}
    void clearDialog() override {}
    void showTimeSetDialog() override {}
    void showTimePickDialog(const TimeControl&) override {}
    void showLoadingDialog(std::string_view) override {}
    void dismissLoadingDialog() override {}

private:
    Lines& m_heard;
};

class DialogTest : public EngineTest {
protected:
    using enum Key;
    using EngineTest::EngineTest;

    static UserInfo& me() { return UserInfo::getInstance(); }

    /// A dialog whose closing is heard as "closed".
    template <class Kind, class... Args>
    Owned<Kind> make(Args&&... args) {
        Owned<Kind> dialog = makeOwned<Kind>(std::forward<Args>(args)...);
        dialog->setDialogCloseListener({&owner, [this] { heard.push_back("closed"); }});
        return dialog;
    }

    Lines takeHeard() { return std::exchange(heard, {}); }
    /// The text or the picture of the drawing of that name; empty if it does not show.
    std::string contentOf(std::string_view name);
    testing::AssertionResult pointsAt(std::string_view name);
    /// Opens the editor of the focused field, and accepts a text.
    void enter(const std::string& text);
    /// Expects the message box with that message, and closes it.
    void acknowledge(std::string_view message);

    /// The packets that a connected socket has sent since the last call, each as its command, its
    /// sub-command and the shorts after the player's id.
    static Lines sentBy(Socket& socket, PacketPeer& peer);

    Lines heard;
    FakeRoom room{heard};
};

std::string repeated(std::string_view text, int times);

}  // namespace xq::test
