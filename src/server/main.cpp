/*
 * Turns the command line into `Options`, completes them with the notices and a default database,
 * and runs the server until it stops. `main` parses before it touches any file, then hands the
 * options to `serve`, which opens the server, reports its capacity and ports, and blocks in `run`.
 * Failures found here end in `fail`: one line on stderr and exit status 1.
 */
#include <cstdio>
#include <fstream>

#include <fmt/core.h>

#include "base/command_line.h"
#include "base/log.h"
#include "base/paths.h"
#include "server/server.h"

namespace {

using namespace xq;
using namespace xq::server;

constexpr const char* PROGRAM = "xiangqi-server";
constexpr int MAX_PORT = 65535;

int fail(const std::string& reason) {
    fmt::print(stderr, "{}: {}\n", PROGRAM, reason);
    return 1;
}

/// The lines that are not empty.
std::optional<std::vector<std::string>> readNotices(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> notices;
    for (std::string line; std::getline(file, line);) {
        if (line.ends_with('\r')) line.pop_back();
        if (!line.empty()) notices.push_back(line);
    }
    // Reading up to the end sets eof, even in an empty file, which gives an empty list. A file
    // that cannot be opened never gets there, and so counts as a failure.
    if (!file.eof()) return std::nullopt;
    return notices;
}

std::filesystem::path prepareDefaultDatabase() {
    std::error_code reportedWhenTheFileIsOpened;
    std::filesystem::create_directories(defaultDataFolder(), reportedWhenTheFileIsOpened);
    return defaultDataFolder() / "server.db";
}

int serve(Options options) {
    // A limit inherited from a shell or a service manager is seldom meant for a server.
    const int files = allowManyConnections();
    const auto [server, error] = Server::open(std::move(options));
    if (!server) return fail(error);
    const Server::Capacity capacity = server->capacity();
    log::info("Open files: {}; connections: {}, at most {} from one address, and {} addresses fill them",
              files, capacity.connections, capacity.fromOneAddress, capacity.addressesToFill);
    // Comes before the ports are announced, so that whoever waits for that line may send a signal
    // at once.
    server->stopOnSignals();
    const Ports& ports = server->ports();
    fmt::print("listening http={} hall={} room={}\n", ports.http, ports.hall, ports.room);
    // Into a pipe, the line would otherwise stay in the buffer for as long as `run` blocks.
    std::fflush(stdout);
    server->run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::filesystem::path notices;

    CommandLine line(PROGRAM, "The companion server for online games of Xiangqi");
    line.text("--bind", options.bindAddress,
              "The address to listen on; 0.0.0.0 admits other computers (127.0.0.1)");
    line.text("--public-host", options.publicHost,
              "The name that players are sent to (the address they came to)");
    line.number("--http-port", options.ports.http, 0, MAX_PORT, "The API's port; 0 picks a free one (8470)");
    line.number("--hall-port", options.ports.hall, 0, MAX_PORT, "The hall's port (8471)");
    line.number("--room-port", options.ports.room, 0, MAX_PORT, "The tables' port (8472)");
    line.path("--database", options.database, "The file of accounts ($XDG_DATA_HOME/xiangqi/server.db)");
    line.text("--app-key", options.appKey, "The key that a game must show to log in");
    line.path("--notices", notices, "A file of announcements, one to a line");
    // A status of 0 ends the program here too: the test is whether there is a value, not whether
    // it is nonzero.
    if (const std::optional<int> status = line.parse(argc, argv)) return *status;

    if (!notices.empty()) {
        auto lines = readNotices(notices);
        if (!lines) return fail(fmt::format("cannot read the notices in {}", notices.string()));
        options.notices = std::move(*lines);
    }
    // Left until after parsing, so that the default folder is not created when another database
    // was chosen.
    if (options.database.empty()) options.database = prepareDefaultDatabase();
    return serve(std::move(options));
}
