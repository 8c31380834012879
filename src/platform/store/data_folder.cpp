#include "platform/store/data_folder.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>

#include "base/random.h"

namespace xq::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t DEVICE_ID_DIGITS = 32;

[[noreturn]] void throwUnusable(const fs::path& folder, std::string_view reason) {
    throw std::runtime_error(fmt::format("cannot use the data folder {}: {}", folder.string(), reason));
}

void makeFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (error) throwUnusable(folder, error.message());
}

/// The system gives the lock up however the program ends, so it is never stale.
FileDescriptor lockFolder(const fs::path& folder) {
    makeFolder(folder);
    FileDescriptor lock(::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) return lock;
    throwUnusable(folder,
                  errno == EWOULDBLOCK ? "another copy of the game is using it" : std::strerror(errno));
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
    if (!nameIsFree || !replaceFile(file, id + '\n')) throwUnusable(folder, "the device id cannot be kept");
    return id;
}

}  // namespace

DataFolder::DataFolder(const fs::path& path)
    : m_path(path), m_lock(lockFolder(path)), m_deviceId(loadOrMakeDeviceId(path)) {
    makeFolder(pictures());
}

}  // namespace xq::platform
