/*
 * Drives a server over loopback sockets with malformed, unfinished, unread or too plentiful
 * traffic, and checks that the connection concerned is refused, slowed or cut off while other
 * players can go on. Tests on the `Network` fixture share the setting of one running game, which
 * the teardown plays to its end. The others start a server of their own with some limits changed,
 * in this process or as a child process. Limits have to be set before the server is built, and
 * both players sit down before a start is awaited. Clients connecting from different 127.0.0.x
 * addresses stand for different computers, which keeps ceilings per address apart from those for
 * the whole server.
 */
#include <deque>
#include <filesystem>
#include <future>
#include <thread>

#include <SQLiteCpp/Database.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <zlib.h>

#include "server/avatar.h"
#include "server_support/bot.h"
#include "server_support/full_disk.h"
#include "server_support/server_process.h"
#include "server_support/test_server.h"

namespace xq::server {
namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

// The answers checked with this carry their result as the first short of the body, such as -8 for
// a refused login.
int codeOf(const wire::Packet& packet) {
    return wire::PacketReader(packet.body).readShort().value();
}

// Starts from the test defaults and applies `change` before the server is built, so the limits
// hold from its first connection and those left alone keep their default.
TestServer serverWith(const std::function<void(Limits&)>& change) {
    Options options = TestServer::defaults();
    change(options.limits);
    // Built directly in the caller's variable, so `TestServer` needs no copy or move for this.
    return TestServer(options);
}

/// Sends requests without reading their answers until the server ends the connection, or gives up.
bool isDroppedForNotReading(Bot& deaf) {
    // A thousand heartbeats go out per send, so that the answers pile up quickly.
    std::string flood;
    for (int i = 0; i < 1000; ++i) flood += requests::shorts({CLIENT_MSG_HEART}, deaf.id(), {0}).bytes();
    for (int round = 0; round < 5000; ++round) {
        // A failed send is the sign that the connection has ended. Reading to find out would make
        // room for more answers and spoil the test.
        if (!deaf.room().send(flood)) return true;
    }
    return false;
}

/// Whatever a test does to the server, a game beside it must run to its end.
class Network : public testing::Test {
protected:
    // Both sit down before either start is awaited, because a game needs its second player.
    void SetUp() override {
        red.sitDown();
        black.sitDown();
        red.awaitStart();
        black.awaitStart();
    }

    // Runs after each test body, even one with failed expectations, so this is where the game
    // beside it is proved unharmed.
    void TearDown() override {
        playInTurn(red, black, requests::SHORT_MATE);
        red.room().waitFor(SERVER_MSG_GAME_CLOSE);
        // A fresh login under the same name reads the stored account. The close is awaited first,
        // so that the score is not read while the game is still going on.
        EXPECT_EQ(Bot(server.ports(), "red").account()["score"].toInt(), 1010);
    }

