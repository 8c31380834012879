/*
 * Runs socket links against a peer on the loopback address and checks what the app is told, and in
 * which order. A link works on its own thread and leaves letters in the mailbox; these run on the
 * test's thread and write events and packet commands as numbers into one list. Tests compare that
 * list exactly, so an extra retry or a stray packet fails them. Where a test leaves letters unrun,
 * it plays an app that has not yet heard the news.
 */
#include "platform/net/socket_link.h"

#include <algorithm>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/services_fixture.h"
#include "support/packet_peer.h"

namespace xq::platform {
namespace {

using namespace std::chrono_literals;
using wire::PacketWriter;
using Reports = std::vector<int>;

class SocketLinkTest : public ServicesTest {
protected:
    SocketLinkTest() { listenTo(link); }

    /// Events are reported by their numbers, and packets by their commands, which start at 100.
    void listenTo(SocketLink& source) {
        source.setListener({.onEvent = {&owner, [this](SocketEvent event) { reports.push_back(event); }},
                            .onPacket = {&owner, [this](const wire::Packet& packet) {
                                             reports.push_back(packet.header.command);
                                         }}});
    }

    // Runs letters until `last` is the newest report, then hands over the whole list and empties
    // it. Later letters stay in the mailbox for the next call. After a timeout the reports so far
    // are still returned, so the caller's comparison shows how far things got.
    Reports reportsUpTo(int last) {
        EXPECT_TRUE(runUntil([&] { return !reports.empty() && reports.back() == last; }));
        return std::exchange(reports, {});
    }

    void connect(const std::string& host = "127.0.0.1") {
        link.open(host, peer.port());
        // The system completes the connection before the peer accepts it, so the event can be
        // awaited first. The exact comparison also proves that nothing from an earlier connection
        // comes through.
        ASSERT_EQ(reportsUpTo(kSocketConnected), Reports{kSocketConnected});
        ASSERT_TRUE(peer.accept());
    }

