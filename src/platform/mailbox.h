#pragma once

#include <chrono>
#include <condition_variable>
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

    /// For a loop that sleeps elsewhere: `wake` is called after each post, on the posting thread, and
    /// must not use the mailbox. When this returns, the previous hook is no longer running.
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
