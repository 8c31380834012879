#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/store_format.h"

namespace xq::platform {

class FileWriter;

/// What a dictionary's file held when it was loaded.
enum class Loaded {
    Whole,
    Nothing,
    /// The file was damaged, and has been set aside.
    Damaged,
};

/// Named dictionaries in memory, each of which can be saved as a file. For the app thread only; the files
/// are written on a thread of their own.
class Store {
public:
    explicit Store(std::filesystem::path folder);
    Store(Store&&) noexcept;
    Store& operator=(Store&&) noexcept;
    /// Waits for the saves that are on their way to the disk, and logs it if the last of one failed.
    ~Store();

    void set(std::string_view name, std::string_view key, StoreValue value);

    /// Absent also when the key holds a value of another kind.
    template <class T>
    std::optional<T> get(std::string_view name, std::string_view key) const {
        const T* value = std::get_if<T>(find(name, key));
        return value ? std::optional(*value) : std::nullopt;
    }

    /// Drops the dictionary from memory; its file stays until the next `save`. False if there was none.
    bool erase(std::string_view name);

    /// Hands the dictionary's contents to the writer and returns without waiting for the disk. False if it
    /// can have no file, or while the disk refuses it: the last write of its file that has ended failed.
    bool save(std::string_view name);
    /// Waits until every save is on the disk. False if the last write of a file failed.
    bool flush();

    /// Replaces the dictionary in memory by the saved one. With no file, an empty one, or a damaged one,
    /// which is set aside, memory stays as it is.
    Loaded load(std::string_view name);

private:
    const StoreValue* find(std::string_view name, std::string_view key) const;
    std::optional<std::filesystem::path> fileOf(std::string_view name) const;

    std::filesystem::path m_folder;
    std::map<std::string, Dictionary, std::less<>> m_dictionaries;
    /// Made by the first save.
    std::unique_ptr<FileWriter> m_writer;
};

}  // namespace xq::platform
