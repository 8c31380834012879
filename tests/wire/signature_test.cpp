/*
 * Holds the signing text and digest to fixed values, and checks that a signature survives encoding
 * and decoding but not a changed member.
 */
#include "wire/signature.h"

#include <gtest/gtest.h>

namespace xq::wire {
namespace {

json::json_node request() {
    return json::decode_node(R"({"versions": "1.0.0", "mtkey": "K7", "method": "notice.getList", "api": "2",
                                 "param": {"on": true, "mid": 0, "list": [-1.5, "a_象 b"]}})");
}

TEST(Signature, SigningTextAndDigestAreTheOnesWorkedOutByHand) {
    // Members come in order of name, and values keep just letters and digits: "1.0.0" gives 100
    // and -1.5 gives 15. True, 0 and list positions follow rules of their own.
    EXPECT_EQ(Joins(request(), "K7"),
              "qapi=qkK72method=qkK7noticegetListmtkey=qkK7K7"
              "param=qlist=q1=qkK7152=qkK7abmid=qkK70on=qversions=qkK7100");
    EXPECT_EQ(Joins(json::nil_node, "K7"), "q");
    EXPECT_EQ(Joins(12345, ""), "qk12345");
    EXPECT_EQ(withSignature(request())["sig"].toString(), "12247ad129808eeb94ab4169cf2b63ed");
}

TEST(Signature, SurvivesTheJourneyButNoChange) {
    EXPECT_FALSE(hasValidSignature(request()));
    json::json_node received = json::decode_node(json::encode(withSignature(request())));
    EXPECT_TRUE(hasValidSignature(received));
    received.set("method", "notice.getLisp");
    EXPECT_FALSE(hasValidSignature(received));
}

}  // namespace
}  // namespace xq::wire
