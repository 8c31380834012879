#pragma once

#include <filesystem>

namespace xq::test {

/// A new, empty folder that is removed with this object.
class TempFolder {
public:
    TempFolder();
    /// In `parent` rather than in the system's folder for temporary files.
    explicit TempFolder(const std::filesystem::path& parent);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace xq::test
