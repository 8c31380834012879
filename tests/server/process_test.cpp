/*
 * Starts the real server as a child process and judges it from outside, by its output, exit
 * status, files and sockets. A test gets a scratch folder with a database path; Bots log in and
 * play over the network, while bare Connections flood the ports or send what does not belong
 * there. Several tests open the same database from here and hold SQLite's write lock, to see the
 * server wait and go on after the COMMIT. Others end the server by a signal and start another on
 * the same file, to see what was stored.
 */
#include <csignal>
#include <deque>
#include <fstream>
#include <future>
#include <sstream>

#include <SQLiteCpp/Database.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "server/results.h"
#include "server_support/bot.h"
#include "server_support/connection.h"
#include "server_support/server_process.h"

namespace xq::server {
namespace {

using namespace std::literals;
using json::json_node;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

// The folder is declared before the database path that is made from it, because members are
// initialised in that order.
class Process : public testing::Test {
protected:
    ScratchFolder folder;
    const std::string database = folder / "server.db";
};

TEST_F(Process, ServesItsOptionsAndEndsCleanlyOnSigterm) {
    // The carriage return and the empty line must leave no trace: two notices are expected, not
    // three.
    std::ofstream(folder / "notices") << "第一条\r\n\nsecond";
    ServerProcess server(database, {"--notices", folder / "notices", "--public-host", "club.example"});
    Bot player(server.ports(), "player");
    player.sitDown();
    EXPECT_EQ(player.account()["LadderServerDomain"].toString(), "club.example");
    EXPECT_EQ(player.account()["LadderServerPort"].toInt(), server.ports().hall);
    EXPECT_EQ(json::encode(player.call(requests::LIST_NOTICES)["ret"]),
              R"([{"ncontent":"第一条"},{"ncontent":"second"}])");

    EXPECT_EQ(server.endWith(SIGTERM), 0);
    // MatchesRegex compares the whole output, so one further line, such as an error while
    // stopping, fails the test.
    EXPECT_THAT(
        server.output(),
        MatchesRegex("[^\n]* info: Open files: [^\n]*\nlistening http=[0-9]+ hall=[0-9]+ room=[0-9]+\n"));
}

TEST_F(Process, SaysInOneLineWhyItCannotStart) {
    // This server stays up to hold a port, which the first case then asks for.
    const ServerProcess first(folder / "first.db");
    std::ofstream(folder / "text") << std::string(2000, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"--room-port=" + std::to_string(first.ports().hall), "cannot listen .* in use"},
        {"--bind=nowhere", "cannot listen on nowhere"},
        {"--database=" + folder / "missing/server.db", "cannot open the database .*missing"},
        {"--database=" + folder / "text", "cannot open the database .*not a database"},
        {"--notices=" + folder / "missing", "cannot read the notices"},
        {"--http-port=70000", "--http-port"},
    };
    for (const auto& [argument, reason] : cases) {
        ServerProcess server(database, {argument});
        EXPECT_THAT(server.wait(), testing::AnyOf(1, 2));
        EXPECT_THAT(server.output(), MatchesRegex("xiangqi-server: " + reason + "[^\n]*\n"));
    }
}

TEST_F(Process, TwoComputersCannotTakeAllItsFiles) {
    // Two addresses with 100 rounds on two ports make 400 connections, more than the 256 given
    // here. The deque keeps them open while the player logs in and sits down.
    ServerProcess server(database, {}, 256);
    std::deque<Connection> flood;
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        for (int i = 0; i < 100; ++i) {
            flood.emplace_back(server.ports().hall, from).send(requests::hallLogin(1));
            flood.emplace_back(server.ports().room, from).send(requests::roomLogin(1));
        }
    }
    Bot player(server.ports(), "player");
    player.sitDown();
}