    // Declared before the bots: they need its ports when they are built, and members are destroyed
    // in reverse order, so the server outlives them. The reading pace is raised to 1 GiB a second
    // so that a flood is not held back before its answers can pile up.
    TestServer server = serverWith(
        [](Limits& limits) { limits.readBytesPerSecond = limits.addressReadBytesPerSecond = 1 << 30; });
    Bot red{server.ports(), "red"};
    Bot black{server.ports(), "black"};
};

// An empty `readToEnd` means that the server closed the connection without any answer, whichever
// of the two ports got the bytes.
TEST_F(Network, BytesThatAreNoRequestLoseTheirOwnConnection) {
    // The `s` suffix on the second case keeps its zero bytes; as a plain literal the string would
    // end at the first of them. Several cases carry red's real id, so an unknown player is not
    // what makes them fail.
    const std::string cases[] = {
        "GET / HTTP/1.1\r\n\r\n",
        "XQ\x00\x01\x00\x01"s,
        wire::PacketWriter(999).writeInt(red.id()).bytes(),
        wire::PacketWriter(HALL_MSG_LOGIN).writeShort(1).bytes(),
        wire::PacketWriter(CLIENT_MSG_LOGIN).writeString("cut short").bytes(),
        requests::roomLogin(red.id(), std::string(5000, 'n')).bytes(),
        requests::shorts({CLIENT_MSG_SURRENDER1}, red.id(), {1, 1}).bytes(),
    };
    for (const int port : {server.ports().hall, server.ports().room}) {
        for (const std::string& bytes : cases) {
            // One connection per case, since the server is expected to end it.
            Connection connection(port);
            connection.send(bytes);
            EXPECT_EQ(connection.readToEnd(), "");
        }
    }
}

// Red is already logged in from the default address, and the same id is now claimed from
// 127.0.0.2. A refusal is an answer, not a cut: the room connection still takes a second request
// after its first is refused.
TEST_F(Network, AnotherComputerCannotClaimAnId) {
    Connection hall(server.ports().hall, "127.0.0.2");
    hall.send(requests::hallLogin(red.id()));
    EXPECT_EQ(codeOf(hall.waitFor(HALL_MSG_LOGIN)), -8);

    Connection room(server.ports().room, "127.0.0.2");
    room.send(requests::roomLogin(red.id()));
    EXPECT_EQ(codeOf(room.waitFor(CLIENT_MSG_LOGIN)), -8);
    room.send(requests::shorts({CLIENT_MSG_RELOGIN}, red.id(), {1}));
    EXPECT_EQ(codeOf(room.waitFor(CLIENT_MSG_RELOGIN)), -8);
}

// Relies on the raised reading pace of the fixture. With a slow one the requests would wait unread
// and too few answers would arise to reach the bound.
TEST_F(Network, APlayerWhoNeverReadsIsDropped) {
    Bot deaf(server.ports(), "deaf");
    deaf.sitDown();
    EXPECT_TRUE(isDroppedForNotReading(deaf));
}

TEST_F(Network, BadHttpGetsItsStatus) {
    // One byte over the greatest size, with a matching Content-Length, so the size is what is
    // wrong with the body.
    const std::string upload =
        fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", requests::UPLOAD.target,
                    MAX_AVATAR_BYTES + 1, std::string(MAX_AVATAR_BYTES + 1, 'x'));
    const std::pair<std::string, std::string> cases[] = {
        {"\x01\x02 nonsense\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nX: " + std::string(100'000, 'x') + "\r\n\r\n", "400"},
        {"GET /avatar/../../etc/passwd HTTP/1.1\r\n\r\n", "404"},
        {"GET /api/api.php HTTP/1.1\r\n\r\n", "405"},
        {upload, "413"},
    };
    for (const auto& [request, status] : cases) {
        // Compares the version and status code and leaves the reason phrase free.
        EXPECT_THAT(exchangeHttp(server.ports().http, request), StartsWith("HTTP/1.1 " + status));
    }
}

TEST(NetworkLimits, ARequestThatIsNeverFinishedIsCutOff) {
    // Two limits are shortened because two kinds of connection are tried: `httpStandStill` for the
    // HTTP request and `firstPacket` for the game port.
    TestServer server = serverWith([](Limits& limits) { limits.httpStandStill = limits.firstPacket = 20ms; });
    Connection http(server.ports().http);
    // Announces 9 bytes of body and sends 4, so the server is left waiting for 5 more.
    http.send("POST /api/api.php HTTP/1.1\r\nContent-Length: 9\r\n\r\napi=");
    Connection room(server.ports().room);
    // The first 20 bytes of a login, which never become a whole packet.
    room.send(requests::roomLogin(1).bytes().substr(0, 20));
    EXPECT_EQ(http.readToEnd(), "");
    EXPECT_EQ(room.readToEnd(), "");
}

TEST(NetworkLimits, ARequestThatTheDatabaseHoldsUpForTooLongIsRefused) {
    const ScratchFolder folder;
    Options options = TestServer::defaults();
    options.database = folder / "server.db";
    options.limits.httpStandStill = 1s;
    TestServer server(options);
    // Opened after the server, because without the create flag SQLite needs the file to exist
    // already.
    SQLite::Database otherWriter(options.database, SQLite::OPEN_READWRITE);
    // Takes SQLite's write lock at once and keeps it until `otherWriter` is destroyed at the end
    // of the test. SQLite lets one writer in at a time, so the login of a new guest cannot be
    // stored meanwhile.
    otherWriter.exec("BEGIN IMMEDIATE");
    const std::string body =
        "api=" + requests::signedText(requests::LOG_IN, {}, requests::guest("late", "late"));
    const std::string request = fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}",
                                            requests::LOG_IN.target, body.size(), body);
    EXPECT_THAT(exchangeHttp(server.ports().http, request), StartsWith("HTTP/1.1 503"));
}

