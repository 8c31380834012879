/*
 * Tests the text helpers at their edges: UTF-8 counting and repair, conversion to a code page and
 * back, splitting, number parsing, the sorting of an opponent's output lines, and MD5. Each test
 * calls the helpers directly and shares no state with the others, so they can run in any order.
 * The loops over numbers and answer lines print the input that failed.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "base/md5.h"
#include "base/search_answer.h"
#include "base/utf8.h"

namespace xq {
namespace {

TEST(Utf8, NeverCutsInsideACharacter) {
    EXPECT_EQ(utf8::length("a将😀"), 3U);
    EXPECT_EQ(utf8::first("a将😀", 2), "a将");
    // The text takes 1 + 3 + 4 = 8 bytes. Under a limit of 7 the last character does not fit, so
    // it goes whole; fit counts bytes, while length and first count characters.
    EXPECT_EQ(utf8::fit("a将😀", 7), "a将");
    EXPECT_EQ(utf8::fit("a将😀", 8), "a将😀");
}

TEST(Utf8, RepairsIllFormedSequences) {
    // In order: a lone continuation byte, a sequence cut short, an overlong form, a surrogate, and
    // a value above U+10FFFF.
    for (const char* bad : {"\x80", "\xe5\xb0", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_FALSE(utf8::isValid(bad));
        EXPECT_TRUE(utf8::isValid(utf8::sanitize(bad)));
    }
    EXPECT_EQ(utf8::sanitize("将\xff军"), "将\uFFFD军");
    EXPECT_EQ(utf8::escape("将\xff军\xe5\xb0"), "将\\xff军\\xe5\\xb0");
}

TEST(Encoding, ConvertsToTheCodePageAndBack) {
    // A character without a code becomes one question mark, not one for each of its four bytes.
    EXPECT_EQ(convertEncoding("utf-8", "gb2312", "象棋😀a"), "\xcf\xf3\xc6\xe5?a");
    std::string pieces;
    // 400 characters, or 1200 bytes of UTF-8, in traditional forms that strict GB2312 lacks, so
    // the converter has to cover more than that set.
    for (int i = 0; i < 100; ++i) pieces += "帥將馬車";
    EXPECT_EQ(convertEncoding("gb2312", "utf-8", convertEncoding("utf-8", "gb2312", pieces)), pieces);
    EXPECT_EQ(convertEncoding("gb2312", "utf-8", "\xcf\xf3\xc6"), "象?");
}

TEST(Text, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(split_string("a  b ", ' '), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(split_string("", ' '), Pieces{""});
    // A missing text has no pieces, while an empty one has a single empty piece.
    EXPECT_EQ(split_string(std::nullopt, ' '), Pieces{});
}

TEST(Text, ANumberIsTheWholeTextAndInRange) {
    EXPECT_EQ(parseNumber("-12"), -12);
    for (const char* bad : {"", "12a", " 1", "99999999999"}) EXPECT_FALSE(parseNumber(bad)) << bad;
}

TEST(SearchAnswer, OnlyAnExactLineEndsASearch) {
    using enum AnswerForm;
    using namespace std::literals;
    // Broken is a line whose first word is a keyword in whatever case but whose rest does not fit,
    // so a garbled answer still ends the wait. None is for lines that do not start with a keyword.
    // One carriage return at the end is accepted, two are not. The sv suffix keeps the text behind
    // the zero byte in the picture-like line.
    const std::vector<std::pair<std::string_view, AnswerForm>> cases = {
        {"bestmove h2e2", Answer},
        {"bestmove h2e2 ponder h9g7", Answer},
        {"bestmove h2e2 resign", Answer},
        {"bestmove h2e2 ponder h9g7 draw", Answer},
        {"bestmove a0a0", Answer},  // a move in form, which the board's rules judge
        {"nobestmove", Answer},
        // Words are runs of blanks and tabs, as other programs print them.
        {"bestmove  h2e2", Answer},
        {"bestmove h2e2 ", Answer},
        {" bestmove h2e2", Answer},
        {"bestmove\th2e2", Answer},
        {"\tbestmove h2e2 \tponder\th9g7  resign\t\r", Answer},
        {"bestmove h2e2\r", Answer},
        {" nobestmove\t", Answer},
        {"bestmove zz99", Broken},
        {"bestmove h2e", Broken},
        {"bestmove h2e2x", Broken},
        {"bestmove H2E2", Broken},
        {"bestmove", Broken},
        {"bestmove \t", Broken},
        {"bestmove h2e2\r resign", Broken},
        {"bestmove h2e2\r\r", Broken},
        {"bestmove h2e2 ponder", Broken},
        {"bestmove h2e2 ponder zz99", Broken},
        {"bestmove h2e2 resign draw", Broken},
        {"bestmove h2e2 draw ponder h9g7", Broken},
        {"bestmove h2e2 nonsense", Broken},
        {"bestmove \x89PNG\r\n", Broken},
        {"nobestmove h2e2", Broken},
        {"BESTMOVE b9c7", Broken},
        {"BestMove h2e2", Broken},
        {" NOBESTMOVE", Broken},
        {"NoBestMove\r", Broken},
        {"bestmovE", Broken},
        {"BESTMOVES h2e2", None},
        {"info depth 3 bestmove h2e2", None},
        {"info string nobestmove", None},
        {"bestmoveh2e2", None},
        {"bestmove\vh2e2", None},
        {"\x89PNG\x1a\0"
         "bestmove h2e2"sv,
         None},
        {"ucciok", None},
        {"", None},
        {" \t\r", None},
    };
    for (const auto& [line, form] : cases) EXPECT_EQ(answerForm(line), form) << line;
}

TEST(Md5, MatchesTheReferenceDigest) {
    EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace xq
