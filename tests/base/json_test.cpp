/*
 * Pins down how JSON is read, cut, written and ordered. Reading gives nodes that can be chained
 * without checks in between, and failures leave a message in `ErrorString`. The expected texts
 * also fix the order of keys and the format of numbers.
 */
#include "base/json.h"

#include <gtest/gtest.h>

namespace xq::json {
namespace {

TEST(Json, AChainOfAccessesEndsInAValueOrTheMissingNode) {
    const json_node root =
        decode_node(R"({"ret":{"flag":1,"id":"42","none":null,"big":1e12},"list":["a","b"]})");
    EXPECT_EQ(root["ret"]["flag"].toInt(), 1);
    EXPECT_EQ(root["ret"]["flag"].toString(), "1");
    EXPECT_EQ(root["ret"]["id"].toInt(), 42);
    // Array positions count from 1, so 2 is the second item and 0, below, is missing.
    EXPECT_EQ(root["list"][2].toString(), "b");
    EXPECT_EQ(root["list"].size(), 2U);
    EXPECT_TRUE(root["ret"].get_value());

    // 1e12 is a valid number but doesn't fit in an `int`.
    EXPECT_FALSE(root["ret"]["big"].toInt());
    EXPECT_FALSE(root["ret"]["none"].get_value());
    // Going on from a number gives missing nodes and no error.
    EXPECT_FALSE(root["ret"]["flag"]["ret"][1].get_value());
    EXPECT_FALSE(root["list"][0].get_value());
}

TEST(Json, RefusesWhatIsNoObjectOrArrayAndRemembersWhy) {
    // Nesting this deep could exhaust the stack of a recursive parser, so it has to be refused.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    for (const std::string& text : {std::string(), {"12"}, {"{"}, {"[\"\xff\"]"}, {"[1e999]"}, deep}) {
        // Prints 20 characters at most, since the deep text has 400,000.
        EXPECT_FALSE(decode_node(text).get_value()) << text.substr(0, 20);
    }
    EXPECT_FALSE(decodeMember(12));
    EXPECT_TRUE(decodeMember("[]"));
    // The success in between has not cleared the message.
    EXPECT_EQ(ErrorString(), "The parameter is not a string");

    EXPECT_FALSE(decode(R"({"mtkey":"secret)"));
    // The message must not quote the input, which may hold a login key.
    EXPECT_EQ(ErrorString()->find("secret"), std::string::npos);
}

TEST(Json, APrefixKeepsWhatIsWholeWhereTheTextIsCut) {
    const std::string text = R"({"flag":1,"ret":[{"a":"x","b":"yy"},{"a":"z","b":"l,o]ng"}],"n":12345})";
    // A comma and a bracket inside a string must not pass for structure. A number at the cut is
    // dropped, as 123 may be the start of 12345.
    const std::pair<std::string_view, std::string_view> cuts[]{
        {R"({"flag":1,"ret":[{"a":"x","b":"yy"},{"a":"z","b":"l,o]ng"}],"n":12345})",
         R"({"flag":1,"n":12345,"ret":[{"a":"x","b":"yy"},{"a":"z","b":"l,o]ng"}]})"},
        {R"({"flag":1,"ret":[{"a":"x","b":"yy"},{"a":"z","b":"l,o]n)",
         R"({"flag":1,"ret":[{"a":"x","b":"yy"},{"a":"z"}]})"},
        {R"({"flag":1,"ret":[)", R"({"flag":1,"ret":[]})"},
        {R"({"flag":1,"ret":[{"a":"x","b":"yy"},{"a":"z","b":"l,o]ng"}],"n":123)",
         R"({"flag":1,"ret":[{"a":"x","b":"yy"},{"a":"z","b":"l,o]ng"}]})"},
        {R"({"fl)", R"({})"},
    };
    for (const auto& [prefix, kept] : cuts) {
        const auto tree = decodePrefix(text, prefix.size());
        ASSERT_TRUE(tree) << prefix;
        EXPECT_EQ(encode(*tree), kept) << prefix;
    }
    // The first three characters are two spaces and a quote, so no object or array has begun.
    EXPECT_FALSE(decodePrefix(R"(  "text")", 3));
    EXPECT_FALSE(decodePrefix(text, 0));
}

TEST(Json, WritesNumbersAndTextsAsPeersExpect) {
    const json_node node = json_node::object({
        {"text", "将\"\\\n\x01\x7f\xff"},
        {"numbers", json_node::array({99999999999999, 1e14, 0.1, 1.0 / 3, 0.00001, true})},
        {"absent", nil_node},
        {"empty", json_node::object()},
    });
    // Numbers get 14 significant digits: 99999999999999 just fits, while 1e14 needs an exponent. A
    // nil member is left out, and the invalid byte becomes the replacement character.
    EXPECT_EQ(encode(node), R"({"empty":{},"numbers":[99999999999999,1e+14,0.1,0.33333333333333,1e-05,true],)"
                            R"("text":"将\"\\\n\u0001\u007f�"})");
}

TEST(Json, OrdersKeysByKindThenValue) {
    // Numbers compare by value, so 2 comes before 10; strings compare by bytes, so "10" comes
    // before "2".
    const std::vector<Key> ascending{true, false, 2.0, 10.0, "10", "2", "Z", "a", "将"};
    for (std::size_t a = 0; a < ascending.size(); ++a) {
        for (std::size_t b = 0; b < ascending.size(); ++b) {
            // Covers every pair both ways, and a key with itself, which must give false.
            EXPECT_EQ(cmp_multitype(ascending[a], ascending[b]), a < b) << a << ' ' << b;
        }
    }
}

}  // namespace
}  // namespace xq::json