TEST(FullDisk, ALoginWaitsForRoom) {
    Disk disk;
    const ScratchFolder folder;
    Options options = TestServer::defaults();
    options.database = folder / "server.db";
    TestServer server(options);
    // Filled after the server has opened its database, so that the login meets the full disk and
    // not the start.
    disk.fill();
    // The constructor of `Bot` does not return before the login is done, so it runs on a thread of
    // its own.
    auto login = std::async(std::launch::async, [&server] { return Bot(server.ports(), "late").id(); });
    // A login that failed would make the future ready with an exception. A timeout therefore shows
    // that it is still waiting.
    EXPECT_EQ(login.wait_for(500ms), std::future_status::timeout);
    disk.makeRoom();
    EXPECT_GT(login.get(), 0);
}

TEST(FullDisk, AStartSaysSoInPlainWords) {
    Disk disk;
    const ScratchFolder folder;
    Options options = TestServer::defaults();
    options.database = folder / "old.db";
    // Creates `old.db` while there is room. The server is a temporary that is gone at the end of
    // this statement, so the loop below tries an existing database as well as a new one.
    ASSERT_TRUE(Server::open(options).server);
    disk.fill();
    for (const std::string& database : {folder / "old.db", folder / "new.db"}) {
        options.database = database;
        EXPECT_THAT(Server::open(options).error,
                    testing::MatchesRegex("cannot open the database .*: the disk is full"));
    }
}

// Unlike a request that is never finished, this connection has sent a whole login and had its
// answer before it falls silent.
TEST(NetworkLimits, AConnectionThatFallsSilentIsCutOff) {
    TestServer server = serverWith([](Limits& limits) { limits.silence = 20ms; });
    Connection hall(server.ports().hall);
    hall.send(requests::hallLogin(1));
    hall.waitFor(HALL_MSG_LOGIN);
    EXPECT_EQ(hall.readToEnd(), "");
}

// The game keeps a refused or replaced hall connection open, and echoes every keep-alive.
TEST(NetworkLimits, EveryHallConnectionIsKeptAlive) {
    // Short, yet far longer than a round of echoes takes on a loaded machine.
    constexpr auto SILENCE = 2s;
    TestServer server = serverWith([SILENCE](Limits& limits) { limits.silence = SILENCE; });
    const Bot player(server.ports(), "player");
    // The logins below go in this order under one id: the second takes the place of the first, and
    // the third comes from another address.
    Connection replaced(server.ports().hall);
    Connection newest(server.ports().hall);
    Connection refused(server.ports().hall, "127.0.0.2");
    Connection* const halls[] = {&replaced, &newest, &refused};
    for (Connection* hall : halls) {
        hall->send(requests::hallLogin(player.id()));
        // Waiting for each answer before the next login fixes which connection is the replaced
        // one.
        hall->waitFor(HALL_MSG_LOGIN);
    }

    const auto start = std::chrono::steady_clock::now();
    // Runs for 4 s, twice the limit, so a connection whose echoes did not count would be cut off
    // within the loop.
    while (std::chrono::steady_clock::now() - start < 2 * SILENCE) {
        std::this_thread::sleep_for(100ms);
        // Moves the server on by one keep-alive period, so a round takes about 100 ms of real
        // time.
        server.advance(KEEP_ALIVE_PERIOD);
        for (Connection* hall : halls) {
            // Throws if the connection has ended, which fails the test.
            hall->waitFor(CLIENT_MSG_COMEIN);
            hall->send(wire::PacketWriter(CLIENT_MSG_COMEIN));
        }
    }
}

/// Opens hall connections from `from` until one is turned away, or `most` are open.
int openHalls(const Ports& ports, const std::string& from, std::deque<Connection>& held, int most = 1000) {
    for (int open = 0; open < most; ++open) {
        // `held` keeps the connections open after the return, as closing them would free their
        // places. A deque leaves references to its other elements valid when it grows or shrinks
        // at the end.
        Connection& connection = held.emplace_back(ports.hall, from);
        connection.send(requests::hallLogin(1));
        try {
            connection.waitFor(HALL_MSG_LOGIN);
        } catch (const std::runtime_error&) {
            // Drops the connection that was turned away, so `held` keeps those that got an answer
            // and `open` is their number.
            held.pop_back();
            return open;
        }
    }
    return most;
}

