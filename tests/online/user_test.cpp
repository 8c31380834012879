/*
 * Checks the player record by itself and after a login. The first group sets fields on a fresh
 * User and reads back the text shown for names, win rates, marks and clocks. The Login group
 * starts from the logged-in player of its fixture or feeds small JSON answers to a new UserInfo,
 * and follows the avatar through the cache and the download request.
 */
#include "online/user.h"

#include <limits>

#include "core/game_cache_data.h"
#include "online/http/php_info.h"
#include "online/online_test.h"

namespace xq::test {
namespace {

TEST(User, ShortensLongNames) {
    // Plain letters are cut after eight, names with Chinese characters after four characters of
    // either kind. "abcde车" has eight UTF-8 bytes and stays whole; "abcdef车" has nine and is cut
    // to "abcd...". An empty name is shown as a default, while the full name stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"", "岫澜象棋"},         {"abcdefgh", "abcdefgh"},      {"abcdefghi", "abcdefgh..."},
        {"车马炮兵", "车马炮兵"}, {"车马炮兵卒", "车马炮兵..."}, {"abcde车", "abcde车"},
        {"abcdef车", "abcd..."},
    };
    for (const auto& [stored, shown] : cases) {
        User user;
        user.setName(stored);
        EXPECT_EQ(user.getName(), shown);
        EXPECT_EQ(user.getFullName(), stored);
    }
}

TEST(User, RatesOnlyDecidedGames) {
    constexpr int MOST = std::numeric_limits<int>::max();
    // Percentages are cut, not rounded: 2 of 3 gives 66. Negative counts and no games at all give
    // 0%, and two maximal counts must not overflow when added.
    const std::tuple<int, int, const char*> cases[] = {
        {0, 0, "0%"}, {1, 2, "33%"}, {2, 1, "66%"}, {-100, -100, "0%"}, {MOST, MOST, "50%"}};
    for (const auto& [wins, losses, rate] : cases) {
        User user;
        user.setWintimes(wins);
        user.setLosetimes(losses);
        user.setDrawtimes(MOST);
        // One more draw on top of the largest int has to leave the count where it is instead of
        // wrapping round.
        user.countGame(GameResult::Draw);
        EXPECT_EQ(user.getRate(), rate);
        EXPECT_EQ(user.getDrawtimes(), MOST);
    }
}

TEST(User, ShowsStartButtonAndReadyMarkByStatus) {
    User user;
    std::string marks;
    for (int status = STATUS_PLAYER_LOGOUT; status <= STATUS_PLAYER_OVER; ++status) {
        user.setStatus(static_cast<PlayerStatus>(status));
        marks += fmt::format("{}{} ", user.getStartVisible() ? "S" : "-", user.getReadyVisible() ? "R" : "-");
    }
    // One pair for each status from 0 to 5: the start button shows except in 3 and 4, the ready
    // mark in 3 alone.
    EXPECT_EQ(marks, "S- S- S- -R -- S- ");
}

TEST(User, TurnsToReadSecondsOnlyWhenToldThatGameTimeIsUp) {
    User user;
    user.setTimeout1(1);
    user.setTimeout2(606);
    user.setTimeout3(61);
    for (int second = 0; second < 2; ++second) {
        user.timeout1__();
        user.timeout2__();
        user.timeout3__();
    }
    EXPECT_EQ(user.getTimeout1(), "0:00");
    // Two ticks leave 604 step seconds. The game clock has reached zero by ticking, but that does
    // not yet switch the display.
    EXPECT_EQ(user.getTimeout2(), "10:04");

    user.setTimeout1(0);
    // Setting the game time to 0 is what switches: the step clock now shows the read seconds, 61 -
    // 2 = 59. A positive game time switches back, and the step time is still there.
    EXPECT_EQ(user.getTimeout2(), "0:59");
    user.setTimeout1(60);
    EXPECT_EQ(user.getTimeout2(), "10:04");
}

TEST(User, WritesAClockOfAnHourOrMoreWithItsHours) {
    User user;
    for (const auto& [seconds, shown] : {std::pair{3599, "59:59"},
                                         {3600, "1:00:00"},
                                         {4800, "1:20:00"},
                                         {4805, "1:20:05"},
                                         {32399, "8:59:59"}}) {
        user.setTimeout1(seconds);
        EXPECT_EQ(user.getTimeout1(), shown) << seconds;
    }
}

using Login = OnlineTest;

TEST_F(Login, FillsTheRecordAndTheIdentity) {
    EXPECT_EQ(describe(me()),
              "#1001 abcdefgh... 女 '棋士' score 1200 (0) level 4 money 77 rank 9 5胜/6败/7和");
    EXPECT_EQ(me().getUsertype(), "状态 : 游客");
    EXPECT_TRUE(me().isLogin());
    EXPECT_EQ(PhpInfo::getInstance().getMtkey(), "K3y");
    EXPECT_EQ(PhpInfo::getInstance().getMid(), 1001);
}

TEST_F(Login, NeedsAnAccountButNoneOfItsMembers) {
    UserInfo user;
    // An account that is not an object counts as none, so no login takes place.
    user.login(json::decode_node(R"({"aUser": 5})"));
    EXPECT_FALSE(user.isLogin());

    // The id alone is enough. A score of the wrong type reads as 0, and missing members fall back
    // to their defaults.
    user.login(json::decode_node(R"({"aUser": {"mid": 3, "score": "many"}})"));
    EXPECT_EQ(describe(user), "#3 岫澜象棋 保密 '...' score 0 (0) level 0 money 0 rank ... 0胜/0败/0和");
    EXPECT_EQ(user.getUsertype(), "状态 : 未知");
}

TEST_F(Login, FetchesTheAvatarOnlyIfItIsNew) {
    struct Case {
        const char *stored, *address, *file;
        bool fetched;
    };
    // A remembered built-in icon wins over the server's address and needs no download. The same
    // address again uses the file already saved; a different one shows a built-in picture and
    // requests the new file.
    const Case cases[] = {
        {"default_icon2", "default_icon2", "drawable/man_head02.png", false},
        {"default_icon5", "default_icon5", "drawable/women_head02.png", false},
        {"default_icon0", "default_icon0", "drawable/women_head02.png", false},
        {"default_icon", "default_icon", "drawable/women_head02.png", false},
        {"new", "new", "userinfo_icon.png", false},
        {"old", "new", "drawable/women_head02.png", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.stored);
        takeDownload();
        // Must be in place before login(), which compares it with the address in the answer. The
        // key ends in the player's id, here 8.
        GameCacheData::getInstance().saveString("uidicon8", each.stored);

        UserInfo user;
        user.login(json::decode_node(R"({"aUser": {"mid": 8, "middle": "new"}})"));

        EXPECT_EQ(user.getIcon(), each.address);
        EXPECT_EQ(user.getIconFile(), each.file);
        EXPECT_EQ(takeDownload(), each.fetched ? R"({"ImageName":"userinfo_icon","ImageUrl":"new"})" : "");
    }
}

TEST_F(Login, RemembersTheChosenAvatarForThePlayer) {
    me().setIconFile("default_icon3", "drawable/man_head01.png");
    EXPECT_EQ(GameCacheData::getInstance().getString("uidicon1001"), "default_icon3");
}

}  // namespace
}  // namespace xq::test
