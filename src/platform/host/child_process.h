#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/mailbox.h"

namespace xq::platform {

class IoThread;

/// A program that is spoken to in lines, through its standard input and output; a byte-order mark that
/// begins its output is skipped. The first lines of its standard error go to the debug log, and the rest
/// are read at a small pace and dropped. Destroying this closes its input, kills it if it has not gone a
/// moment later, and silences its listener at once.
class ChildProcess {
public:
    /// Called through the mailbox, and free to destroy the child.
    struct Listener {
        std::function<void(const std::string&)> onLine;
        /// It could not be started, has ended, or was ended for saying nothing within `patience`.
        std::function<void()> onGone;
        /// In place of `onGone`: it was ended for outliving the deadline, and the app has neither cleared
        /// nor replaced that deadline since. One that the app cleared as it fired counts as gone.
        std::function<void()> onLate;
    };

    ChildProcess(IoThread& io, Mailbox& mailbox, std::filesystem::path program,
                 std::chrono::milliseconds patience, Listener listener);
    ~ChildProcess();

    void writeLine(const std::string& line);

    /// Ends it unless `clearDeadline` comes within `limit`. With a `reminder`, that line is written when
    /// `limit` has passed, and the end waits `grace` more. A new deadline replaces the last.
    void setDeadline(std::chrono::milliseconds limit, std::string reminder = {},
                     std::chrono::milliseconds grace = {});
    void clearDeadline();

private:
    class Pipe;

    IoThread& m_io;
    Outbox m_outbox;
    unsigned m_deadline = 0;  ///< counts the deadlines set and cleared
    std::shared_ptr<Pipe> m_pipe;
};

}  // namespace xq::platform
