#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace xq::platform {

/// Replaces files on a thread of its own, so that a slow disk never holds up the caller. Each file is
/// replaced whole, as by `replaceFile`; of the contents given for a file while it waits, the latest wins.
/// Files are written in the order in which they were first given while waiting.
class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    /// Writes what still waits.
    ~FileWriter() = default;

    void write(const std::filesystem::path& file, std::string contents);

    /// Whether the last write of `file` that has ended failed.
    bool hasFailed(const std::filesystem::path& file) const;

    /// Waits until each file has been given its latest contents. False if a file's last write failed.
    bool flush();

private:
    void serve(const std::stop_token& stop);

    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::vector<std::pair<std::filesystem::path, std::string>> m_waiting;
    std::set<std::filesystem::path> m_failed;
    bool m_writing = false;
    /// Started by the first write. Last, so that it has ended before the rest goes.
    std::jthread m_thread;
};

}  // namespace xq::platform
