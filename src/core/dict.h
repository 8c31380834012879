#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/store.h"

namespace xq {

/// A handle on one named dictionary of the engine's store. Handles of one name share their data, and
/// nothing reaches the disk before `save`. A key that holds another kind of value reads as missing.
class dict {
public:
    explicit dict(std::string_view name) : m_name(name) {}

    bool save();
    platform::Loaded load();
    /// Drops all keys from memory.
    bool delete_();

    void setInt(std::string_view key, int value);
    void setBoolean(std::string_view key, bool flag = false);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);

    int getInt(std::string_view key, int fallback = 0) const;
    bool getBoolean(std::string_view key, bool fallback = false) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::optional<std::string> getString(std::string_view key) const;

private:
    std::string m_name;
};

}  // namespace xq