TEST(NetworkLimits, TwoComputersCannotTakeAllConnections) {
    TestServer server = serverWith([](Limits& limits) { limits.connections = 2000; });
    std::deque<Connection> held;
    const int first = openHalls(server.ports(), "127.0.0.2", held);
    const int second = openHalls(server.ports(), "127.0.0.3", held);
    EXPECT_GE(first, 100);
    // Without a ceiling per address each call would reach its 1000 and the sum would be 2000,
    // which fails against 1980. The check before it makes sure that the ceiling is not too tight
    // for one address.
    EXPECT_LT(first + second, 2000 - 20);

    Bot other(server.ports(), "other");
    Bot neighbour(server.ports(), "neighbour", "127.0.0.4");
    other.sitDown();
    neighbour.sitDown();
}

/// Lowers this process's own limit of open files, which a program that it starts inherits, for as long
/// as it is kept.
class FileLimit {
public:
    explicit FileLimit(rlim_t files) {
        ::getrlimit(RLIMIT_NOFILE, &m_kept);
        // Keeps the hard limit as it was and lowers the soft one alone, so that a child process
        // may raise its own again.
        rlimit lower = m_kept;
        // A soft limit above the hard one would be rejected by the system.
        lower.rlim_cur = std::min(files, m_kept.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &lower);
    }
    // A copy would put the limit back a second time, perhaps while the other object still needs it
    // lowered.
    FileLimit(const FileLimit&) = delete;
    FileLimit& operator=(const FileLimit&) = delete;
    ~FileLimit() { ::setrlimit(RLIMIT_NOFILE, &m_kept); }

    rlim_t hard() const { return m_kept.rlim_max; }

private:
    rlimit m_kept{};
};

TEST(NetworkLimits, TheServerTakesAllTheFilesItMay) {
    const ScratchFolder folder;
    // Has to exist before the server process starts, since limits are inherited at that moment.
    // The child gets a soft limit of 256 and must report the hard one, so it has to raise the
    // limit itself.
    const FileLimit inherited(256);
    const ServerProcess server(folder / "server.db");
    EXPECT_THAT(server.output(), HasSubstr(fmt::format("Open files: {};", inherited.hard())));
}

// Under a low limit set on purpose the ceilings are low too, and many addresses do not fill the server.
TEST(NetworkLimits, SeventeenComputersCannotTakeAFewFiles) {
    allowManyConnections();
    const ScratchFolder folder;
    const ServerProcess server(folder / "server.db", {}, 1100);
    EXPECT_THAT(server.output(),
                MatchesRegex("[^\n]*Open files: 1100; .* [2-9][0-9] addresses fill them\n.*"));
    std::deque<Connection> flood;
    for (int from = 2; from <= 18; ++from) openHalls(server.ports(), fmt::format("127.0.0.{}", from), flood);
    Bot player(server.ports(), "player");
    Bot neighbour(server.ports(), "neighbour", "127.0.0.30");
    player.sitDown();
    neighbour.sitDown();
    player.awaitStart();
}

TEST(NetworkLimits, AnswersLeftUnreadAreBoundedInAll) {
    TestServer server = serverWith([](Limits& limits) {
        // One connection may leave 1 GiB unsent while the whole server may leave 1 MiB, so the
        // bound on the whole is met first.
        limits.unsentBytes = 1 << 30;
        limits.allUnsentBytes = 1 << 20;
        limits.readBytesPerSecond = limits.addressReadBytesPerSecond = 1 << 30;
    });
    Bot deaf(server.ports(), "deaf");
    deaf.sitDown();
    EXPECT_TRUE(isDroppedForNotReading(deaf));
}

