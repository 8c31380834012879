#include "platform/host/child_process.h"

#include <array>
#include <csignal>
#include <cstring>
#include <string_view>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "base/log.h"
#include "base/utf8.h"
#include "platform/net/byte_stream.h"
#include "platform/net/io_thread.h"
#include "platform/store/files.h"

namespace xq::platform {
namespace {

constexpr std::size_t MAX_LINE_BYTES = 64 << 10;
constexpr std::chrono::milliseconds TIME_TO_QUIT{250};
/// Lines that may wait for the app before reading stops.
constexpr std::size_t LINES_AHEAD = 256;
/// Of the standard error of one process, enough to see why it fails; the rest would fill the disk.
constexpr int LOGGED_ERROR_LINES = 100;
constexpr std::size_t LOGGED_ERROR_BYTES = 1000;
/// Past what is logged, one read of its standard error in this time: up to 800 KB a second, which costs the
/// game next to nothing. A program that writes more waits on its own writes; stopping it outright would
/// make one that writes a lot before its answer miss its deadline.
constexpr std::chrono::milliseconds ERROR_READ_PACE{10};
/// A program that writes UTF-8 may put one before its output or before any line, and it is no part of the
/// line; nor is a NUL there, which a sloppy writer leaves.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

/// Starts `program` with `channel` as its input and output and `errors` as its standard error, and none of
/// our other files.
std::optional<pid_t> spawn(std::string program, const FileDescriptor& channel, const FileDescriptor& errors) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, channel.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, channel.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, errors.get(), STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    // In a group of its own it does not hear the terminal's Ctrl-C, and what it starts can end with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

    pid_t pid = 0;
    const std::array<char*, 2> arguments{program.data(), nullptr};
    const int error = posix_spawnp(&pid, program.c_str(), &files, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error == 0) return pid;
    log::error("cannot run {}: {}", program, std::strerror(error));
    return std::nullopt;
}

/// The child's standard error, into the debug log as far as it is logged, and otherwise read and dropped
/// at a pace that keeps the game idle.
class ErrorLines {
public:
    ErrorLines(std::string program, std::weak_ptr<ByteStream> stream,
               const boost::asio::any_io_executor& executor)
        : m_program(std::move(program)), m_stream(std::move(stream)), m_pace(executor) {}

    bool receive(std::string_view bytes) {
        for (const char byte : bytes) {
            if (isPastLogged()) break;
            ++m_lineBytes;
            if (byte == '\n') {
                logLine();
            } else if (byte != '\r' && m_line.size() < LOGGED_ERROR_BYTES) {
                m_line += byte;
            }
        }
        if (isPastLogged()) holdBack();
        return true;
    }

    void finish() {
        m_pace.cancel();
        if (!m_line.empty() && m_logged < LOGGED_ERROR_LINES) logLine();
    }

private:
    /// A line longer than any that its output may hold counts as the end of what is logged.
    bool isPastLogged() const { return m_logged > LOGGED_ERROR_LINES || m_lineBytes > MAX_LINE_BYTES; }

    void holdBack() {
        const auto stream = m_stream.lock();
        if (!stream) return;
        stream->pause();
        m_pace.expires_after(ERROR_READ_PACE);
        m_pace.async_wait([weak = m_stream](boost::system::error_code cancelled) {
            if (const auto alive = weak.lock(); alive && !cancelled) alive->resume();
        });
    }

    void logLine() {
        if (m_logged < LOGGED_ERROR_LINES) {
            log::debug("{} on standard error: {}", m_program, utf8::escape(m_line));
        } else {
            log::debug("{} on standard error: more lines than are logged", m_program);
        }
        ++m_logged;
        m_line.clear();
        m_lineBytes = 0;
    }

    std::string m_program;
    std::weak_ptr<ByteStream> m_stream;
    boost::asio::steady_timer m_pace;
    std::string m_line;
    int m_logged = 0;
    std::size_t m_lineBytes = 0;
};

}  // namespace

