#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/store/files.h"

namespace xq::platform {

/// The folder in which the game keeps everything, held by one copy of the game at a time.
class DataFolder {
public:
    /// Makes the folder if need be. Throws `std::runtime_error`, with a line for the player, when another
    /// copy holds it.
    explicit DataFolder(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return m_path; }

    /// Why the folder cannot be used, in one line, if it cannot. Nothing can then be kept in it, and the
    /// device id is empty.
    const std::optional<std::string>& problem() const { return m_problem; }
    /// The system's error behind the problem, and the file or folder that it concerns. The error is empty
    /// when the system gave none.
    const std::error_code& fault() const { return m_fault; }
    const std::filesystem::path& faultyPath() const { return m_faultyPath; }

    /// Where downloaded and uploaded pictures are kept. They are shown by their bare file names.
    std::filesystem::path pictures() const { return m_path / "pictures"; }

    /// 32 random hexadecimal digits, made once for this folder. The guest account hangs on them.
    const std::string& deviceId() const { return m_deviceId; }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_problem;
    std::error_code m_fault;
    std::filesystem::path m_faultyPath;
    std::optional<FileDescriptor> m_lock;
    std::string m_deviceId;
};

}  // namespace xq::platform
