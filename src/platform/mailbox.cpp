/*
 * Carries work between threads as a locked queue of letters. A sender wraps its letters in a
 * permit that its outbox can withdraw, and a backlog counts those still waiting.
 */
#include "platform/mailbox.h"

namespace xq::platform {

void Mailbox::post(Letter letter) {
    const std::lock_guard lock(m_mutex);
    m_letters.push_back(std::move(letter));
    m_posted.notify_all();
    // Called under the lock, so a hook that used the mailbox would deadlock.
    if (m_wake && m_letters.size() == 1) m_wake();
}

std::optional<Mailbox::Letter> Mailbox::take() {
    const std::lock_guard lock(m_mutex);
    if (m_letters.empty()) return std::nullopt;
    Letter letter = std::move(m_letters.front());
    m_letters.pop_front();
    return letter;
}

bool Mailbox::empty() const {
    const std::lock_guard lock(m_mutex);
    return m_letters.empty();
}

bool Mailbox::wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    // The condition also covers a letter posted before the wait, and spurious wake-ups.
    return m_posted.wait_for(lock, limit, [this] { return !m_letters.empty(); });
}

void Mailbox::setWakeHook(std::function<void()> wake) {
    const std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

void Sender::post(Mailbox::Letter letter) const {
    // Merely spares the queue; the check that counts is made when the letter runs.
    if (m_permit.expired()) return;
    m_mailbox->post([permit = m_permit, letter = std::move(letter)] {
        if (!permit.expired()) letter();
    });
}

Backlog::Backlog(Sender sender, std::size_t limit, std::function<void()> onRoom)
    : m_sender(std::move(sender)), m_count(std::make_shared<Count>(limit, std::move(onRoom))) {}

void Backlog::post(Mailbox::Letter letter) const {
    // Counted before posting, or the letter could run first and take the count below zero.
    ++m_count->waiting;
    // With a limit of 4, `onRoom` is called as the count falls from 3 to 2, even if it was never
    // full.
    m_sender.post([count = m_count, letter = std::move(letter)] {
        // Counted off before it runs, since a letter may end its reader.
        if (count->waiting-- == count->limit / 2 + 1) count->onRoom();
        letter();
    });
}

}  // namespace xq::platform
