#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace xq::platform {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    ~FileDescriptor();

    explicit operator bool() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

/// The contents of a regular file of at most `maxBytes`.
std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes);

/// Gives `file` new contents that only the user can read. Whenever the program or the machine stops,
/// the file holds the old contents or the new. A failure is logged.
bool replaceFile(const std::filesystem::path& file, std::string_view contents);

/// Renames a damaged file to a name that no other has, and logs it.
bool setAside(const std::filesystem::path& file);

/// Whether a name from outside can stand in a file name without leaving its folder or hiding in it.
bool isPlainName(std::string_view name);

}  // namespace xq::platform
