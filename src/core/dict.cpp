/*
 * Passes its calls, with the dictionary's name, to the store that the running engine provides, so
 * a dict holds no values itself.
 */
#include "core/dict.h"

#include "core/engine_access.h"
#include "platform/services.h"

namespace xq {
namespace {

platform::Store& store() {
    return engine().services().store();
}

}  // namespace

bool dict::save() {
    return store().save(m_name);
}

platform::Loaded dict::load() {
    return store().load(m_name);
}

bool dict::delete_() {
    return store().erase(m_name);
}

void dict::setInt(std::string_view key, int value) {
    store().set(m_name, key, value);
}

void dict::setBoolean(std::string_view key, bool flag) {
    setInt(key, flag ? kTrue : kFalse);
}

void dict::setDouble(std::string_view key, double value) {
    store().set(m_name, key, value);
}

void dict::setString(std::string_view key, std::string_view value) {
    store().set(m_name, key, std::string(value));
}

int dict::getInt(std::string_view key, int fallback) const {
    return store().get<int>(m_name, key).value_or(fallback);
}

bool dict::getBoolean(std::string_view key, bool fallback) const {
    // A flag is kept as an int and counts as true only when it equals kTrue, so any other stored
    // int reads as false even with a fallback of true.
    return getInt(key, fallback ? kTrue : kFalse) == kTrue;
}

double dict::getDouble(std::string_view key, double fallback) const {
    return store().get<double>(m_name, key).value_or(fallback);
}

std::optional<std::string> dict::getString(std::string_view key) const {
    return store().get<std::string>(m_name, key);
}

}  // namespace xq
