#include "server/plain_text.h"

#include <gmock/gmock.h>

namespace xq::server {
namespace {

using namespace std::literals;

/// A letter and `count` accents on it.
std::string accented(int count) {
    std::string text = "a";
    for (int mark = 0; mark < count; ++mark) text += "\u0301";
    return text;
}

TEST(PlainText, TakesWhatPeopleWriteInAnyScript) {
    for (const std::string& text :
         {"象棋大师"s, "Ελληνικά Кириллица"s, "עברית and العربية"s, "हिन्दी ภาษาไทย 한국어"s, "Tiếng Việt"s,
          "👨‍💻 🏳️‍🌈 ❤️‍🔥 🧑🏽‍🚀 1️⃣"s, "e\u0301t\u00e9"s,
          accented(3)}) {
        EXPECT_TRUE(isPlainText(text, "")) << text;
    }
}

TEST(PlainText, RefusesWhatShowsNothingOrIsNoCharacterYet) {
    for (const std::string& text :
         {"tag\U000E0041"s,  // a tag, which shows nothing
          "\u3164"s,         // the blank letters, which pass for a name
          "\u2800"s,           "a\u115f"s,    "a\u1160"s, "\uffa0"s,
          "soft\u00adhyphen"s,                                                           // the other formats
          "\u0600"s,           "\U0001D173"s, "\ue000"s,  "\U000F0000"s, "\U0010FFFD"s,  // private use
          "\u0378"s,           "\U0001FFFF"s, "\ufdd0"s,  "\uffff"s,     "\U000E0080"s,  // unassigned
          "\u034f"s,  // a joiner of marks that joins nothing visible
          accented(50),        accented(5),   "\u200b"s,  "\u202e"s}) {
        EXPECT_FALSE(isPlainText(text, "")) << text;
        EXPECT_FALSE(isPlainText(text, LINE_BREAKS)) << text;
    }
}

TEST(PlainText, CountsTheMarksOfEachLetterApart) {
    EXPECT_TRUE(isPlainText(accented(4) + accented(4) + " " + accented(4), ""));
    EXPECT_FALSE(isPlainText(accented(4) + accented(4) + "\u0301", ""));
}

}  // namespace
}  // namespace xq::server
