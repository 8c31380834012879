/*
 * Checks the engine's ways to the outside: named dictionaries, saved settings, text conversion,
 * calls to the host, sockets and HTTP. Peers on the same machine play the far side, and
 * waitForIo() waits until a condition holds, since answers arrive later than the call that asks
 * for them. Tests about a platform or a second run start a TestApp of their own. A socket or
 * request that is destroyed, even in its own callback, calls back no more.
 */
#include "base/host_names.h"
#include "core/dict.h"
#include "core/game_cache_data.h"
#include "core/game_string.h"
#include "core/host_call.h"
#include "core/http.h"
#include "core/socket.h"
#include "support/http_peer.h"
#include "support/packet_peer.h"
#include "support/test_app.h"

namespace xq::test {
namespace {

using DictTest = EngineTest;

TEST_F(DictTest, HandlesShareTheirDataAndOnlyOneIsTrue) {
    dict values("values");
    values.setInt("two", 2);
    values.setBoolean("off", false);

    EXPECT_EQ(dict("values").getInt("two"), 2);
    // A number that is there but is not 1 reads as false; the default is for missing entries, as
    // the next lines show.
    EXPECT_FALSE(values.getBoolean("two", true));
    EXPECT_FALSE(values.getBoolean("off", true));
    EXPECT_TRUE(values.getBoolean("missing", true));
    values.delete_();
    EXPECT_EQ(values.getInt("two", 7), 7);
}

TEST(GameCacheData, EveryChangeIsThereInTheNextRun) {
    const TempFolder data;
    TestApp({.dataDir = data.path()}).run([] {
        GameCacheData& cache = GameCacheData::getInstance();
        cache.saveDouble(GameCacheData::SOUNDVOLUME, 0.3);
        cache.saveBoolean(GameCacheData::MUSICTOGGLE, false);
        cache.saveInt(GameCacheData::CONSOLE_LEVEL, 4);
        cache.saveString(GameCacheData::CONSOLE_MVLIST, "");
        // This goes past the cache's save methods, straight into the dictionary and after the last
        // save, and must not be there in the next run.
        dict("chinesechess_cache_data").setInt("unsaved", 1);
    });
    TestApp({.dataDir = data.path()}).run([] {
        const GameCacheData& cache = GameCacheData::getInstance();
        // The plain names are used here, so a changed key would be noticed. 0.3 has to come back
        // exactly, not just nearly.
        EXPECT_EQ(cache.getDouble("soundvolume", 1), 0.3);
        EXPECT_FALSE(cache.getBoolean("musictoggle", true));
        EXPECT_EQ(cache.getInt("console_level"), 4);
        EXPECT_EQ(cache.getString("console_mvlist", "default"), "");
        EXPECT_EQ(cache.getString("uidicon7"), std::nullopt);
        EXPECT_EQ(cache.getInt("unsaved"), 0);
    });
}

TEST(GameString, ConvertsForWindowsOnly) {
    TestApp().run([] {
        EXPECT_EQ(GameString::convert("将军"), "将军");
        // The bytes are the same text in GBK; away from Windows the platform's own form is UTF-8.
        EXPECT_EQ(GameString::convert2Platform("\xbd\xab\xbe\xfc", "gbk"), "将军");
        EXPECT_EQ(GameString::get("COMPUTER_NAME"), "电脑");
        EXPECT_EQ(GameString::get("NO_SUCH_NAME"), std::nullopt);
    });
    TestApp({.platform = kPlatformWin32}).run([] {
        GameString::setWin32Code(std::nullopt);
        EXPECT_EQ(GameString::convert("将军"), "\xbd\xab\xbe\xfc");
        EXPECT_EQ(GameString::convert2UTF8("\xbd\xab\xbe\xfc"), "将军");
    });
}

using HostCallTest = EngineTest;

TEST_F(HostCallTest, AnAnswerIsTakenOnceAndAFailureHasNone) {
    const HostCall login(kGuestZhLogin);
    const HostCall download(kDownLoadImage);
    login.call();
    download.call("not JSON");
    EXPECT_EQ(login.status(), -1);
    ASSERT_TRUE(waitForIo([&] { return download.failed(); }));

    EXPECT_EQ(download.takeAnswer(), std::nullopt);
    EXPECT_NE(login.takeAnswer().value().find("imei"), std::string::npos);
    EXPECT_EQ(login.takeAnswer(), std::nullopt);
}

class SocketTest : public EngineTest {
protected:
    void connect() {
        bool connected = false;
        // The handler refers to a local variable, so a test that goes on to receive packets has to
        // set a handler of its own before one arrives.
        socket->setOnEvent(
            {&owner, [&](SocketEvent event, PacketId) { connected = event == kSocketConnected; }});
        socket->open("127.0.0.1", peer.port());
        ASSERT_TRUE(waitForIo([&] { return connected; }));
        ASSERT_TRUE(peer.accept());
    }

