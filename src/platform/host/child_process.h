#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/mailbox.h"

namespace xq::platform {

class IoThread;

/// A program that is spoken to in lines, through its standard input and output. Destroying this closes
/// its input, kills it if it has not gone a moment later, and silences its listener at once.
class ChildProcess {
public:
    /// Called through the mailbox, and free to destroy the child.
    struct Listener {
        std::function<void(const std::string&)> onLine;
        /// It could not be started, has ended, or was ended for saying nothing within `patience`.
        std::function<void()> onGone;
        /// In place of `onGone`: it was ended for outliving a deadline.
        std::function<void()> onLate;
    };

    ChildProcess(IoThread& io, Mailbox& mailbox, std::filesystem::path program,
                 std::chrono::milliseconds patience, Listener listener);
    ~ChildProcess();

    void writeLine(const std::string& line);

    /// Ends it unless `clearDeadline` comes within `limit`. A new deadline replaces the last.
    void setDeadline(std::chrono::milliseconds limit);
    void clearDeadline();

private:
    class Pipe;

    IoThread& m_io;
    Outbox m_outbox;
    std::shared_ptr<Pipe> m_pipe;
};

}  // namespace xq::platform