    // Belongs to the services, so it must not be used once a test has reset them.
    SocketLink& link = services->roomSocket();
    test::PacketPeer peer;
    Reports reports;
};

TEST_F(SocketLinkTest, CarriesPacketsHoweverTheyAreSplit) {
    connect("localhost");
    const std::string bytes = PacketWriter(100).bytes() +
                              PacketWriter(101).writeString(std::string(60'000, 'x')).bytes() +
                              PacketWriter(102).bytes();
    // The first 17 bytes are enough for packet 100, which must arrive without waiting for more.
    // The rest brings a packet far longer than a single read is likely to deliver.
    peer.sendBytes(bytes.substr(0, 17));
    EXPECT_EQ(reportsUpTo(100), Reports{100});
    peer.sendBytes(bytes.substr(17));
    EXPECT_EQ(reportsUpTo(102), (Reports{101, 102}));
}

TEST_F(SocketLinkTest, AnOpenThatFailsIsNotTriedAgain) {
    peer.goDown();
    // Port 65536 + 80 would become 80 if it were cut to 16 bits, so it must be refused as it
    // stands. An address that fails reports once, with no reconnecting event before it.
    const std::pair<std::string, int> addresses[]{
        {"127.0.0.1", peer.port()}, {"", 80}, {"127.0.0.1", 65536 + 80}, {"no such host", 80}};
    for (const auto& [host, port] : addresses) {
        link.open(host, port);
        EXPECT_EQ(reportsUpTo(kSocketConnectFailed), Reports{kSocketConnectFailed}) << host;
    }
}

TEST_F(SocketLinkTest, AnOpenThatGetsNoAnswerTimesOut) {
    // A listener whose queue is full ignores further callers.
    const FileDescriptor listener(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // Listening without binding lets the system choose the port, which is then read back. A
    // backlog of 0 leaves room for one waiting connection.
    ASSERT_EQ(::listen(listener.get(), 0), 0);
    ASSERT_EQ(::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size), 0);
    // Takes up the one place in the queue. Nobody accepts it, so the next caller gets no answer at
    // all.
    link.open("127.0.0.1", ntohs(address.sin_port));
    reportsUpTo(kSocketConnected);

    IoThread io;
    SocketLink impatient(io, mailbox, {.connectTimeout = 50ms});
    listenTo(impatient);
    impatient.open("127.0.0.1", ntohs(address.sin_port));
    EXPECT_EQ(reportsUpTo(kSocketConnectFailed), Reports{kSocketConnectFailed});
}

TEST_F(SocketLinkTest, ABrokenConnectionIsTriedNineTimesAndThenGivenUp) {
    connect();
    // With the fixture's settle time of 0, confirming is enough to make the connection count as
    // settled. Otherwise the break would be reported as a failure at once, without tries.
    link.confirm();
    peer.send(PacketWriter(100));
    peer.goDown();

    Reports expected{100};
    expected.insert(expected.end(), 9, kSocketReconnecting);
    expected.push_back(kSocketConnectFailed);
    EXPECT_EQ(reportsUpTo(kSocketConnectFailed), expected);

    // An explicit reconnect brings its own number of tries and interval in place of the nine.
    link.reconnect(2, 1ms);
    EXPECT_EQ(reportsUpTo(kSocketConnectFailed),
              (Reports{kSocketReconnecting, kSocketReconnecting, kSocketConnectFailed}));
}

TEST_F(SocketLinkTest, AConnectionThatHasNotSettledIsAFailedTry) {
    // Never confirmed, whatever it carried.
    connect();
    peer.hangUp();
    EXPECT_EQ(reportsUpTo(kSocketConnectFailed), Reports{kSocketConnectFailed});
    connect();
    peer.send(PacketWriter(100));
    peer.hangUp();
    EXPECT_EQ(reportsUpTo(kSocketConnectFailed), (Reports{100, kSocketConnectFailed}));

    // Confirmed, but dropped at once each time, as by a server that lets us in and then throws us out.
    IoThread io;
    // With a settle time of one hour, no connection in this test can settle, even when confirmed.
    SocketLink impatient(io, mailbox, {.retryInterval = 1ms, .settleTime = 1h});
    listenTo(impatient);
    // Plays one round and returns the reports up to the connected event. The packet it sends
    // afterwards is not awaited, so its 100 appears at the head of the next round's reports.
    const auto letInAndDrop = [&] {
        Reports seen;
        EXPECT_TRUE(peer.accept());
        seen = reportsUpTo(kSocketConnected);
        impatient.confirm();
        peer.send(PacketWriter(100));
        peer.hangUp();
        return seen;
    };
    impatient.open("127.0.0.1", peer.port());
    EXPECT_EQ(letInAndDrop(), Reports{kSocketConnected});
    EXPECT_EQ(reportsUpTo(kSocketConnectFailed), (Reports{100, kSocketConnectFailed}));

    // Connections that drop before settling use up the same three tries: one round here, two in
    // the loop, and then the failure. If being let in started the count over, this would go on for
    // ever.
    impatient.reconnect(3, 1ms);
    EXPECT_EQ(letInAndDrop(), (Reports{kSocketReconnecting, kSocketConnected}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(letInAndDrop(), (Reports{100, kSocketReconnecting, kSocketConnected}));
    EXPECT_EQ(reportsUpTo(kSocketConnectFailed), (Reports{100, kSocketConnectFailed}));
}

TEST_F(SocketLinkTest, APeerThatFloodsIsHeldBackUntilTheAppCatchesUp) {
    connect();
    constexpr int COUNT = 16'000;
    const std::string packet = PacketWriter(100).writeString(std::string(1000, 'x')).bytes();
    std::string flood;
    for (int i = 0; i < COUNT; ++i) flood += packet;
    flood += PacketWriter(101).bytes();

    // The app is busy elsewhere, so nothing that arrives runs.
    const std::size_t taken = peer.sendWhileTaken(flood, 1s);
    // The letters are taken out but not run. A link that read on regardless would pile up the
    // 16,000 packets here.
    std::vector<Mailbox::Letter> waiting;
    while (auto letter = mailbox.take()) waiting.push_back(std::move(*letter));
    EXPECT_LT(waiting.size(), 1000U);

    for (const auto& letter : waiting) letter();
    // Sent from another thread, as the peer can get stuck until the letters are run below, on this
    // one.
    const std::jthread rest([&] { peer.sendBytes(std::string_view(flood).substr(taken)); });
    // Every packet arrives once and in order, so holding the peer back loses nothing.
    Reports expected(COUNT, 100);
    expected.push_back(101);
    EXPECT_EQ(reportsUpTo(101), expected);
    services.reset();
}

TEST_F(SocketLinkTest, APeerThatFloodsAndHardlyReadsIsTakenForGone) {
    connect();
    // It reads a little now and then, which keeps the system's own patience with it, and its packets keep
    // coming.
    std::string flood;
    for (int i = 0; i < 1000; ++i) flood += PacketWriter(100).bytes();
    // One thread only sends and the other only receives. Both are told to stop and joined when the
    // test ends.
    const std::jthread flooding([&](const std::stop_token& stop) {
        while (!stop.stop_requested() && peer.sendWhileTaken(flood, 100ms) == flood.size()) {
        }
    });
    const std::jthread reading([&](const std::stop_token& stop) {
        while (!stop.stop_requested() && peer.receive(100ms)) std::this_thread::sleep_for(100ms);
    });

    // Each is answered, by more than it brings.
    const std::string answer = PacketWriter(200).writeString(std::string(60'000, 'x')).bytes();
    std::size_t answered = 0;
    EXPECT_TRUE(runUntil([&] {
        // `answered` lives outside the lambda, so each report is answered once however often the
        // condition is checked. The answers are 60,000 characters each and pile up until the link
        // gives the peer up. The connection was never confirmed, so that shows as a failure
        // without tries.
        for (; answered < reports.size(); ++answered) link.send(answer);
        return std::ranges::count(reports, kSocketConnectFailed) > 0;
    }));
}

TEST_F(SocketLinkTest, ANewConnectionInheritsNothingFromTheBrokenOne) {
    connect();
    link.confirm();
    // Part of a packet. If these 9 bytes were kept, they would stand in front of packet 101 on the
    // new connection and spoil it.
    peer.sendBytes(PacketWriter(100).bytes().substr(0, 9));
    peer.hangUp();
    // The link reconnects on its own thread, before the app has run a single letter about the
    // break.
    ASSERT_TRUE(peer.accept());
    peer.send(PacketWriter(101));

    // The app has not heard of the break yet, so this was meant for the old connection.
    link.send(PacketWriter(200).bytes());
    EXPECT_EQ(reportsUpTo(101), (Reports{kSocketReconnecting, kSocketConnected, 101}));
    link.send(PacketWriter(201).bytes());
    // The first packet the new connection carries is 201, so 200 was dropped and not held over.
    EXPECT_EQ(peer.receive().value().header.command, 201);
}

TEST_F(SocketLinkTest, BytesThatAreNoPacketEndTheConnection) {
    connect();
    for (const std::string& bad : {std::string("HTTP/1.1 400 Bad"), std::string("XQ\x7f\xff\xff\xff", 6)}) {
        // Each new connection has to be confirmed again, or the bad bytes would end in a failure
        // instead of a new try.
        link.confirm();
        peer.sendBytes(PacketWriter(100).bytes() + bad + PacketWriter(101).bytes());
        // What came before the bad bytes is delivered; packet 101 behind them is lost with the
        // connection.
        EXPECT_EQ(reportsUpTo(kSocketConnected), (Reports{100, kSocketReconnecting, kSocketConnected}));
        ASSERT_TRUE(peer.accept());
    }
}

TEST_F(SocketLinkTest, CloseSendsWhatWasWrittenAndDeliversNothingMore) {
    connect();
    peer.send(PacketWriter(100));
    // Packet 100 now waits in the mailbox, unrun. Closing must silence it even so.
    ASSERT_TRUE(mailbox.wait(test::PEER_PATIENCE));

    // More than the system buffers.
    constexpr int COUNT = 150;
    for (int i = 0; i < COUNT; ++i)
        link.send(PacketWriter(200).writeString(std::string(60'000, 'x')).bytes());
    link.close();
    // Written after the close, so it must not reach the peer: the count below stays at 150.
    link.send(PacketWriter(201).bytes());
    peer.send(PacketWriter(101));

    int received = 0;
    while (peer.receive()) ++received;
    EXPECT_EQ(received, COUNT);
    EXPECT_FALSE(peer.isConnected());
    runQueued();
    EXPECT_EQ(reports, Reports{kSocketUserClose});
}

TEST_F(SocketLinkTest, OpeningAgainOrResettingSilencesTheOldConnection) {
    connect();
    peer.send(PacketWriter(100));
    ASSERT_TRUE(mailbox.wait(test::PEER_PATIENCE));
    link.close();
    // The check inside `connect` does the work here: neither the waiting packet 100 nor the close
    // of the old connection may be reported before the new one.
    connect();

    peer.send(PacketWriter(101));
    ASSERT_TRUE(mailbox.wait(test::PEER_PATIENCE));
    services->reset();
    EXPECT_FALSE(peer.receive());
    runQueued();
    EXPECT_EQ(reports, Reports{});
}

TEST_F(SocketLinkTest, TheLastPacketBeforeTheExitIsSent) {
    connect();
    link.send(PacketWriter(200).bytes());
    // Ending the services must first send what is queued. After this only the peer may be used, as
    // `link` refers into them.
    services.reset();
    EXPECT_EQ(peer.receive().value().header.command, 200);
}

}  // namespace
}  // namespace xq::platform