/// The process and the channel to it, on the I/O thread.
class ChildProcess::Pipe : public std::enable_shared_from_this<Pipe> {
public:
    /// `onLate` gets the number of the deadline that has passed.
    Pipe(boost::asio::io_context& context, Sender sender, Listener listener,
         std::function<void(unsigned)> onLate)
        : m_silence(context),
          m_deadline(context),
          m_sender(sender),
          m_backlog(std::move(sender), LINES_AHEAD, [this] { onRoom(); }),
          m_listener(std::move(listener)),
          m_onLate(std::move(onLate)) {}

    ~Pipe() {
        reap();
        if (const auto errors = m_errors.lock()) errors->end();
    }

    void start(const std::filesystem::path& program, std::chrono::milliseconds patience) {
        // Unlike a pipe, a socket can be written to without SIGPIPE.
        std::array<int, 2> ends{};
        std::array<int, 2> errorEnds{};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) return onEnd();
        ByteStream::Socket ours(m_silence.get_executor(), {AF_UNIX, 0}, ends[0]);
        const FileDescriptor theirs(ends[1]);
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, errorEnds.data()) != 0) return onEnd();
        ByteStream::Socket ourErrors(m_silence.get_executor(), {AF_UNIX, 0}, errorEnds[0]);
        m_pid = spawn(program, theirs, FileDescriptor(errorEnds[1]));
        if (!m_pid) return onEnd();

        const auto errors = std::make_shared<ByteStream>(std::move(ourErrors));
        m_errors = errors;
        const auto errorLines =
            std::make_shared<ErrorLines>(program.string(), errors, m_silence.get_executor());
        errors->start({.onBytes = [errorLines](std::string_view bytes) { return errorLines->receive(bytes); },
                       .onEnd = [errorLines] { errorLines->finish(); }});

        const auto stream = std::make_shared<ByteStream>(std::move(ours));
        m_stream = stream;
        const auto self = shared_from_this();
        stream->start({.onBytes = [self](std::string_view bytes) { return self->receive(bytes); },
                       .onEnd = [self] { self->onEnd(); }});

        m_silence.expires_after(patience);
        m_silence.async_wait([weak = weak_from_this(), stream, program](boost::system::error_code cancelled) {
            // A wait that completed in the turn of the first line is queued already, and comes with no error.
            const auto pipe = weak.lock();
            if (cancelled || !pipe || pipe->m_spoke) return;
            log::error("{} does not answer", program.string());
            stream->end();
        });
    }

    void write(std::string_view bytes) {
        if (const auto stream = m_stream.lock()) stream->write(bytes);
    }

    void setDeadline(unsigned number, std::chrono::milliseconds limit, const std::string& reminder,
                     std::chrono::milliseconds grace) {
        m_currentDeadline = number;
        m_deadline.expires_after(limit);
        m_deadline.async_wait(
            [this, stream = m_stream, number, reminder, grace](boost::system::error_code cancelled) {
                // A wait that completed in the turn that cleared or replaced it has been queued already, and
                // comes with no error: the deadline it kept is gone.
                if (cancelled || number != m_currentDeadline) return;
                if (!reminder.empty()) {
                    write(reminder + '\n');
                    return setDeadline(number, grace, {}, {});
                }
                m_lateFor = number;
                if (const auto alive = stream.lock()) alive->end();
            });
    }

    void clearDeadline(unsigned number) {
        m_currentDeadline = number;
        m_deadline.cancel();
    }

    void finish() {
        if (const auto stream = m_stream.lock()) stream->finish(TIME_TO_QUIT);
    }

