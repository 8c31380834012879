/*
 * Passes file contents from the callers to one writing thread through a queue under a mutex.
 * `write` adds or updates an entry and wakes the thread, `serve` takes entries from the front and
 * writes them with the mutex released, and `flush` waits on the same condition until nothing is
 * queued or being written.
 */
#include "platform/store/file_writer.h"

#include <algorithm>

#include "base/log.h"
#include "platform/store/files.h"

namespace xq::platform {

void FileWriter::write(const std::filesystem::path& file, std::string contents) {
    const std::scoped_lock lock(m_mutex);
    // A file that waits keeps its place: what was saved first reaches the disk first.
    const auto waiting =
        std::ranges::find(m_waiting, file, &std::pair<std::filesystem::path, std::string>::first);
    if (waiting == m_waiting.end()) {
        m_waiting.emplace_back(file, std::move(contents));
    } else {
        // With A and B waiting, a newer A is still written before B, and its older contents are
        // dropped.
        waiting->second = std::move(contents);
    }
    if (!m_thread.joinable()) m_thread = std::jthread([this](const std::stop_token& stop) { serve(stop); });
    m_changed.notify_all();
}

bool FileWriter::hasFailed(const std::filesystem::path& file) const {
    const std::scoped_lock lock(m_mutex);
    return m_failed.contains(file);
}

bool FileWriter::flush() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    return m_failed.empty();
}

void FileWriter::serve(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Once asked to stop, it still writes all that waits.
        m_changed.wait(lock, stop, [this] { return !m_waiting.empty(); });
        // The wait ends with an empty queue only after a request to stop.
        if (m_waiting.empty()) return;

        auto [file, contents] = std::move(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
        // The entry has left the queue, so this flag alone keeps `flush` waiting during the write.
        m_writing = true;
        lock.unlock();
        const bool written = replaceFile(file, contents);
        if (written) log::debug("store: {} is on the disk", file.filename().string());
        lock.lock();

        m_writing = false;
        if (written) {
            m_failed.erase(file);
        } else {
            m_failed.insert(file);
        }
        m_changed.notify_all();
    }
}

}  // namespace xq::platform
