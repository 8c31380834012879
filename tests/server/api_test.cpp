/*
 * Builds signed requests, hands them to Api::handle in the same process and reads the replies back
 * as JSON. The HttpApi fixture holds one Logic and one Api, so accounts, feedback and the clock
 * carry over between the calls of one test and start afresh in the next. Its helpers build on each
 * other: post sends raw text, call signs it first, and the rest wrap one common request each. PNG
 * files are put together chunk by chunk, so that one part can be wrong while the others stay
 * right. Tests that need a second SQLite connection to the database file build their own Logic and
 * Api.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <zlib.h>

#include "server/player.h"
#include "server_support/server_process.h"

namespace xq::server {
namespace {

using namespace std::literals;
using namespace requests;
using json::json_node;

// PNG writes lengths, sizes and checksums as four bytes, high byte first. A packet with a single
// int gives these once its header is cut off. A checksum above 2147483647 turns negative in the
// cast but keeps its bits, which is all that counts here.
std::string word(std::size_t value) {
    return wire::PacketWriter(0).writeInt(static_cast<int>(value)).bytes().substr(wire::HEADER_SIZE);
}

// The pointer leads into `text` and lasts no longer than it does, so a temporary may be passed
// only within the call that reads it, as pixels() does.
const Bytef* bytesOf(const std::string& text) {
    return reinterpret_cast<const Bytef*>(text.data());
}

std::string chunk(const char* type, const std::string& data) {
    // The checksum of a PNG chunk covers its type and data but not its length. An empty IEND is
    // thus twelve bytes: a length of zero, four letters and their checksum.
    const std::string summed = type + data;
    return word(data.size()) + summed + word(crc32(0, bytesOf(summed), summed.size()));
}

/// A chunk of pixels that unpacks to `count` times `byte`.
std::string pixels(std::size_t count, char byte = 0) {
    // compressBound gives the most that `count` bytes can need. compress then lowers `size` to
    // what it really wrote, and the rest of the buffer is cut off below.
    uLongf size = compressBound(count);
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, bytesOf(std::string(count, byte)), count);
    return chunk("IDAT", packed.substr(0, size));
}

/// A PNG file whose header promises four bytes a pixel.
std::string picture(int width, int height, const std::string& chunks) {
    // The last five bytes of IHDR say eight bits a sample, colour type 6 (red, green, blue, alpha)
    // and three zeros. They need the s suffix, as a plain literal would end at the first zero.
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", word(width) + word(height) + "\x08\x06\0\0\0"s) + chunks +
           chunk("IEND", "");
}

std::string picture(int width, int height) {
    // Each row is a filter byte and four bytes a pixel: 1 x 1 unpacks to 5 bytes, 512 x 512 to 512
    // * 2049 = 1049088. The zeros of pixels() also serve as filter 0, which leaves a row as it is.
    return picture(width, height, pixels(height * (1 + 4 * width)));
}

class HttpApi : public testing::Test {
protected:
    json_node post(std::string_view target, const std::string& body, const std::string& header = "") {
        return json::decode_node(api.handle({peer, "POST", target, header, body}).body);
    }

    // An empty Login stands for someone who has not logged in, as a login request itself must be.
    json_node call(const ApiCall& what, const Login& as, json_node param = {}) {
        return post(what.target, "api=" + signedText(what, as, std::move(param)));
    }

    // The first call for a device makes its account and later ones find it again. Each call also
    // hands out a new mtkey that ends the one before, so a Login taken earlier for the same device
    // stops working.
    json_node account(std::string_view device, std::string_view name = "guest") {
        return call(LOG_IN, {}, guest(device, name))["data"]["aUser"];
    }

    // value() throws on an empty optional, so a login that brings no account stops the test here
    // and not at some later mismatch.
    Login logIn(std::string_view device) {
        const json_node user = account(device);
        return {user["mid"].toInt().value(), user["mtkey"].toString().value()};
    }

    json_node rename(const Login& as, std::string_view name, int sex = 1) {
        return call(CHANGE_PROFILE, as, json_node::object({{"mnick", name}, {"sex", sex}}));
    }

    json_node upload(const Login& as, const std::string& bytes) {
        // The body is the picture itself, so the signed text travels in the header instead of an
        // api= field.
        return post(UPLOAD.target, bytes, signedText(UPLOAD, as));
    }

    static int flag(const json_node& reply) { return reply["flag"].toInt().value(); }

    // First the address the client comes from, by which allowances are counted, then the one at
    // which it reached the server, which goes into the addresses sent back. Tests change both to
    // act as someone else.
    Peer peer{"10.0.0.7", "10.0.0.1"};
    Logic logic;
    // Built from members of `logic`, so it has to be declared after it.
    Api api{logic.accounts, logic.lobby, logic.site, std::string(wire::DEFAULT_APP_KEY), {}, logic.clock};
};

TEST_F(HttpApi, ADeviceFindsItsAccountAgain) {
    json_node user = account("television", "客厅的电视机");
    const json_node firstKey = user["mtkey"];
    // The key differs at each login and cannot stand in the expected text, so it is put by for the
    // comparison further down and emptied here.
    user.set("mtkey", {});
    // The name came with six characters of three bytes, 18 in all, and is kept as the first four,
    // which fill the 12 bytes a name may have.
    EXPECT_EQ(user, json::decode_node(
                        R"({"mid": 1, "mnick": "客厅的电", "sex": 0, "level": 1, "designation": "棋童",
        "score": 1000, "rank": 1, "money": 0, "wintimes": 0, "losetimes": 0, "drawtimes": 0, "middle": "",
        "sitemid": "1", "usertype": 1, "tid": 0, "svid": 0, "LadderServerDomain": "10.0.0.1",
        "LadderServerPort": 8471})"));

    EXPECT_EQ(account("tablet")["mid"].toInt(), 2);
    const json_node again = account("television", "another name");
    EXPECT_EQ(again["mid"].toInt(), 1);
    // The name that a known device brings does not rename its account.
    EXPECT_EQ(again["mnick"], user["mnick"]);
    EXPECT_NE(again["mtkey"], firstKey);
}

TEST_F(HttpApi, OnlyASignedRequestWithTheRightKeysIsServed) {
    // The next login of the same device ends this key, which makes it one that was good once.
    const Login stale = logIn("television");
    const Login own = logIn("television");
    const Login other = logIn("tablet");
    EXPECT_EQ(flag(call(CHECK_VERSION, own)), 40000);
    EXPECT_EQ(json::encode(call(LIST_NOTICES, own)["ret"]), "[]");

    // An outdated key, the key of another account, no key, no login at all, and an account that
    // does not exist. They share one flag, and the last line of the test checks that no rename
    // came through.
    for (const Login& as :
         {stale, Login{own.id, other.key}, Login{own.id, ""}, Login{}, Login{99, own.key}}) {
        EXPECT_EQ(flag(rename(as, "thief")), 10001);
    }
    // The new name is as long as the old one, so the text stays well formed and only the signature
    // no longer fits it.
    std::string forged = signedText(CHANGE_PROFILE, own, json_node::object({{"mnick", "ann"}, {"sex", 1}}));
    forged.replace(forged.find("ann"), 3, "bob");
    EXPECT_EQ(flag(post(CHANGE_PROFILE.target, "api=" + forged)), 10001);
    EXPECT_EQ(flag(call(LOG_IN, {}, guest("phone", "guest", "another key"))), 10001);

    for (const char* body : {"", "api=", "api=[]", "api={\"a\":", "{}"})
        EXPECT_EQ(flag(post(LOG_IN.target, body)), 10006);
    // Flag 10006 above is for bodies in which no request can be read. One that can be read but
    // asks for an unknown method, or brings a name of 65 bytes, gets 10005. The 18 bytes in the
    // first test were merely cut.
    EXPECT_EQ(flag(call({LOG_IN.target, "no.such"}, own)), 10005);
    EXPECT_EQ(flag(call(LOG_IN, {}, guest("phone", std::string(65, 'n')))), 10005);
    EXPECT_EQ(logic.accounts.profile(own.id).name, "guest");
}

TEST_F(HttpApi, AProfileChangeIsCheckedAndTakenLiterally) {
    const Login own = logIn("television");
    // These would come out changed if the text were decoded as a form or pasted into SQL. The
    // third is exactly 12 bytes long, while "thirteen byte" below is one too many.
    for (const std::string_view name : {"';DROP--", "a+b%20&c=", "象棋大师", "象棋大1"}) {
        EXPECT_EQ(rename(own, name)["data"]["aUser"]["mnick"].toString(), name);
    }
    for (const char* name : {"", "thirteen byte", "two\nlines"}) EXPECT_EQ(flag(rename(own, name)), 10005);
    // What opponents would not see as written. A new device that brings it still gets its account, under
    // the name without it, as the player did not choose that name.
    for (const auto& [name, kept] : std::vector<std::pair<std::string, std::string>>{
             {"ann\u202e", "ann"},
             {"a\u200bb", "ab"},
             {"\u3164", ""},
             {"\u2800tv", "tv"},
             {"a\U000E0041", "a"},
             {"\ue000", ""},
             {"a\u0301\u0301\u0301\u0301\u0301", "a\u0301\u0301\u0301\u0301"}}) {
        EXPECT_EQ(flag(rename(own, name)), 10005) << name;
        // The name doubles as the device, so each round makes a new account instead of finding the
        // last one. With the two other devices that is nine accounts from one address, which must
        // fit into Api::NEW_ACCOUNTS_PER_HOUR.
        EXPECT_EQ(account(name, name)["mnick"].toString(), kept) << name;
    }
    EXPECT_EQ(flag(rename(own, "ann", 3)), 10005);

    // A device may have given no name, which must not keep its player from changing the rest.
    const json_node nameless = account("tablet", "");
    const Login other{nameless["mid"].toInt().value(), nameless["mtkey"].toString().value()};
    // An empty name was refused above for a player who had one. Here the stored name is empty
    // already, and the change of sex goes through.
    EXPECT_EQ(rename(other, "", 2)["data"]["aUser"]["sex"].toInt(), 2);
}

TEST(HttpApiNames, ANameStoredBeforeItWasRefusedStillLogsIn) {
    const ScratchFolder folder;
    const std::string database = folder / "server.db";
    Login stored;
    {
        // The block ends this server before the table is changed beneath it, so the one started
        // afterwards reads the name from the file.
        Logic logic(database);
        Api api{logic.accounts, logic.lobby, logic.site, std::string(wire::DEFAULT_APP_KEY), {}, logic.clock};
        const std::string body = "api=" + signedText(LOG_IN, {}, guest("television", "tv"));
        const json_node user = json::decode_node(api.handle({{}, "POST", LOG_IN.target, "", body}).body);
        stored = {user["data"]["aUser"]["mid"].toInt().value(),
                  user["data"]["aUser"]["mtkey"].toString().value()};
    }
    // A rename to this would be refused, so it is written straight into the table. No WHERE is
    // needed, as there is one account.
    SQLite::Database(database, SQLite::OPEN_READWRITE).exec("UPDATE account SET name = 'ann\u202e'");

    Logic logic(database);
    Api api{logic.accounts, logic.lobby, logic.site, std::string(wire::DEFAULT_APP_KEY), {}, logic.clock};
    const std::string body = "api=" + signedText(LOG_IN, {}, guest("television", "ann\u202e"));
    const json_node user = json::decode_node(api.handle({{}, "POST", LOG_IN.target, "", body}).body);
    EXPECT_EQ(user["data"]["aUser"]["mnick"].toString(), "ann\u202e");
    EXPECT_EQ(user["data"]["aUser"]["mid"].toInt(), stored.id);
}

TEST_F(HttpApi, AnAvatarIsServedAtAnAddressThatChangesWithIt) {
    const Login own = logIn("television");
    const std::string origin = "http://10.0.0.1:8470";
    const std::string first = upload(own, picture(1, 1))["data"]["middle"].toString().value();
    // The largest size that is taken: a width of 513 is refused below.
    const std::string png = picture(512, 512);
    const std::string url = upload(own, png)["data"]["middle"].toString().value();
    ASSERT_THAT(url, testing::StartsWith(origin));
    EXPECT_NE(url, first);

    // Each entry has one fault. 2 x 2 pixels need 2 * (1 + 8) = 18 bytes and get 5. Five bytes are
    // right for 1 x 1, but they start with filter 9 and PNG knows 0 to 4. Four million zeros pack
    // into a small upload, yet unpack to far more than the 5 bytes promised. The zTXt chunk is
    // refused although the pixels after it are good.
    const std::pair<const char*, std::string> refused[] = {
        {"empty", ""},
        {"another format", "GIF89a"},
        {"too wide", picture(513, 1)},
        {"no height", picture(1, 0)},
        {"cut short", png.substr(0, png.size() - 1)},
        {"bytes after its end", png + "x"},
        {"no pixels", picture(1, 1, "")},
        {"text for pixels", picture(1, 1, chunk("IDAT", "no picture"))},
        {"too few pixels", picture(2, 2, pixels(5))},
        {"no such filter", picture(1, 1, pixels(5, 9))},
        {"unpacks to too much", picture(1, 1, pixels(4'000'000))},
        {"packed text", picture(1, 1, chunk("zTXt", "a\0\0"s) + pixels(5))},
    };
    for (const auto& [fault, bytes] : refused) EXPECT_EQ(flag(upload(own, bytes)), 10005) << fault;
    EXPECT_EQ(flag(upload({}, png)), 10001);
    // None of the refused uploads replaced the picture. Cutting off the origin leaves the path
    // that a GET request carries.
    EXPECT_EQ(api.handle({peer, "GET", url.substr(origin.size())}).body, png);
    EXPECT_EQ(api.handle({peer, "GET", "/avatar/2-x.png"}).status, 404);
    EXPECT_EQ(account("television")["middle"].toString(), url);

    // An IPv6 address needs brackets in a URL, as its colons would run into the port. The same
    // picture now has another host, so the address is made for each reply from the way the client
    // came.
    peer.reachedAt = "::1";
    EXPECT_THAT(account("television")["middle"].toString().value(),
                testing::StartsWith("http://[::1]:8470/"));
}

TEST_F(HttpApi, FeedbackIsListedToItsAuthorAlone) {
    const Login own = logIn("television");
    const auto send = [this](const Login& as, const std::string& words) {
        return call(SEND_FEEDBACK, as,
                    json_node::object({{"fwords", words}, {"fcontact", "x"}}))["ret"]["fid"]
            .toInt();
    };
    std::string longest;
    // 144 characters of three bytes, 432 bytes in all, is the longest text taken here; one more
    // character is refused.
    for (int i = 0; i < 144; ++i) longest += "好";
    EXPECT_EQ(send(own, "first"), 1);
    EXPECT_EQ(send({}, "before any login"), 2);
    EXPECT_EQ(send(own, longest), 3);
    EXPECT_EQ(send(own, longest + "!"), 0);
    // A message without a login is taken, but one with a wrong key is refused and not filed as
    // anonymous.
    EXPECT_EQ(send({own.id, "wrong"}, "forged"), 0);

    const json_node list = call(LIST_FEEDBACK, own)["ret"];
    EXPECT_EQ(list.size(), 2);
    // The newest message comes first, so the older one is at index 1. The anonymous message is in
    // neither list.
    EXPECT_EQ(json::encode(list[1]), R"({"msgtitle":"first","rptitle":""})");
    EXPECT_EQ(call(LIST_FEEDBACK, {})["ret"].size(), 0);
}

TEST_F(HttpApi, FeedbackIsWhatAPersonTypesAndNoTerminalCommand) {
    const auto send = [this](const std::string& words, const std::string& contact) {
        return call(SEND_FEEDBACK, {},
                    json_node::object({{"fwords", words}, {"fcontact", contact}}))["ret"]["fid"]
            .toInt();
    };
    for (const std::string& text :
         {"象棋 😀"s, "tab\there"s, "two\nlines\r\nand 100% <b>"s,
          "👨‍💻 🏳️‍🌈 ❤️‍🔥 🧑🏽‍🚀"s, "עברית and العربية"s}) {
        // Each text is tried in both fields, with a harmless one in the other. Five texts make ten
        // messages from one address, which must fit into Api::FEEDBACK_PER_HOUR.
        EXPECT_NE(send(text, "x"), 0) << text;
        EXPECT_NE(send("x", text), 0) << text;
    }
    std::string zalgo = "a";
    for (int mark = 0; mark < 50; ++mark) zalgo += "\u0301";
    // What hides words, or shows them in another order, than the terminal's reader would see.
    for (const std::string& text : {"\x1b[2J"s,         "\x1b]52;c;cm0gLXJmIH4K\x07"s,
                                    "nul\0"s,           "bell\x07"s,
                                    "del\x7f"s,         "\u009d52;c;x\u009c"s,
                                    "over\rwritten"s,   "ends\r"s,
                                    "\r\r\n"s,          "gpj.\u202eexe"s,
                                    "\u202dltr\u202c"s, "\u2067isolate\u2069"s,
                                    "mark\u200f"s,      "line\u2028separator"s,
                                    "para\u2029graph"s, "zero\u200bwidth"s,
                                    "non\u200cjoiner"s, "word\u2060joiner"s,
                                    "\ufeffbom"s,       "a\u200db"s,
                                    "\u200d😀"s,         "😀\u200d"s,
                                    "tag\U000E0041"s,   "\u3164"s,
                                    "\u2800"s,          zalgo}) {
        // Some of these differ from accepted text only by their place: a carriage return passes
        // just before a newline but not alone or doubled, and a zero-width joiner passes between
        // emoji but not between letters or at either end.
        EXPECT_EQ(send(text, "x"), 0) << text;
        EXPECT_EQ(send("x", text), 0) << text;
    }
}

TEST_F(HttpApi, OneAddressMakesAFewAccountsAndMessagesAnHour) {
    const auto send = [this](const Login& as) {
        return call(SEND_FEEDBACK, as, json_node::object({{"fwords", "hi"}, {"fcontact", "x"}}))["ret"]["fid"]
            .toInt();
    };
    const auto device = [](int number) { return "device " + std::to_string(number); };
    const UserId firstId = logIn(device(0)).id;
    // Starts at 1 because device 0 has already used one of the allowance.
    for (int number = 1; number < Api::NEW_ACCOUNTS_PER_HOUR; ++number)
        EXPECT_GT(logIn(device(number)).id, 0);
    EXPECT_EQ(flag(call(LOG_IN, {}, guest("one too many", "guest"))), 10002);
    // A known device still gets in when the allowance is used up, as it makes no new account.
    const Login first = logIn(device(0));
    EXPECT_EQ(first.id, firstId);

    for (int sent = 0; sent < Api::FEEDBACK_PER_HOUR; ++sent) ASSERT_GT(send(first), 0) << sent;
    EXPECT_EQ(send(first), 0);
    // Messages without a login draw on the same allowance of the address, so logging out gains
    // nothing.
    EXPECT_EQ(send({}), 0);

    // Other addresses have their own allowance, and the hour gives all back.
    peer.address = "10.0.0.8";
    const Login neighbour = logIn("another house");
    EXPECT_GT(neighbour.id, 0);
    EXPECT_GT(send(neighbour), 0);
    peer.address = "10.0.0.7";
    logic.pass(Seconds(3600));
    EXPECT_GT(logIn("one too many").id, 0);
    EXPECT_GT(send(first), 0);
}

// A request that finds the database held is asked again until it is done, and only that is paid for.
TEST(HeldDatabase, TheTriesOfARequestCostNoAllowance) {
    const ScratchFolder folder;
    const std::string database = folder / "server.db";
    Logic logic(database);
    Api api{logic.accounts, logic.lobby, logic.site, std::string(wire::DEFAULT_APP_KEY), {}, logic.clock};
    const auto post = [&](const ApiCall& what, const Login& as, json_node param) {
        return api.handle(
            {{"10.0.0.7", "10.0.0.1"}, "POST", what.target, "", "api=" + signedText(what, as, param)});
    };
    const auto logIn = [&](std::string_view device) { return post(LOG_IN, {}, guest(device, "guest")); };
    const auto send = [&](const Login& as) {
        return post(SEND_FEEDBACK, as, json_node::object({{"fwords", "hi"}, {"fcontact", "x"}}));
    };
    const json_node user = json::decode_node(logIn("first").body)["data"]["aUser"];
    const Login first{user["mid"].toInt().value(), user["mtkey"].toString().value()};

    SQLite::Database otherWriter(database, SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so writes by the server fail until the
    // ROLLBACK, which itself leaves nothing changed.
    otherWriter.exec("BEGIN IMMEDIATE");
    // Twice the allowance, so that it would be used up if failed tries were counted. They end in
    // an exception and not in a refusal, which tells the caller to ask again.
    for (int tries = 0; tries < 2 * Api::FEEDBACK_PER_HOUR; ++tries) {
        EXPECT_ANY_THROW(logIn("second"));
        EXPECT_ANY_THROW(send(first));
    }
    otherWriter.exec("ROLLBACK");
    EXPECT_GT(json::decode_node(logIn("second").body)["data"]["aUser"]["mid"].toInt().value_or(0), 0);
    EXPECT_GT(json::decode_node(send(first).body)["ret"]["fid"].toInt().value_or(0), 0);
}

}  // namespace
}  // namespace xq::server
