/*
 * Starts the server program as a child process and follows it through one pipe that carries both
 * its output streams. The constructor reads until the listening line is whole; the later calls
 * search the same growing m_output, which readOutput alone extends. Waiting reads the pipe to its
 * end, reaps the child and sets m_pid to 0, and that zero tells the other methods that there is no
 * process left to signal or wait for.
 */
#include "server_support/server_process.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/paths.h"
#include "base/random.h"
#include "server_support/connection.h"

namespace xq::server {
namespace {

/// Where the line begins that says the program listens.
std::size_t listeningLine(const std::string& output) {
    // The word counts only at the start of a line, so a log line with it in the middle is passed
    // over. In "ready\nlistening http=1" the newline is found at 5 and the result is 6.
    constexpr std::string_view LISTENING = "listening ";
    if (output.starts_with(LISTENING)) return 0;
    const std::size_t found = output.find("\n" + std::string(LISTENING));
    return found == std::string::npos ? found : found + 1;
}

}  // namespace

ScratchFolder::ScratchFolder()
    : m_path(std::filesystem::temp_directory_path() / ("xiangqi-" + randomHex(8))) {
    std::filesystem::create_directory(m_path);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code does not throw when a file cannot be removed, as a
    // destructor must not.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

ServerProcess::ServerProcess(const std::string& database, const std::vector<std::string>& arguments,
                             std::optional<int> descriptors, std::string_view earlier) {
    std::vector<std::string> words{programFolder() / "xiangqi-server", "--http-port=0", "--hall-port=0",
                                   "--room-port=0", "--database=" + database};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The hard limit too, since the server raises its own to that.
    if (descriptors) words.insert(words.begin(), {"prlimit", fmt::format("--nofile={}", *descriptors), "--"});
    // The pointers lead into the strings of words, so words must not change from here until the
    // program is spawned.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int ends[2];
    // With O_CLOEXEC the child keeps neither original end, only the copies that dup2 makes as its
    // output streams.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("No pipe");
    m_pipe = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    // The search through PATH is what finds prlimit; a name with a slash in it is used as it
    // stands. The error is returned and not left in errno.
    const int error = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end has to be closed after this, or reading would never come to an end
    // when the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) throw std::system_error(error, std::generic_category(), words[0]);

    // What it logs while it starts comes before.
    const auto hasListened = [this] {
        // The line may arrive in pieces, so its newline is awaited too; otherwise a port could be
        // read with its last digits missing.
        const std::size_t line = listeningLine(m_output);
        return line != std::string::npos && m_output.find('\n', line) != std::string::npos;
    };
    const auto hasSaid = [this, earlier] {
        // An empty text is found in any string, so without the first test the constructor would
        // not wait at all.
        return !earlier.empty() && m_output.find(earlier) != std::string::npos;
    };
    while (!hasListened() && !hasSaid() && readOutput()) continue;
}

ServerProcess::~ServerProcess() {
    if (m_pid != 0) endWith(SIGKILL);
    ::close(m_pipe);
}

Ports ServerProcess::ports() const {
    Ports ports;
    const std::size_t line = listeningLine(m_output);
    if (line == std::string::npos || std::sscanf(m_output.c_str() + line, "listening http=%d hall=%d room=%d",
                                                 &ports.http, &ports.hall, &ports.room) != 3) {
        throw std::runtime_error("The server did not start: " + m_output);
    }
    return ports;
}

bool ServerProcess::awaitOutput(std::string_view text) {
    const auto hasSaid = [this, text] {
        const std::size_t found = m_output.find(text);
        return found != std::string::npos && m_output.find('\n', found) != std::string::npos;
    };
    // What has been read already is searched first, so text that came earlier succeeds without
    // waiting.
    while (!hasSaid()) {
        if (m_pid == 0 || !readOutput()) return false;
    }
    return true;
}

int ServerProcess::wait() {
    while (readOutput()) continue;
    // The pipe has been drained before this, since a child that is blocked on a full pipe would
    // never exit.
    int status = 0;
    ::waitpid(std::exchange(m_pid, 0), &status, 0);
    // A server ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ServerProcess::endWith(int signal) {
    // A pid of 0 would make kill signal the whole process group of the test itself.
    if (m_pid == 0) throw std::logic_error("The server has already ended");
    ::kill(m_pid, signal);
    return wait();
}

bool ServerProcess::readOutput() {
    if (!isReadable(m_pipe, PATIENCE)) throw std::runtime_error("The server hangs");
    char buffer[1024];
    const ssize_t size = ::read(m_pipe, buffer, sizeof buffer);
    if (size > 0) m_output.append(buffer, size);
    // Both the end of the output and a read error give false, which ends the loops of the callers.
    return size > 0;
}

}  // namespace xq::server
