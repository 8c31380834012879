/*
 * Checks the text helpers with plain inputs and expected results. The cutting functions measure
 * differently, in columns, characters or encoded bytes, and the cases show where each one stops.
 * An absent text is passed as std::nullopt, whose result differs from function to function.
 */
#include "ui/tool_kit.h"

#include "core/game_string.h"
#include "ui_test.h"

namespace xq::test {
namespace {

using namespace ToolKit;

TEST(ToolKitTest, CutsByColumnsAndCharacters) {
    // Columns count from 1 and a Chinese character takes two, so column 3 is "c" in one text and
    // the start of "二" in the other.
    EXPECT_EQ(utf8_substring("abcdefghij", 3, 4), "cdef");
    EXPECT_EQ(utf8_substring("一二三四五", 3, 4), "二三");
    EXPECT_EQ(utf8_substring("abc", 9, 4), "");
    // The character that crosses the limit is kept: 1 + 4 * 2 = 9 columns for a limit of 8.
    EXPECT_EQ(subString("a一二三四五", 8), "a一二三四");
    EXPECT_EQ(subString("a\xE4\xB8", 8), "a\xE4\xB8");
    EXPECT_EQ(subString(std::nullopt, 8), "");

    EXPECT_EQ(formatNick("一二三四"), "一二三四");
    EXPECT_EQ(formatNick("abcdefghi"), "abcdefgh.");
    EXPECT_EQ(formatNick(std::nullopt), "");

    EXPECT_EQ(getSubUtf8String("a一😀二", 3), "a一😀...");
    // The dots are added even when nothing was cut.
    EXPECT_EQ(getSubUtf8String("a", 3), "a...");
    EXPECT_EQ(getSubUtf8String(std::nullopt, 3), std::nullopt);
}

TEST(ToolKitTest, CutsDisplayTextBetweenCharacters) {
    // "将" takes 2 bytes on Win32 and 3 on Android. With 4 bytes on Win32, "a将" uses 3 and the odd
    // one is dropped rather than splitting "军".
    const std::tuple<std::string_view, int, std::string_view> cases[] = {{kPlatformWin32, 4, "a将"},
                                                                         {kPlatformWin32, 5, "a将军"},
                                                                         {kPlatformAndroid, 3, "a"},
                                                                         {kPlatformAndroid, 6, "a将"},
                                                                         {kPlatformAndroid, -1, ""}};
    for (const auto& [platform, count, expected] : cases) {
        TestApp app({.platform = platform});
        const auto cut = [bytes = count] {
            return GameString::convert2UTF8(getSubStr(GameString::convert("a将军b"), bytes));
        };
        EXPECT_EQ(app.run(cut), expected) << platform << " " << count;
    }
}

TEST(ToolKitTest, ClassifiesTexts) {
    EXPECT_TRUE(isStrAllEnglish("check!"));
    EXPECT_FALSE(isStrAllEnglish("将"));
    EXPECT_FALSE(isStrAllEnglish(std::nullopt));
    EXPECT_TRUE(isContainSpecialChar("a b"));
    EXPECT_TRUE(isContainSpecialChar("["));
    EXPECT_FALSE(isContainSpecialChar("将:]\\"));
}

TEST(ToolKitTest, Splits) {
    // Three separators make four pieces, empty ones included. With a limit, the rest is dropped,
    // not joined to the last piece.
    EXPECT_THAT(split("a||b||||", "||"), ElementsAre("a", "b", "", ""));
    EXPECT_THAT(split("a|b|c", "|", 2), ElementsAre("a", "b"));
    EXPECT_THAT(split("abc", "|"), ElementsAre("abc"));
    EXPECT_THAT(split("abc", ""), ElementsAre("abc"));
}

TEST(ToolKitTest, GroupsDigits) {
    for (const auto& [amount, text] : {std::pair{"0", "0"},
                                       {"123456", "123,456"},
                                       {"1234567", "1,234,567"},
                                       {"-123456", "-123,456"},
                                       {"很多", "很多"}}) {
        // Groups are counted from the end and the sign is no digit, or "-123456" would become
        // "-,123,456".
        EXPECT_EQ(skipMoney(amount), text);
    }
}

TEST(ToolKitTest, ReadsJsonMembers) {
    const auto reply = json::decode_node(R"({"score": "12", "name": "", "city": "北京"})");
    EXPECT_EQ(getNumFromJsonTable(reply, "score", -1), 12);
    EXPECT_EQ(getNumFromJsonTable(reply, "city", -1), -1);
    EXPECT_EQ(getStrFromJsonTable(reply, "city", "无"), "北京");
    // The default replaces an empty text, but a missing member gives std::nullopt.
    EXPECT_EQ(getStrFromJsonTable(reply, "name", "无"), "无");
    EXPECT_EQ(getStrFromJsonTable(reply, "age", "无"), std::nullopt);
}

}  // namespace
}  // namespace xq::test