TEST(NetworkLimits, PacketsNotYetWholeCountInTheBound) {
    TestServer server = serverWith([](Limits& limits) {
        limits.allUnsentBytes = 100 * 1024;
        limits.readBytesPerSecond = 1 << 30;
    });
    Bot red(server.ports(), "red");
    Bot black(server.ports(), "black");
    red.sitDown();
    black.sitDown();
    red.awaitStart();

    // The largest packet, but for its last bytes.
    const std::string largest =
        wire::PacketWriter(CLIENT_MSG_COMEIN).writeString(std::string(65'534, 'x')).bytes();
    for (const int port : {server.ports().hall, server.ports().room}) {
        Connection connection(port, "127.0.0.2");
        // Ten bytes short, the packet can be neither handled nor answered, so the server can but
        // hold what has come.
        connection.send(largest.substr(0, largest.size() - 10));
        EXPECT_EQ(connection.readToEnd(), "");
    }
    // The game from the default address must still run to its end after both connections are cut.
    playInTurn(red, black, requests::SHORT_MATE);
    black.room().waitFor(SERVER_MSG_GAME_CLOSE);
}

TEST(NetworkLimits, UnfinishedUploadsAreBoundedInAll) {
    constexpr std::size_t BODY = 1'000'000;
    // Room for one and a half bodies: one unfinished upload of 999,990 bytes fits, two with
    // 1,999,980 do not.
    TestServer server = serverWith([](Limits& limits) { limits.allUnsentBytes = BODY * 3 / 2; });
    const std::string header =
        fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n", requests::UPLOAD.target, BODY);
    std::deque<Connection> uploads;
    for (int i = 0; i < 8; ++i) {
        Connection& upload = uploads.emplace_back(server.ports().http, fmt::format("127.0.0.{}", 2 + i / 2));
        upload.send(header + std::string(BODY - 10, 'x'));
    }
    Bot player(server.ports(), "player");
    player.sitDown();

    int answered = 0;
    for (Connection& upload : uploads) {
        // Completes the body. An upload that was dropped gets no HTTP answer, and one that was
        // kept counts whatever its status.
        upload.send(std::string(10, 'x'));
        if (upload.readToEnd().starts_with("HTTP/1.1")) ++answered;
    }
    EXPECT_LE(answered, 1);
}

/// A PNG of the greatest size, stored without compression so that it is about a megabyte.
std::string largestPicture() {
    // PNG stores its numbers with the highest byte first: 13 becomes 00 00 00 0D.
    const auto word = [](uLong value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    // `typed` is the four-letter type followed by the data. The length leaves the type out, hence
    // the minus 4, while the checksum covers both; for `IEND` alone the length is 0.
    const auto chunk = [&word](const std::string& typed) {
        const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
        return word(typed.size() - 4) + typed + word(crc32(0, bytes, typed.size()));
    };
    // Each row is one filter byte, 0 for none, followed by four bytes per pixel.
    const std::string rows(MAX_AVATAR_SIDE * (1 + 4 * MAX_AVATAR_SIDE), '\0');
    // Goes in as the room available and comes back as the bytes written, to which the string is
    // then cut.
    uLongf size = compressBound(rows.size());
    std::string stored(size, '\0');
    compress2(reinterpret_cast<Bytef*>(stored.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
              rows.size(), Z_NO_COMPRESSION);
    stored.resize(size);
    // After width and height the header gives 8 bits per channel, colour type 6 for RGB with
    // alpha, and three zeros for the standard compression, the standard filter and no interlacing.
    // The `s` suffix keeps those zeros.
    return "\x89PNG\r\n\x1a\n"s +
           chunk("IHDR" + word(MAX_AVATAR_SIDE) + word(MAX_AVATAR_SIDE) + "\x08\x06\0\0\0"s) +
           chunk("IDAT" + stored) + chunk("IEND");
}

/// Where the picture is to be had, once a new player has uploaded it.
std::string uploadedPath(const TestServer& server, const std::string& picture) {
    Bot owner(server.ports(), "owner");
    // The upload has to be signed with the key of the owner's own account, so it is read from
    // there after the login.
    const Login login{owner.id(), owner.account()["mtkey"].toString().value()};
    const std::string uploaded = exchangeHttp(
        server.ports().http, fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n{}: {}\r\n\r\n{}",
                                         requests::UPLOAD.target, picture.size(), wire::REQUEST_HEADER,
                                         requests::signedText(requests::UPLOAD, login, {}), picture));
    // The text starts at the blank line that ends the headers; JSON allows such white space in
    // front.
    const std::string url =
        json::decode_node(uploaded.substr(uploaded.find("\r\n\r\n")))["data"]["middle"].toString().value();
    return url.substr(url.find('/', url.find("//") + 2));
}

TEST(NetworkLimits, UnreadDownloadsAreBoundedInAll) {
    const std::string picture = largestPicture();
    // One and a half pictures: enough for the upload and for one unread answer, too little for
    // two.
    TestServer server = serverWith([&](Limits& limits) { limits.allUnsentBytes = picture.size() * 3 / 2; });
    const std::string path = uploadedPath(server, picture);

    std::deque<Connection> downloads;
    for (int i = 0; i < 8; ++i) {
        downloads.emplace_back(server.ports().http, fmt::format("127.0.0.{}", 2 + i / 2))
            .send(fmt::format("GET {} HTTP/1.1\r\n\r\n", path));
    }
    Bot player(server.ports(), "player");
    player.sitDown();
    // Each has been answered or dropped, as the server may put off a request while others take its time.
    for (Connection& download : downloads) ASSERT_TRUE(isReadable(download.descriptor(), PATIENCE));

    int whole = 0;
    for (Connection& download : downloads) {
        // An answer that was cut short lacks the end of the picture and is not counted.
        if (download.readToEnd().ends_with(picture)) ++whole;
    }
    EXPECT_LE(whole, 1);
}

TEST(NetworkLimits, ADownloadThatMovesMayTakeLongerThanOneThatStandsStill) {
    constexpr auto STANDING_STILL = 1s;
    const std::string picture = largestPicture();
    TestServer server = serverWith([&](Limits& limits) { limits.httpStandStill = STANDING_STILL; });
    const std::string path = uploadedPath(server, picture);

    Connection download(server.ports().http);
    // Else the kernel would take the whole answer at once.
    const int little = 16 * 1024;
    ::setsockopt(download.descriptor(), SOL_SOCKET, SO_RCVBUF, &little, sizeof little);
    // Sent after the receive buffer has been made small, so that the answer has to wait for the
    // slow reader below.
    download.send(fmt::format("GET {} HTTP/1.1\r\n\r\n", path));
    std::string received;
    const auto start = std::chrono::steady_clock::now();
    // Far more often than the limit, however loaded the computer.
    for (char chunk[8 * 1024]; isReadable(download.descriptor(), PATIENCE);) {
        // About a megabyte in pieces of at most 8 KiB takes some 128 reads, and 128 pauses of 20
        // ms make over 2.5 s, more than twice the limit of 1 s.
        std::this_thread::sleep_for(20ms);
        const ssize_t size = ::recv(download.descriptor(), chunk, sizeof chunk, 0);
        // Zero is the end of the stream and a negative size an error; what was received so far is
        // judged below.
        if (size <= 0) break;
        received.append(chunk, size);
    }
    EXPECT_GT(std::chrono::steady_clock::now() - start, 2 * STANDING_STILL);
    EXPECT_TRUE(received.ends_with(picture)) << received.size();
}

TEST(NetworkLimits, ARequestThatTricklesIsCutOffInTheEnd) {
    TestServer server = serverWith([](Limits& limits) { limits.httpWhole = 200ms; });
    Connection http(server.ports().http);
    http.send("POST /api/api.php HTTP/1.1\r\nContent-Length: 100000\r\n\r\n");
    // The wait of 10 ms sets the pace of the trickle and also notices the end, since a closed
    // connection becomes readable. At that pace the body would need over 16 minutes, so it is the
    // limit of 200 ms on the whole request that has to end it.
    for (int sent = 0; !isReadable(http.descriptor(), 10ms) && http.send("x"); ++sent) {
        ASSERT_LT(sent, 1000) << "never cut off";
    }
    EXPECT_EQ(http.readToEnd(), "");
}

TEST(NetworkLimits, AFloodIsSlowedDownAndLosesNothing) {
    // At one byte a second the pause shows within two logins, and both must still be answered.
    TestServer server = serverWith([](Limits& limits) { limits.readBytesPerSecond = 1; });
    Connection hall(server.ports().hall);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 2; ++round) {
        hall.send(requests::hallLogin(1));
        hall.waitFor(HALL_MSG_LOGIN);
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
}

/// The descriptor of the server's side of `connection`: the server runs in this process.
int serverSideOf(const Connection& connection) {
    const auto endpoint = [](int descriptor, bool peer) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        const int got = peer ? ::getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &size)
                             : ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
        // A descriptor that is no socket, or has no peer, gives zeros, which a connected end never
        // has.
        return got == 0 ? std::pair(address.sin_addr.s_addr, address.sin_port) : std::pair(0u, in_port_t{0});
    };
    // Linux lists the open descriptors of the process here, named by their numbers.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename().string());
        // The server's own end is the client's peer and the other way round. Both are compared
        // because a listening socket may share the local address but has no peer.
        if (endpoint(descriptor, false) == endpoint(connection.descriptor(), true) &&
            endpoint(descriptor, true) == endpoint(connection.descriptor(), false))
            return descriptor;
    }
    throw std::runtime_error("The server's side of the connection is not there");
}