private:
    bool receive(std::string_view bytes) {
        for (const char byte : bytes) {
            if (m_lineBegins) {
                if (byte == BYTE_ORDER_MARK[m_markSeen]) {
                    if (++m_markSeen == BYTE_ORDER_MARK.size()) m_markSeen = 0;
                    continue;
                }
                if (m_markSeen == 0 && byte == '\0') continue;
                // Blanks stay, for the reader to skip, and a mark may still follow them.
                const std::size_t matched = std::exchange(m_markSeen, 0);
                m_lineBegins = matched == 0 && (byte == ' ' || byte == '\t' || byte == '\r');
                for (const char kept : BYTE_ORDER_MARK.substr(0, matched)) take(kept);
            }
            take(byte);
        }
        if (const auto stream = m_stream.lock(); stream && m_backlog.isFull()) stream->pause();
        return true;
    }

    void take(char byte) {
        if (byte == '\n') {
            m_lineBegins = true;
            m_spoke = true;
            m_silence.cancel();
            m_backlog.post([onLine = m_listener.onLine, line = std::exchange(m_line, {})] { onLine(line); });
        } else if (byte != '\r' && m_line.size() < MAX_LINE_BYTES) {
            m_line += byte;
        }
    }

    // On the app thread.
    void onRoom() {
        boost::asio::post(m_silence.get_executor(), [self = shared_from_this()] {
            if (const auto stream = self->m_stream.lock()) stream->resume();
        });
    }

    void onEnd() {
        m_silence.cancel();
        m_deadline.cancel();
        reap();
        if (m_lateFor) {
            m_sender.post([onLate = m_onLate, number = *m_lateFor] { onLate(number); });
        } else {
            m_sender.post(m_listener.onGone);
        }
    }

    void reap() {
        if (!m_pid) return;
        ::kill(-*m_pid, SIGKILL);
        while (::waitpid(*m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_pid.reset();
    }

    boost::asio::steady_timer m_silence;
    boost::asio::steady_timer m_deadline;
    Sender m_sender;
    Backlog m_backlog;
    Listener m_listener;
    std::function<void(unsigned)> m_onLate;
    std::optional<pid_t> m_pid;
    std::weak_ptr<ByteStream> m_stream;
    std::weak_ptr<ByteStream> m_errors;
    std::string m_line;
    bool m_spoke = false;        ///< it has said a line
    bool m_lineBegins = true;    ///< nothing but blanks, byte-order marks and NULs since the last line
    std::size_t m_markSeen = 0;  ///< of a byte-order mark where a line begins
    unsigned m_currentDeadline = 0;
    std::optional<unsigned> m_lateFor;  ///< the deadline that ended it
};

ChildProcess::ChildProcess(IoThread& io, Mailbox& mailbox, std::filesystem::path program,
                           std::chrono::milliseconds patience, Listener listener)
    : m_io(io), m_outbox(mailbox) {
    // The letter runs only while this lives. A deadline cleared as it fired was met, as the app saw it.
    auto onLate = [this, late = listener.onLate, gone = listener.onGone](unsigned number) {
        (number == m_deadline ? late : gone)();
    };
    m_pipe = std::make_shared<Pipe>(io.context(), m_outbox.sender(), std::move(listener), std::move(onLate));
    m_io.post([pipe = m_pipe, path = std::move(program), patience] { pipe->start(path, patience); });
}

ChildProcess::~ChildProcess() {
    m_io.post([pipe = std::move(m_pipe)] { pipe->finish(); });
}

void ChildProcess::writeLine(const std::string& line) {
    m_io.post([pipe = m_pipe, bytes = line + '\n'] { pipe->write(bytes); });
}

void ChildProcess::setDeadline(std::chrono::milliseconds limit, std::string reminder,
                               std::chrono::milliseconds grace) {
    m_io.post([pipe = m_pipe, number = ++m_deadline, limit, line = std::move(reminder), grace] {
        pipe->setDeadline(number, limit, line, grace);
    });
}

void ChildProcess::clearDeadline() {
    m_io.post([pipe = m_pipe, number = ++m_deadline] { pipe->clearDeadline(number); });
}

}  // namespace xq::platform