    PacketPeer peer;
    Owned<Socket> socket = makeOwned<Socket>("room");
};

TEST_F(SocketTest, ThereIsOneOfEachKind) {
    EXPECT_THROW(Socket("lobby"), std::logic_error);
    EXPECT_THROW(Socket("room"), std::logic_error);
    EXPECT_NO_THROW(Socket("hall"));

    // The kind becomes free at the reset itself, even while a callback counts as running.
    const CallScope runningCallback;
    socket.reset();
    EXPECT_NO_THROW(Socket("room"));
}

TEST_F(SocketTest, FieldsTravelInOrderAndMissingOnesReadAsTheirDefaults) {
    connect();
    const PacketId out = socket->writeBegin2(278, 3, 1, 2, 3);
    socket->writeByte(out, 216);
    socket->writeShort(out, -9);
    // 50,000 does not fit a signed 16-bit number and would read as -15,536, so it is fetched with
    // readPort() further down.
    socket->writeShort(out, 50'000);
    socket->writeString(out, "帥");
    socket->writeInt(out, -70'000);
    socket->writeEnd(out);
    const wire::Packet sent = peer.receive().value();
    EXPECT_EQ(sent.header, (wire::Header{278, 3, 1, 2, 3}));

    std::optional<PacketId> arrived;
    socket->setOnEvent({&owner, [&](SocketEvent, PacketId in) {
                            arrived = in;
                            EXPECT_EQ(socket->readBegin(in), 262);
                            EXPECT_EQ(socket->readSubCmd(in), 4);
                            // The fields have to be read in the order in which they were written.
                            // The numeric defaults differ from the values sent, so a failed read
                            // shows.
                            EXPECT_EQ(socket->readByte(in, -100), 216);
                            EXPECT_EQ(socket->readShort(in, -100), -9);
                            EXPECT_EQ(socket->readPort(in, -100), 50'000);
                            EXPECT_EQ(socket->readString(in), "帥");
                            EXPECT_EQ(socket->readInt(in, -100), -70'000);
                            EXPECT_EQ(socket->readPort(in, -1), -1);
                            EXPECT_EQ(socket->readString(in, "none"), "none");
                        }});
    wire::PacketWriter echo(262, 4);
    // The body that the socket wrote comes back under another command, so its writing and its
    // reading are checked against each other.
    for (const char byte : sent.body) echo.writeByte(byte);
    peer.send(echo);
    ASSERT_TRUE(waitForIo([&] { return arrived.has_value(); }));
    // A packet can be read during its callback; afterwards its id yields kNone.
    EXPECT_EQ(socket->readBegin(*arrived), kNone);
}

TEST_F(SocketTest, APacketMayEndItsOwnSocket) {
    connect();
    int packets = 0;
    socket->setOnEvent({&owner, [&] {
                            ++packets;
                            socket->close();
                            socket.reset();
                        }});
    // Both packets go out in one piece, so the second may already have arrived when the first one
    // ends the socket.
    peer.sendBytes(wire::PacketWriter(1).bytes() + wire::PacketWriter(2).bytes());
    ASSERT_TRUE(waitForIo([&] { return !socket; }));
    EXPECT_FALSE(peer.receive());
    tick();
    EXPECT_EQ(packets, 1);
}

class HttpTest : public EngineTest, public testing::WithParamInterface<std::string_view> {
protected:
    HttpTest() : EngineTest({.platform = GetParam()}) {
        server.serve("/api", {.status = 201, .body = "done"});
        server.stall("/slow");
    }

    Owned<Http> post(std::string_view path) {
        auto request = makeOwned<Http>(kHttpPost, kHttpReserved, server.url(path));
        request->setData("api={}");
        request->setEvent({&owner, [this] { ++answers; }});
        return request;
    }

    HttpPeer server;
    int answers = 0;
};

TEST_P(HttpTest, ARequestIsSentOnceAndItsCallbackMayEndIt) {
    auto request = post("/api");
    request->setEvent({&owner, [&](Http& finished) {
                           EXPECT_EQ(finished.getError(), 0);
                           EXPECT_EQ(finished.getResponseCode(), 201);
                           EXPECT_EQ(finished.getResponse(), "done");
                           EXPECT_FALSE(finished.getAbort());
                           request.reset();
                       }});
    request->execute();
    // The request goes out with the data that it held at execute(); later data and a second
    // execute() change nothing.
    request->setData("too late");
    request->execute();
    EXPECT_EQ(request->getResponse(), "");
    // On Android the request keeps its state in a dictionary, where a running one has step 2; on
    // Windows there is no such entry.
    EXPECT_EQ(dict("http_request_1").getInt("step"), GetParam() == kPlatformAndroid ? 2 : 0);

    ASSERT_TRUE(waitForIo([&] { return !request; }));
    EXPECT_EQ(server.takeRequest().value().body, "api={}");
    EXPECT_FALSE(server.takeRequest({}));
    EXPECT_EQ(dict("http_request_1").getString("url"), std::nullopt);
}

TEST_P(HttpTest, AnEndedRequestIsNeverAnswered) {
    auto ended = post("/api");
    ended->execute();
    // By now the server has the request, so its answer may be under way when the object is
    // destroyed.
    ASSERT_TRUE(server.takeRequest());
    ended.reset();

    const auto next = post("/api");
    next->execute();
    // Waiting for the counter would also end on a stray answer to the first request; this code can
    // come from the second alone.
    ASSERT_TRUE(waitForIo([&] { return next->getResponseCode() != 0; }));
    EXPECT_EQ(answers, 1);
}

TEST_P(HttpTest, AnAbortAndATimeOutAreAnsweredAsErrors) {
    const auto aborted = post("/slow");
    aborted->execute();
    aborted->abortRequest();
    const auto late = post("/slow");
    late->setTimeout(std::chrono::milliseconds(20), std::chrono::milliseconds(20));
    late->execute();

    // Both requests end in a callback with an error, and getAbort() tells the one that the caller
    // stopped from the one that ran out of time.
    ASSERT_TRUE(waitForIo([&] { return answers == 2; }));
    EXPECT_TRUE(aborted->getAbort());
    EXPECT_NE(aborted->getError(), 0);
    EXPECT_FALSE(late->getAbort());
    EXPECT_NE(late->getError(), 0);
}

INSTANTIATE_TEST_SUITE_P(Platforms, HttpTest, testing::Values(kPlatformAndroid, kPlatformWin32),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace xq::test