// A player's packets are small: the kernel is to hold little of a flood for the server, which leaves the
// rest with its sender.
TEST(NetworkLimits, AFloodWaitsWithItsSender) {
    TestServer server =
        serverWith([](Limits& limits) { limits.addressReadBytesPerSecond = limits.addressReadBurst = 1; });
    Connection flood(server.ports().hall, "127.0.0.2");
    flood.send(requests::hallLogin(1));
    // The answer proves that the server has accepted the connection, so its descriptor can be
    // found later.
    flood.waitFor(HALL_MSG_LOGIN);
    std::string echoes;
    for (int i = 0; i < 5000; ++i) echoes += wire::PacketWriter(CLIENT_MSG_COMEIN).bytes();
    // Sends without blocking until the kernel takes no more. A send may stop within a packet,
    // which does not matter as the amount is what counts.
    while (::send(flood.descriptor(), echoes.data(), echoes.size(), MSG_DONTWAIT | MSG_NOSIGNAL) > 0)
        continue;
    // Receives the number of bytes that wait in the kernel on the server's side, not yet read by
    // it.
    int unread = 0;
    ::ioctl(serverSideOf(flood), FIONREAD, &unread);
    EXPECT_LE(unread, 16 * 1024);
}

// However many connections carry it, an address is read at its own pace, and those that keep sending past
// it are dropped rather than left to fill the kernel's buffers; a game from another address goes on.
TEST(NetworkLimits, AFloodOfWholePacketsFromOneAddressIsCutOff) {
    TestServer server = serverWith([](Limits& limits) {
        // Lifts the pace per connection out of the way, so that the pace of the address is the one
        // at work.
        limits.readBytesPerSecond = 1 << 30;
        limits.addressReadBytesPerSecond = 1024;
        limits.addressReadBurst = 4096;
        limits.overrun = 200ms;
    });
    Bot red(server.ports(), "red");
    Bot black(server.ports(), "black");
    red.sitDown();
    black.sitDown();
    red.awaitStart();
    black.awaitStart();

    std::string echoes;
    for (int i = 0; i < 1000; ++i) echoes += wire::PacketWriter(CLIENT_MSG_COMEIN).bytes();
    std::vector<std::future<bool>> floods;
    for (int i = 0; i < 4; ++i) {
        // The threads use `server` and `echoes` by reference. Both are declared before `floods`,
        // and futures from `std::async` wait for their thread when destroyed, so the references
        // stay valid even if the test ends early.
        floods.push_back(std::async(std::launch::async, [&server, &echoes] {
            Connection hall(server.ports().hall, "127.0.0.2");
            // Far more than the kernel's buffers on both sides hold.
            for (int round = 0; round < 1000; ++round) {
                // True means cut off; a connection that gets through all its rounds gives false
                // and fails the test.
                if (!hall.send(echoes)) return true;
            }
            return false;
        }));
    }
    // Played while the floods run; their results are collected afterwards.
    playInTurn(red, black, requests::SHORT_MATE);
    red.room().waitFor(SERVER_MSG_GAME_CLOSE);
    for (std::future<bool>& flood : floods) EXPECT_TRUE(flood.get());
}

TEST(NetworkAbsence, APlayerWhoIsCutOffLosesWhenTheLimitHasPassed) {
    TestServer server;
    Bot red(server.ports(), "red");
    Bot black(server.ports(), "black");
    red.sitDown(GAME_TYPE_TWENTY);
    black.sitDown(GAME_TYPE_TWENTY);
    red.awaitStart();

    server.cutRoomConnection(black.id());
    // Reads until the cut has reached the client before the opponent's notice is checked.
    black.room().readToEnd();
    EXPECT_EQ(codeOf(red.room().waitFor(SERVER_MSG_WARING)), 5);
    // Black still has its place at the table, and this login alone does not bring it back: the
    // game is lost below all the same.
    EXPECT_EQ(Bot(server.ports(), "black").account()["tid"].toInt(), 1);

    // Moves the server's time on, so the limit passes without a real wait.
    server.advance(AWAY_LIMIT);
    red.room().waitFor(SERVER_MSG_GAME_CLOSE);
    const Bot returner(server.ports(), "black");
    // The place at the table is given up once the game has closed.
    EXPECT_EQ(returner.account()["tid"].toInt(), 0);
    EXPECT_EQ(returner.account()["score"].toInt(), 990);
}

}  // namespace
}  // namespace xq::server
