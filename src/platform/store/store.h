#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/store_format.h"

namespace xq::platform {

/// What a dictionary's file held when it was loaded.
enum class Loaded {
    Whole,
    Nothing,
    /// The file was damaged, and has been set aside.
    Damaged,
};

/// Named dictionaries in memory, each of which can be saved as a file. For the app thread only.
class Store {
public:
    explicit Store(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    void set(std::string_view name, std::string_view key, StoreValue value);

    /// Absent also when the key holds a value of another kind.
    template <class T>
    std::optional<T> get(std::string_view name, std::string_view key) const {
        const T* value = std::get_if<T>(find(name, key));
        return value ? std::optional(*value) : std::nullopt;
    }

    /// Drops the dictionary from memory; its file stays until the next `save`. False if there was none.
    bool erase(std::string_view name);

    bool save(std::string_view name);

    /// Replaces the dictionary in memory by the saved one. With no file, or a damaged one, which is set
    /// aside, memory stays as it is.
    Loaded load(std::string_view name);

private:
    const StoreValue* find(std::string_view name, std::string_view key) const;
    std::optional<std::filesystem::path> fileOf(std::string_view name) const;

    std::filesystem::path m_folder;
    std::map<std::string, Dictionary, std::less<>> m_dictionaries;
};

}  // namespace xq::platform
