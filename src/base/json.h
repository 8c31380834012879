#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace xq::json {

/// A member's name or an element's position, counted from 1.
using Key = std::variant<bool, double, std::string>;

/// Whether `a` sorts before `b`: booleans (true first), then numbers, then texts by their bytes.
/// Request signatures are made in this order.
bool cmp_multitype(const Key& a, const Key& b);

/// The value of an object or array: present, but no scalar.
struct Placeholder {
    bool operator==(const Placeholder&) const = default;
};

using Value = std::variant<Placeholder, bool, double, std::string>;

/// A JSON tree. Asking any node for any child succeeds, so `reply["ret"]["flag"].toInt()` needs one
/// test, at its end. Null is the same as missing.
class json_node {
public:
    using Entry = std::pair<Key, json_node>;

    /// The missing node.
    json_node() = default;
    json_node(std::string text) : m_value(std::move(text)) {}
    json_node(std::string_view text) : m_value(std::string(text)) {}
    json_node(const char* text) : m_value(std::string(text)) {}
    template <std::same_as<bool> Bool>
    json_node(Bool flag) : m_value(flag) {}
    template <class Number>
    requires(std::is_convertible_v<Number, double> && !std::same_as<Number, bool>) json_node(Number number)
        : m_value(static_cast<double>(number)) {}

    static json_node object(std::initializer_list<std::pair<std::string_view, json_node>> members = {});
    static json_node array(std::vector<json_node> elements = {});

    const json_node& operator[](std::string_view name) const;
    const json_node& operator[](int position) const;

    const std::optional<Value>& get_value() const { return m_value; }
    bool isObject() const { return isInner() && !m_isArray; }
    bool isArray() const { return m_isArray; }

    /// Servers spell numbers as texts and the reverse, so these take either.
    std::optional<double> toNumber() const;
    std::optional<int> toInt() const;
    std::optional<std::string> toString() const;

    /// The number of an array's elements; 0 for any other node.
    std::size_t size() const { return m_isArray ? m_children.size() : 0; }

    /// Makes this an object, if it is none, and sets a member. The missing node removes it.
    void set(std::string_view name, json_node value);

    bool operator==(const json_node&) const = default;

    friend const std::vector<Entry>& orderedPairs(const json_node& node);

private:
    bool isInner() const { return m_value && std::holds_alternative<Placeholder>(*m_value); }
    const json_node& child(const Key& key) const;

    std::optional<Value> m_value;
    std::vector<Entry> m_children;  // in the order of cmp_multitype
    bool m_isArray = false;
};

extern const json_node nil_node;

/// A node's children in the order of `cmp_multitype`.
const std::vector<json_node::Entry>& orderedPairs(const json_node& node);

/// The object or array that the text holds. Never throws; `ErrorString` explains a failure.
std::optional<json_node> decode(std::optional<std::string_view> text);

/// As `decode`, for no more than the first `maxBytes` of the text: what was open where they end is closed
/// there, and what was cut short is left out. A text of just `maxBytes` may have been cut there already.
std::optional<json_node> decodePrefix(std::string_view text, std::size_t maxBytes);

/// The same for a text that is itself a member of a tree.
std::optional<json_node> decodeMember(const json_node& member);

/// As `decode`, with the missing node for a failure.
json_node decode_node(std::optional<std::string_view> text);

/// Why this thread's last failed decode failed. A successful one leaves it.
const std::optional<std::string>& ErrorString();

/// Numbers are rounded to 14 significant digits; stray bytes in texts become U+FFFD.
std::string encode(const json_node& node);

/// A number as `encode` writes it.
std::string formatNumber(double number);

}  // namespace xq::json
