/*
 * Makes a randomly named folder under a parent and deletes it with its contents on destruction.
 */
#include "support/temp_folder.h"

#include "base/random.h"

namespace xq::test {

TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(const std::filesystem::path& parent)
    : m_path(parent / ("xiangqi-test-" + randomHex(8))) {
    // Missing parents are created too, but they are not removed later.
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace xq::test
