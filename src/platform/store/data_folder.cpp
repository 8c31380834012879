#include "platform/store/data_folder.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/statvfs.h>

#include "base/log.h"
#include "base/random.h"

namespace xq::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t DEVICE_ID_DIGITS = 32;

std::string unusable(const fs::path& folder, std::string_view reason) {
    return fmt::format("cannot use the data folder {}: {}", folder.string(), reason);
}

/// A folder that cannot be used. The game can still say so, which it cannot while another copy runs.
struct Unusable : std::runtime_error {
    Unusable(const fs::path& folder, fs::path what, std::error_code cause, std::string_view reason)
        : std::runtime_error(unusable(folder, reason)), path(std::move(what)), error(cause) {}

    fs::path path;  ///< the folder, or the file in it that failed
    std::error_code error;
};

[[noreturn]] void throwUnusable(const fs::path& folder, const fs::path& what, std::error_code error) {
    throw Unusable(folder, what, error, error.message());
}

std::error_code lastError() {
    return {errno, std::system_category()};
}

/// Why a file could not be written in the folder, as far as its file system tells: the writing logs
/// its cause but does not give it back.
std::error_code whyUnwritable(const fs::path& folder) {
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0) return lastError();
    if ((disk.f_flag & ST_RDONLY) != 0) return std::make_error_code(std::errc::read_only_file_system);
    if (disk.f_bavail == 0 || disk.f_favail == 0) return std::make_error_code(std::errc::no_space_on_device);
    return {};
}

void makeFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (error) throwUnusable(folder, folder, error);
}

/// The system gives the lock up however the program ends, so it is never stale.
FileDescriptor lockFolder(const fs::path& folder) {
    makeFolder(folder);
    const fs::path file = folder / "lock";
    FileDescriptor lock(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EWOULDBLOCK)
        throw std::runtime_error(unusable(folder, "another copy of the game is using it"));
    throwUnusable(folder, file, lastError());
}

std::optional<std::string> readDeviceId(const fs::path& file) {
    const std::string text = readFile(file, 1024).value_or("");
    std::string id = text.substr(0, text.find_first_not_of("0123456789abcdef"));
    if (id.size() != DEVICE_ID_DIGITS) return std::nullopt;
    return id;
}

std::string loadOrMakeDeviceId(const fs::path& folder) {
    const fs::path file = folder / "device_id";
    if (const auto id = readDeviceId(file)) return *id;

    const std::string id = randomHex(DEVICE_ID_DIGITS / 2);
    std::error_code error;
    const bool nameIsFree = !fs::exists(file, error) || setAside(file);
    // An id that is not kept would make an account that the player never sees again.
    if (!nameIsFree || !replaceFile(file, id + '\n')) {
        const std::error_code cause = whyUnwritable(folder);
        const std::string reason = cause ? ": " + cause.message() : "";
        throw Unusable(folder, file, cause, "the device id cannot be kept" + reason);
    }
    return id;
}

}  // namespace

DataFolder::DataFolder(const fs::path& path) : m_path(path) {
    try {
        m_lock.emplace(lockFolder(path));
        m_deviceId = loadOrMakeDeviceId(path);
    } catch (const Unusable& error) {
        m_problem = error.what();
        m_fault = error.error;
        m_faultyPath = error.path;
        log::error("{}", *m_problem);
        return;
    }
    try {
        makeFolder(pictures());
    } catch (const Unusable& error) {
        // Only the avatars that come and go are kept there, and the game does without them.
        log::warning("{}", error.what());
    }
}

}  // namespace xq::platform
