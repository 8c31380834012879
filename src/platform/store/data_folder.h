#pragma once

#include <filesystem>
#include <string>

#include "platform/store/files.h"

namespace xq::platform {

/// The folder in which the game keeps everything, held by one copy of the game at a time.
class DataFolder {
public:
    /// Makes the folder if need be. Throws `std::runtime_error`, with a line for the player, when it
    /// cannot be used or another copy holds it.
    explicit DataFolder(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return m_path; }

    /// Where downloaded and uploaded pictures are kept. They are shown by their bare file names.
    std::filesystem::path pictures() const { return m_path / "pictures"; }

    /// 32 random hexadecimal digits, made once for this folder. The guest account hangs on them.
    const std::string& deviceId() const { return m_deviceId; }

private:
    std::filesystem::path m_path;
    FileDescriptor m_lock;
    std::string m_deviceId;
};

}  // namespace xq::platform
