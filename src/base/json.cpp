/*
 * Builds JSON trees, looks things up in them and writes them out as text. Objects and arrays share
 * one form: a vector of keyed children sorted by `cmp_multitype`, which lookups search by halving
 * and `encode` walks in order. A failed lookup gives the shared `nil_node`, which has no children
 * itself, so chained lookups stay valid.
 */
#include "base/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "base/text.h"
#include "base/utf8.h"

namespace xq::json {
namespace {

void appendText(std::string& out, std::string_view text) {
    // The two strings run in parallel: a newline, at index 4 of the first, is written as a
    // backslash and the `n` at index 4 of the second.
    constexpr std::string_view ESCAPED = "\"\\\b\f\n\r\t";
    constexpr std::string_view ESCAPES = "\"\\bfnrt";
    out += '"';
    for (const char byte : utf8::sanitize(text)) {
        if (const std::size_t index = ESCAPED.find(byte); index != std::string_view::npos) {
            // The cast below matters where `char` is signed: bytes of multi-byte characters would
            // be negative there and pass for control characters.
            out += {'\\', ESCAPES[index]};
        } else if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f) {
            out += fmt::format("\\u{:04x}", static_cast<int>(byte));
        } else {
            out += byte;
        }
    }
    out += '"';
}

void appendNode(std::string& out, const json_node& node);

void appendChildren(std::string& out, const json_node& node) {
    out += node.isArray() ? '[' : '{';
    std::string_view separator;
    for (const auto& [key, child] : orderedPairs(node)) {
        // Yields nothing before the first child and a comma before each later one.
        out += std::exchange(separator, ",");
        if (const auto* name = std::get_if<std::string>(&key)) {
            appendText(out, *name);
            out += ':';
        }
        appendNode(out, child);
    }
    out += node.isArray() ? ']' : '}';
}

void appendNode(std::string& out, const json_node& node) {
    const std::optional<Value>& value = node.get_value();
    if (!value) {
        out += "null";
    } else if (const auto* text = std::get_if<std::string>(&*value)) {
        appendText(out, *text);
    } else if (const auto* number = std::get_if<double>(&*value)) {
        // JSON has no spelling for infinity or NaN.
        out += std::isfinite(*number) ? formatNumber(*number) : "null";
    } else if (const auto* flag = std::get_if<bool>(&*value)) {
        out += *flag ? "true" : "false";
    } else {
        appendChildren(out, node);
    }
}

template <class Entries>
auto lowerBound(Entries& entries, const Key& key) {
    // Gives the first entry not below `key`, which may be another key or the end, so callers must
    // compare before using it.
    return std::ranges::lower_bound(entries, key, cmp_multitype, &json_node::Entry::first);
}

}  // namespace

const json_node nil_node;

bool cmp_multitype(const Key& a, const Key& b) {
    const bool booleans = std::holds_alternative<bool>(a) && std::holds_alternative<bool>(b);
    // The variant compares by alternative first, which already ranks booleans, numbers and texts;
    // only two booleans need turning round, as false is below true.
    return booleans ? b < a : a < b;
}

json_node json_node::object(std::initializer_list<std::pair<std::string_view, json_node>> members) {
    json_node node;
    node.m_value = Placeholder{};
    // Going through `set` sorts the members, lets a later duplicate replace an earlier one and
    // drops missing values.
    for (const auto& [name, value] : members) node.set(name, value);
    return node;
}

json_node json_node::array(std::vector<json_node> elements) {
    json_node node = object();
    node.m_isArray = true;
    for (json_node& element : elements) {
        // Positions rise from 1, so appending keeps the order. A missing element keeps its place
        // and is encoded as null.
        node.m_children.emplace_back(static_cast<double>(node.m_children.size() + 1), std::move(element));
    }
    return node;
}

const json_node& json_node::operator[](std::string_view name) const {
    return child(std::string(name));
}

const json_node& json_node::operator[](int position) const {
    return child(static_cast<double>(position));
}

const json_node& json_node::child(const Key& key) const {
    const auto entry = lowerBound(m_children, key);
    return entry != m_children.end() && entry->first == key ? entry->second : nil_node;
}

std::optional<double> json_node::toNumber() const {
    if (!m_value) return std::nullopt;
    if (const auto* number = std::get_if<double>(&*m_value)) return *number;
    const auto* text = std::get_if<std::string>(&*m_value);
    const std::optional<double> spelled = text ? parseNumber<double>(*text) : std::nullopt;
    // A text that parses to infinity or NaN is refused, while a stored number is returned
    // unchecked.
    return spelled && std::isfinite(*spelled) ? spelled : std::nullopt;
}

std::optional<int> json_node::toInt() const {
    using Limits = std::numeric_limits<int>;
    const std::optional<double> number = toNumber();
    const bool fits = number && *number >= Limits::min() && *number <= Limits::max();
    // The range test comes before the cast, which is undefined for a double that `int` cannot
    // hold. 3.0 gives 3; 3.5 and 2147483648 give nothing.
    if (!fits || *number != std::trunc(*number)) return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<std::string> json_node::toString() const {
    if (!m_value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*m_value)) return *text;
    if (const auto* number = std::get_if<double>(&*m_value)) return formatNumber(*number);
    return std::nullopt;
}

void json_node::set(std::string_view name, json_node value) {
    // An array or scalar loses its former content here.
    if (!isObject()) *this = object();
    Key key = std::string(name);
    auto place = lowerBound(m_children, key);
    // `erase` returns the position after the removed entry, which is still the sorted place for
    // the new one.
    if (place != m_children.end() && place->first == key) place = m_children.erase(place);
    if (value.m_value) m_children.emplace(place, std::move(key), std::move(value));
}

const std::vector<json_node::Entry>& orderedPairs(const json_node& node) {
    return node.m_children;
}

std::string encode(const json_node& node) {
    std::string text;
    appendNode(text, node);
    return text;
}

std::string formatNumber(double number) {
    // 5.0 becomes "5", and 100000000000000 becomes "1e+14".
    return fmt::format("{:.14g}", number);
}

}  // namespace xq::json
