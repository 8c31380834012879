/*
 * Runs a real server process with four bots and stops it with SIGTERM while a second SQLite
 * connection holds the write lock. Red's surrender is still to be stored then, and carl and dora
 * stand between two games. The test checks the refusals during the stop, then commits and looks
 * for the delivered result, exit code 0 and the win in the database.
 */
#include <csignal>

#include <SQLiteCpp/Database.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "server_support/bot.h"
#include "server_support/server_process.h"

namespace xq::server {
namespace {

using testing::StartsWith;

std::string post(const requests::ApiCall& call, json::json_node param = {}) {
    const std::string body = "api=" + requests::signedText(call, {}, std::move(param));
    return fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", call.target, body.size(), body);
}

int codeOf(const wire::Packet& packet) {
    return wire::PacketReader(packet.body).readShort().value();
}

/// A stop that waits for a result which another program holds up.
TEST(Stopping, TellsTheEndsStoredMeanwhileAndBeginsNothingNew) {
    const ScratchFolder folder;
    const std::string database = folder / "server.db";
    ServerProcess server(database);
    Bot red(server.ports(), "red");
    Bot black(server.ports(), "black");
    red.sitDown();
    black.sitDown();
    red.awaitStart();
    // Between two games, which begin again once both are ready.
    Bot carl(server.ports(), "carl");
    Bot dora(server.ports(), "dora");
    carl.sitDown();
    dora.sitDown();
    carl.awaitStart();
    playInTurn(carl, dora, requests::SHORT_MATE);
    carl.room().waitFor(SERVER_MSG_GAME_CLOSE);
    dora.room().waitFor(SERVER_MSG_GAME_CLOSE);

    SQLite::Database otherWriter(database, SQLite::OPEN_READWRITE);
    // IMMEDIATE takes SQLite's write lock at once, so the server cannot store the result of the
    // surrender before the COMMIT below.
    otherWriter.exec("BEGIN IMMEDIATE");
    red.request({CLIENT_MSG_SURRENDER1});
    red.room().waitFor(SERVER_MSG_SURRENDER);
    ::kill(server.pid(), SIGTERM);

    // Until the signal is heard, a request that needs no database is answered.
    const std::string versionCheck = post(requests::CHECK_VERSION);
    bool isStopping = false;
    // kill returns before the server has acted on the signal, so the check is repeated until a 503
    // comes.
    for (int tries = 0; tries < 1000 && !isStopping; ++tries)
        isStopping = exchangeHttp(server.ports().http, versionCheck).starts_with("HTTP/1.1 503");
    ASSERT_TRUE(isStopping);
    EXPECT_THAT(exchangeHttp(server.ports().http, post(requests::LOG_IN, requests::guest("late", "late"))),
                StartsWith("HTTP/1.1 503"));
    Connection hall(server.ports().hall);
    hall.send(requests::hallLogin(carl.id()));
    EXPECT_EQ(codeOf(hall.waitFor(HALL_MSG_LOGIN)), -8);
    Connection room(server.ports().room);
    room.send(requests::shorts({CLIENT_MSG_RELOGIN}, carl.id(), {2}));
    EXPECT_EQ(codeOf(room.waitFor(CLIENT_MSG_RELOGIN)), -8);
    // Both are ready after this, which would otherwise begin their next game.
    carl.request({CLIENT_MSG_START});
    dora.request({CLIENT_MSG_START});
    dora.room().waitFor(CLIENT_MSG_START);

    otherWriter.exec("COMMIT");
    EXPECT_NO_THROW(red.room().waitFor(SERVER_MSG_GAME_CLOSE));
    EXPECT_NO_THROW(black.room().waitFor(SERVER_MSG_GAME_CLOSE));
    EXPECT_EQ(server.wait(), 0);
    // This stands after the exit, when the stream has ended: waitFor drops what is left and
    // throws, whereas a start among it would be returned and fail the test.
    EXPECT_THROW(carl.room().waitFor(SERVER_MSG_GAME_START), std::runtime_error);
    // The temporary server lives until the whole expression is done, so it is still there for the
    // login.
    EXPECT_EQ(Bot(ServerProcess(database).ports(), "black").account()["wintimes"].toInt(), 1);
}

}  // namespace
}  // namespace xq::server
