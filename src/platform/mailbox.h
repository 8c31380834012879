#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace xq::platform {

/// Work for the app thread, posted from any thread. The loop runs each letter as one entry.
class Mailbox {
public:
    using Letter = std::function<void()>;

    void post(Letter letter);

    /// The oldest letter.
    std::optional<Letter> take();

    bool empty() const;

    /// Blocks until there is a letter, at most for `limit`. Returns whether there is one.
    bool wait(std::chrono::milliseconds limit);

    /// For a loop that sleeps elsewhere: `wake` is called after a post to an empty mailbox, on the
    /// posting thread, and must not use the mailbox. A loop that sleeps only while the mailbox is empty
    /// misses no letter, and a flood of letters makes no flood of wake-ups. When this returns, the
    /// previous hook is no longer running.
    void setWakeHook(std::function<void()> wake);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Letter> m_letters;
    std::function<void()> m_wake;
};

/// Posts from any thread on behalf of an `Outbox`.
class Sender {
public:
    void post(Mailbox::Letter letter) const;

private:
    friend class Outbox;
    Sender(Mailbox& mailbox, std::weak_ptr<void> permit) : m_mailbox(&mailbox), m_permit(std::move(permit)) {}

    Mailbox* m_mailbox;
    std::weak_ptr<void> m_permit;
};

/// Keeps a reader on another thread a bounded way ahead of the app thread: it counts the letters that
/// it posted and that have not run yet. A reader that finds it full stops reading, so that a peer that
/// floods is held back by the system's buffers and loses nothing, until `onRoom`, which is called on the
/// app thread when half of them have run.
class Backlog {
public:
    Backlog(Sender sender, std::size_t limit, std::function<void()> onRoom);

    void post(Mailbox::Letter letter) const;
    bool isFull() const { return m_count->waiting >= m_count->limit; }

private:
    struct Count {
        std::size_t limit;
        std::function<void()> onRoom;
        std::atomic<std::size_t> waiting = 0;
    };

    Sender m_sender;
    std::shared_ptr<Count> m_count;
};

/// The app thread's control over what is on its way to it. The letters of its senders, posted already
/// or still to come, do nothing after `revoke` or its destruction, so they may point at its owner.
class Outbox {
public:
    explicit Outbox(Mailbox& mailbox) : m_mailbox(mailbox) {}
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    Sender sender() const { return {m_mailbox, m_permit}; }
    void post(Mailbox::Letter letter) const { sender().post(std::move(letter)); }
    void revoke() { m_permit = std::make_shared<char>(); }

private:
    Mailbox& m_mailbox;
    std::shared_ptr<void> m_permit = std::make_shared<char>();
};

}  // namespace xq::platform
