/*
 * Holds the steps and checks that the tests of dialogs share: looking up a drawing by its name,
 * comparing the pointer with a control, typing into a field, closing a message box and listing the
 * packets a socket has sent.
 */
#include "dialogs/dialog_test.h"

#include <cmath>

#include <fmt/core.h>

namespace xq::test {

std::string DialogTest::contentOf(std::string_view name) {
    return findNamed(name).value_or(Seen{}).content;
}

testing::AssertionResult DialogTest::pointsAt(std::string_view name) {
    const std::optional<Seen> control = findNamed(name);
    const std::optional<Point> pointer = focus();
    if (!control || !pointer) return testing::AssertionFailure() << "the control or the pointer is hidden";
    // Measured from the middle of the control's top edge.
    const Point miss = *pointer - Point{control->rect.center().x, control->rect.y};
    // Some pointers are raised or lowered a little, so as to hide less.
    if (std::abs(miss.x) <= 1 && std::abs(miss.y) <= 20) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pointer is off by " << miss.x << ", " << miss.y;
}

void DialogTest::enter(const std::string& text) {
    press(Ok);
    submitText(text);
}

void DialogTest::acknowledge(std::string_view message) {
    // A box that does not come ends only this method; the calling test goes on.
    ASSERT_TRUE(waitForIo([this] { return findNamed("chioce_ok_btn").has_value(); })) << message;
    EXPECT_TRUE(findText(message)) << message << " is not among " << testing::PrintToString(texts());
    press(Ok);
    EXPECT_FALSE(findNamed("chioce_ok_btn"));
}

Lines DialogTest::sentBy(Socket& socket, PacketPeer& peer) {
    constexpr int MARKER = 999;
    // The marker goes out behind whatever was sent before, so reading up to it yields just that.
    // It is taken from the peer too, and the next call starts after it.
    socket.writeEnd(socket.writeBegin(MARKER, MAIN_VER, SUB_VER, DEVICE_TYPE));

    Lines lines;
    for (auto packet = peer.receive(); packet.value().header.command != MARKER; packet = peer.receive()) {
        std::string line = fmt::format("{}/{}", packet->header.command, packet->header.subCommand);
        wire::PacketReader body(packet->body);
        // Skips the player's id. A packet with no shorts behind it becomes a line such as "8/0".
        body.readInt();
        while (const auto field = body.readShort()) line += fmt::format(" {}", *field);
        lines.push_back(line);
    }
    return lines;
}

std::string repeated(std::string_view text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

}  // namespace xq::test
