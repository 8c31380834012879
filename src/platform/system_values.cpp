/*
 * Keeps a function for each key and calls it at each lookup, so a fixed value and a live figure
 * are read the same way. `set` wraps its value in such a function, and the getters go through
 * `find`.
 */
#include "platform/system_values.h"

#include <utility>

namespace xq::platform {

std::optional<std::string> SystemValues::getString(std::string_view key) const {
    const auto value = find(key);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

int SystemValues::getInt(std::string_view key, int fallback) const {
    // Any int passes through double unchanged, while a stored double loses its fraction: 59.9
    // reads as 59.
    return static_cast<int>(getDouble(key, fallback));
}

double SystemValues::getDouble(std::string_view key, double fallback) const {
    const auto value = find(key);
    if (!value || std::holds_alternative<std::string>(*value)) return fallback;
    return std::holds_alternative<int>(*value) ? std::get<int>(*value) : std::get<double>(*value);
}

void SystemValues::set(std::string_view key, Value value) {
    provide(key, [kept = std::move(value)] { return kept; });
}

void SystemValues::provide(std::string_view key, std::function<Value()> source) {
    m_sources.insert_or_assign(std::string(key), std::move(source));
}

std::optional<SystemValues::Value> SystemValues::find(std::string_view key) const {
    const auto entry = m_sources.find(key);
    return entry == m_sources.end() ? std::nullopt : std::optional(entry->second());
}

}  // namespace xq::platform
