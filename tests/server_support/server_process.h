#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "server/options.h"

namespace xq::server {

/// A new folder, removed with all in it.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    std::string operator/(std::string_view name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

/// The `xiangqi-server` that stands beside the running program, on free ports unless the arguments name
/// others.
class ServerProcess {
public:
    /// Returns when the program has said that it listens, or `earlier` if it says that first, or has
    /// ended. `descriptors` bounds the files that it may open.
    explicit ServerProcess(const std::string& database, const std::vector<std::string>& arguments = {},
                           std::optional<int> descriptors = std::nullopt, std::string_view earlier = {});
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    pid_t pid() const { return m_pid; }

    /// Throws unless the program said that it listens.
    Ports ports() const;

    /// What it wrote to either stream: up to the line that says it listens, and after `wait` everything.
    const std::string& output() const { return m_output; }

    /// Returns when the program has written a whole line with `text` in it, false if it ends first.
    bool awaitOutput(std::string_view text);

    /// The exit status, or 128 plus the signal that ended it.
    int wait();
    int endWith(int signal);

private:
    bool readOutput();

    pid_t m_pid = 0;
    int m_pipe = -1;
    std::string m_output;
};

}  // namespace xq::server