TEST_F(Process, WhatWasAcknowledgedSurvivesBeingKilled) {
    ServerProcess killed(database);
    Bot red(killed.ports(), "red");
    Bot black(killed.ports(), "black");
    red.call(requests::CHANGE_PROFILE, json_node::object({{"mnick", "红方"}, {"sex", 2}}));
    red.call(requests::SEND_FEEDBACK, json_node::object({{"fwords", "很好"}}));
    red.sitDown();
    black.sitDown();
    playInTurn(red, black, requests::SHORT_MATE);
    // Once black has heard of the end of the game, its result counts as acknowledged and must
    // survive the SIGKILL that comes next.
    black.room().waitFor(SERVER_MSG_GAME_CLOSE);
    EXPECT_EQ(killed.endWith(SIGKILL), 128 + SIGKILL);

    const ServerProcess server(database);
    // A game that was running goes on without logging in again.
    Connection hall(server.ports().hall);
    hall.send(requests::hallLogin(red.id()));
    EXPECT_EQ(wire::PacketReader(hall.waitFor(HALL_MSG_LOGIN).body).readShort(), 0);

    Bot winner(server.ports(), "red");
    EXPECT_EQ(winner.account()["mnick"].toString(), "红方");
    EXPECT_EQ(winner.account()["score"].toInt(), 1010);
    EXPECT_EQ(winner.call(requests::LIST_FEEDBACK)["ret"][1]["msgtitle"].toString(), "很好");
    EXPECT_EQ(Bot(server.ports(), "black").account()["losetimes"].toInt(), 1);
}

TEST_F(Process, AResultThatWaitsForTheDatabaseOutlivesAStop) {
    for (const int signal : {SIGTERM, SIGKILL}) {
        const std::string file = folder / fmt::format("stopped-by-{}.db", signal);
        {
            ServerProcess server(file);
            Bot red(server.ports(), "red");
            Bot black(server.ports(), "black");
            red.sitDown();
            black.sitDown();
            red.awaitStart();
            SQLite::Database otherWriter(file, SQLite::OPEN_READWRITE);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, so the server cannot store the
            // result, although it still tells the players of the surrender.
            otherWriter.exec("BEGIN IMMEDIATE");
            red.request({CLIENT_MSG_SURRENDER1});
            red.room().waitFor(SERVER_MSG_SURRENDER);

            ::kill(server.pid(), signal);
            if (signal == SIGTERM) {
                // Held through the signal, so that only a stop that waits can store it.
                EXPECT_TRUE(server.awaitOutput("Waiting at most 10 s"));
                otherWriter.exec("COMMIT");
            }
            // After SIGKILL the lock is still held here. It goes when otherWriter is destroyed at
            // the end of the block and its open transaction is rolled back.
            EXPECT_EQ(server.wait(), signal == SIGTERM ? 0 : 128 + SIGKILL);
            EXPECT_THAT(server.output(), Not(HasSubstr("Lost")));
            // A stop stores it itself; after a kill the next start does.
            EXPECT_EQ(std::filesystem::exists(Results::fileBeside(file)), signal == SIGKILL);
        }
        // The second start shows that the result is booked once: booked again, it would give black
        // 1020 points and red two losses.
        for (int start = 0; start < 2; ++start) {
            ServerProcess server(file);
            EXPECT_EQ(Bot(server.ports(), "black").account()["score"].toInt(), 1010) << signal;
            EXPECT_EQ(Bot(server.ports(), "red").account()["losetimes"].toInt(), 1) << signal;
            EXPECT_EQ(server.endWith(SIGTERM), 0);
        }
    }
}

TEST_F(Process, AStartWaitsForTheDatabaseThatAnotherProgramHolds) {
    // This run creates the database, since OPEN_READWRITE does not create a missing file.
    ServerProcess(database).endWith(SIGTERM);
    SQLite::Database otherWriter(database, SQLite::OPEN_READWRITE);
    otherWriter.exec("BEGIN IMMEDIATE");
    ServerProcess server(database, {}, std::nullopt, "holds the database");
    EXPECT_THAT(server.output(), HasSubstr("waiting up to 60 s"));
    otherWriter.exec("COMMIT");
    ASSERT_TRUE(server.awaitOutput("listening"));
    EXPECT_GT(Bot(server.ports(), "player").id(), 0);
}

