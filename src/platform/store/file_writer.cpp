#include "platform/store/file_writer.h"

#include "base/log.h"
#include "platform/store/files.h"

namespace xq::platform {

void FileWriter::write(const std::filesystem::path& file, std::string contents) {
    const std::scoped_lock lock(m_mutex);
    m_waiting.insert_or_assign(file, std::move(contents));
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
        if (m_waiting.empty()) return;

        auto next = m_waiting.extract(m_waiting.begin());
        m_writing = true;
        lock.unlock();
        const bool written = replaceFile(next.key(), next.mapped());
        if (written) log::debug("store: {} is on the disk", next.key().filename().string());
        lock.lock();

        m_writing = false;
        if (written) {
            m_failed.erase(next.key());
        } else {
            m_failed.insert(next.key());
        }
        m_changed.notify_all();
    }
}

}  // namespace xq::platform
