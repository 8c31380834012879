/*
 * Runs another program as a child and follows it by polling: both its streams go into one file in
 * a temporary folder, and its end is noticed without blocking. hasEnded() reaps the child once and
 * keeps the status; whatever sends a signal asks it first, because after reaping the pid may
 * belong to another process. The waits share one time limit: awaitLine() and wait() throw when it
 * passes, the destructor kills the child.
 */
#include "desktop_support/subprocess.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xq::test {
namespace {

using namespace std::chrono_literals;

// Only a failing test waits this long.
constexpr auto PATIENCE = 90s;

bool eventually(const auto& done) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Runs in the child and never returns. A program that cannot be started ends with 127, which
// wait() yields like any other exit status.
[[noreturn]] void become(char* const* argv, const char* outputFile) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::signal(SIGHUP, SIG_DFL);  // the tests may be running under nohup
    // dup2 leaves close-on-exec off in the copies, so only this extra descriptor goes at exec.
    const int output = ::open(outputFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) ::dup2(output, stream);
    ::execvp(argv[0], argv);
    ::_exit(127);
}

}  // namespace

Subprocess::Subprocess(Words command) {
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string outputFile = m_folder.path() / "output";

    m_pid = ::fork();
    if (m_pid < 0) throw std::system_error(errno, std::generic_category(), command.front());
    if (m_pid == 0) become(argv.data(), outputFile.c_str());
}

Subprocess::~Subprocess() {
    if (hasEnded()) return;
    // Politely at first: a display that is killed leaves its socket behind.
    ::kill(m_pid, SIGTERM);
    if (eventually([&] { return hasEnded(); })) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

std::string Subprocess::output() const {
    std::ifstream file(m_folder.path() / "output");
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string Subprocess::awaitLine(std::string_view part, std::string_view after) {
    std::optional<std::string> rest;
    eventually([&] {
        // Asked before the file is read: once the child has ended, the text read next holds its
        // last line too. The other way round, that line could be missed.
        const bool ended = hasEnded();
        const std::string text = output();
        // While `after` is not there yet, the inner search gives npos, and so does the outer one.
        const auto below = after.empty() ? 0 : text.find('\n', text.find(after));
        if (const auto at = text.find(part, below); below != std::string::npos && at != std::string::npos) {
            const auto from = at + part.size();
            // A line counts only once its newline is there; half a line is looked at again in the
            // next round.
            const auto end = text.find('\n', from);
            if (end != std::string::npos) rest = text.substr(from, end - from);
        }
        return rest || ended;
    });
    if (!rest) throw std::runtime_error(fmt::format("no line with \"{}\" came:\n{}", part, output()));
    return *rest;
}

int Subprocess::wait() {
    if (!eventually([&] { return hasEnded(); })) throw std::runtime_error("it does not end:\n" + output());
    return *m_status;
}

int Subprocess::endWith(int signal) {
    if (!hasEnded()) ::kill(m_pid, signal);
    return wait();
}

bool Subprocess::hasEnded() {
    if (int status = 0; !m_status && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        // A child ended by SIGTERM, signal 15, gives 143.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m_status.has_value();
}

}  // namespace xq::test