TEST_F(Process, ASecondServerOnTheSameDatabaseWaitsForTheFirstToEnd) {
    ServerProcess first(database);
    ServerProcess second(database, {}, std::nullopt, "uses the database");
    EXPECT_THAT(second.output(), HasSubstr("Another server uses the database"));
    // While the first server lives, the second must not take players; its "listening" may come
    // after the SIGTERM below.
    EXPECT_THAT(second.output(), Not(HasSubstr("listening")));
    EXPECT_EQ(first.endWith(SIGTERM), 0);
    ASSERT_TRUE(second.awaitOutput("listening"));
    EXPECT_GT(Bot(second.ports(), "player").id(), 0);
}

TEST_F(Process, PeersCannotFillTheLog) {
    constexpr int DROPPED = 300;
    ServerProcess server(database);
    const auto start = std::chrono::steady_clock::now();
    for (int number = 0; number < DROPPED; ++number) {
        // The remainder spreads 300 connections over 200 addresses, the first 100 of them used
        // twice, so a limit for each address alone would not keep the log short.
        Connection connection(server.ports().hall, fmt::format("127.0.3.{}", 1 + number % 200));
        connection.send("GET / HTTP/1.1\r\n\r\n");
        EXPECT_EQ(connection.readToEnd(), "");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The server is ended before its output is read, so that drops it has so far only counted are
    // written down too.
    EXPECT_EQ(server.endWith(SIGTERM), 0);

    // Each line stands for itself and the number that it gives.
    int lines = 0;
    int told = 0;
    std::istringstream output(server.output());
    for (std::string line; std::getline(output, line);) {
        if (line.find("Dropped a connection") == line.npos) continue;
        ++lines;
        int more = 0;
        // A line with "(and 12" stands for 13 connections, and a line without it for one.
        const std::size_t count = line.find("(and ");
        if (count != line.npos) more = std::stoi(line.substr(count + 5));
        told += 1 + more;
    }
    EXPECT_EQ(told, DROPPED);
    // This allows about one line a second and two to spare: a run of 1.5 seconds may write 3
    // lines.
    EXPECT_LE(lines, 2 + seconds);
}

TEST_F(Process, ALoginWaitsForTheDatabase) {
    ServerProcess server(database);
    SQLite::Database otherWriter(database, SQLite::OPEN_READWRITE);
    otherWriter.exec("BEGIN IMMEDIATE");
    // The Bot's constructor does not return before the login is answered, so it runs in a thread
    // of its own. The timeout after 500 ms shows that the lock holds it up.
    auto login = std::async(std::launch::async, [&server] { return Bot(server.ports(), "late").id(); });
    EXPECT_EQ(login.wait_for(500ms), std::future_status::timeout);
    otherWriter.exec("COMMIT");
    EXPECT_GT(login.get(), 0);
}

TEST_F(Process, TheDatabaseIsPrivateAndHoldsNothingToLogInWith) {
    ServerProcess server(database);
    const Bot player(server.ports(), "player");
    EXPECT_EQ(server.endWith(SIGTERM), 0);

    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(database).permissions(), perms::owner_read | perms::owner_write);
    std::ifstream file(database, std::ios::binary);
    const std::string stored(std::istreambuf_iterator<char>(file), {});
    // Finding the name proves that the search sees what is stored; without it, the absence of the
    // secrets would prove nothing.
    EXPECT_TRUE(stored.find("player") != stored.npos);
    for (const json_node& secret : {player.account()["mtkey"], requests::guest("player", "player")["uid"]}) {
        EXPECT_EQ(stored.find(secret.toString().value()), stored.npos);
    }
}

}  // namespace
}  // namespace xq::server
