/*
 * Plays the same short visit to a computer room 200 times and compares the scene's counts and the
 * resident memory after the first visit with those after the last. Whatever a visit fails to
 * release adds up over the repeats.
 */
#include <fstream>

#include <malloc.h>
#include <unistd.h>

#include "game_support/room_player.h"
#include "screens/console.h"

namespace xq::test {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool MEMORY_IS_MEASURED = false;  // the sanitizer holds freed memory back
#else
constexpr bool MEMORY_IS_MEASURED = true;
#endif

long residentKilobytes() {
    // Hands freed heap memory back to the system first; otherwise the resident pages would include
    // memory that the allocator merely keeps.
    malloc_trim(0);
    long mappedPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    // The kernel counts in pages: with pages of 4096 bytes, 300 of them give 1200 kilobytes.
    return residentPages * sysconf(_SC_PAGESIZE) / 1024;
}

/// From the choice of levels and back: a move and its answer, a dialog, and a game given up.
void visitRoom(RoomPlayer& game) {
    game.choose("console_level_0");
    game.moveByTaps("h2e2");
    game.awaitComputer();
    game.tapNamed("room_menu_setting");
    game.press(Key::Back);
    game.tapNamed("room_menu_surrender");
    game.tapNamed("chioce_sure_btn");
    ASSERT_TRUE(game.findNamed("account_result_img"));
    if (MEMORY_IS_MEASURED) game.engine().paint();
    game.press(Key::Back, 2);
    game.choose("console_online_exit_btn");
    game.advance(1s);
    ASSERT_TRUE(game.isOn<Console>());
}

TEST(RoomVisitsTest, LeaveNothingBehind) {
    constexpr int VISITS = 200;
    constexpr long ALLOCATOR_SLACK_KILOBYTES = 1024;

    RoomPlayer game;
    game.reachLevels();
    // The first visit sets the baseline, so things loaded once and kept do not count as growth.
    // The macro is needed because a failed ASSERT inside `visitRoom` leaves just that function.
    ASSERT_NO_FATAL_FAILURE(visitRoom(game));
    const platform::SceneCounts first = game.engine().scene().counts();
    const long firstMemory = residentKilobytes();

    for (int visit = 1; visit < VISITS; ++visit) ASSERT_NO_FATAL_FAILURE(visitRoom(game));

    const platform::SceneCounts last = game.engine().scene().counts();
    EXPECT_EQ(last.drawings, first.drawings);
    EXPECT_EQ(last.resources, first.resources);
    EXPECT_EQ(last.props, first.props);
    EXPECT_EQ(last.anims, first.anims);
    if (MEMORY_IS_MEASURED) {
        const long lastMemory = residentKilobytes();
        RecordProperty("kilobytes_after_first", std::to_string(firstMemory));
        RecordProperty("kilobytes_after_last", std::to_string(lastMemory));
        // 199 visits lie between the two measurements, so a loss of 6 kilobytes in each would add
        // 1194 and exceed the slack.
        EXPECT_LE(lastMemory, firstMemory + ALLOCATOR_SLACK_KILOBYTES);
    }
}

}  // namespace
}  // namespace xq::test
