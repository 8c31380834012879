/*
 * Reads whole files up to a size limit, replaces them through a draft that is renamed into place,
 * and moves damaged ones aside. Failed system calls come back as an empty optional or false, and
 * `FileDescriptor` closes what was opened on every way out.
 */
#include "platform/store/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/log.h"

namespace xq::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t MAX_NAME_LENGTH = 100;

// One call may take only part of the bytes: if 4 of 10 are written, the loop goes on with the
// other 6. An interrupted call is repeated.
bool writeAll(const FileDescriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeNewFile(const fs::path& path, std::string_view contents) {
    // What an interrupted run left behind is not reused: it would keep its mode.
    ::unlink(path.c_str());
    const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    // The contents must be on the disk before the caller renames the draft, or a power cut could
    // leave the final name on an incomplete file.
    return file && writeAll(file, contents) && ::fsync(file.get()) == 0;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    // Negative after a failed open or once the descriptor has been moved from.
    if (m_descriptor >= 0) ::close(m_descriptor);
}

std::optional<std::string> readFile(const fs::path& file, std::size_t maxBytes) {
    // Opening a pipe would otherwise wait for its writer.
    const FileDescriptor input(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // The check is made on the open descriptor, so it concerns the very file that is read below.
    if (!input || ::fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (static_cast<std::size_t>(status.st_size) > maxBytes) return std::nullopt;

    std::string contents(static_cast<std::size_t>(status.st_size), '\0');
    for (std::size_t done = 0; done < contents.size();) {
        const ssize_t count = ::read(input.get(), contents.data() + done, contents.size() - done);
        // A count of 0 means that the file has shrunk since it was measured; going on would loop
        // forever. An empty file never gets here and gives an empty string.
        if (count == 0 || (count < 0 && errno != EINTR)) return std::nullopt;
        if (count > 0) done += static_cast<std::size_t>(count);
    }
    return contents;
}

bool replaceFile(const fs::path& file, std::string_view contents) {
    // The draft lies in the same folder because a rename cannot cross file systems.
    const fs::path draft = file.string() + ".tmp";
    if (!writeNewFile(draft, contents) || ::rename(draft.c_str(), file.c_str()) != 0) {
        log::error("cannot write {}: {}", file.string(), std::strerror(errno));
        ::unlink(draft.c_str());
        return false;
    }
    // The new name survives a power cut only once the folder is on the disk too.
    const FileDescriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) ::fsync(folder.get());
    return true;
}

bool setAside(const fs::path& file) {
    std::error_code error;
    fs::path aside;
    int number = 0;
    // If `.damaged-1` is taken, the file becomes `.damaged-2`. The search is needed because a
    // rename would silently replace an existing file.
    do {
        aside = fmt::format("{}.damaged-{}", file.string(), ++number);
    } while (fs::exists(aside, error));

    fs::rename(file, aside, error);
    if (error) {
        log::error("{} is damaged and cannot be set aside: {}", file.string(), error.message());
    } else {
        log::warning("{} is damaged; it is kept as {}", file.string(), aside.string());
    }
    return !error;
}

bool isPlainName(std::string_view name) {
    const auto isPlain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    };
    // Refusing a leading dot rules out `..` as well as hidden names; `a..b` passes, as without a
    // slash it stays in its folder.
    return !name.empty() && name.size() <= MAX_NAME_LENGTH && name.front() != '.' &&
           std::ranges::all_of(name, isPlain);
}

}  // namespace xq::platform
