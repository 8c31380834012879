#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/json.h"

namespace xq::json {
namespace {

/// Trees are built, written and destroyed recursively, so a peer must not choose their depth.
constexpr int MAX_DEPTH = 64;

thread_local std::optional<std::string> lastError;

std::nullopt_t fail(std::string reason) {
    lastError = std::move(reason);
    return std::nullopt;
}

json_node convert(const nlohmann::json& value, int depth) {
    if (depth > MAX_DEPTH) throw std::length_error("The text is nested too deeply");
    if (value.is_object()) {
        json_node node = json_node::object();
        for (const auto& member : value.items()) node.set(member.key(), convert(member.value(), depth + 1));
        return node;
    }
    if (value.is_array()) {
        std::vector<json_node> elements;
        elements.reserve(value.size());
        for (const nlohmann::json& element : value) elements.push_back(convert(element, depth + 1));
        return json_node::array(std::move(elements));
    }
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>();
    return nil_node;
}

/// Builds a tree from a reader's events, and keeps what it has built when the reader stops.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<json_node> take() {
        if (m_open.empty()) return std::nullopt;
        while (m_open.size() > 1) closeInner();
        Inner& root = m_open.back();
        if (root.isArray) root.node = json_node::array(std::move(root.elements));
        return std::move(root.node);
    }

    bool null() override { return add(nil_node); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        m_open.back().key = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Inner {
        json_node node;
        std::vector<json_node> elements;  // of an array, until it closes
        std::string key;                  // of an object's next member
        bool isArray = false;
    };

    bool add(json_node value) {
        if (m_open.empty()) return false;  // a scalar alone is no tree
        Inner& inner = m_open.back();
        if (inner.isArray) {
            inner.elements.push_back(std::move(value));
        } else {
            inner.node.set(inner.key, std::move(value));
        }
        return true;
    }

    bool open(bool isArray) {
        if (m_open.size() >= MAX_DEPTH) return false;
        m_open.push_back({.node = json_node::object(), .isArray = isArray});
        return true;
    }

    bool close() {
        if (m_open.size() == 1) return false;  // the tree is whole, and whatever follows is no part of it
        closeInner();
        return true;
    }

    void closeInner() {
        Inner inner = std::move(m_open.back());
        m_open.pop_back();
        add(inner.isArray ? json_node::array(std::move(inner.elements)) : std::move(inner.node));
    }

    std::vector<Inner> m_open;
};

}  // namespace

std::optional<json_node> decodePrefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() < maxBytes) return decode(text);
    if (text.size() == maxBytes) {
        if (auto whole = decode(text)) return whole;
    }
    TreeBuilder builder;
    // A number or word that runs into the cut would be read as a shorter one. Inside a text the cut is
    // harmless: the text is left unfinished, and out.
    std::string_view prefix = text.substr(0, maxBytes);
    prefix = prefix.substr(0, prefix.find_last_of(",:[]{}") + 1);
    nlohmann::json::sax_parse(prefix.begin(), prefix.end(), &builder);
    auto tree = builder.take();
    if (!tree) return fail("The text holds no tree where it is cut");
    return tree;
}

std::optional<json_node> decode(std::optional<std::string_view> text) {
    if (!text) return fail("No text was given");
    try {
        const nlohmann::json parsed = nlohmann::json::parse(*text);
        if (!parsed.is_structured()) return fail("No error message generated");
        return convert(parsed, 1);
    } catch (const nlohmann::json::exception& error) {
        // The reader quotes the text where it stopped, which may be a key; messages end up in the log.
        const std::string_view message = error.what();
        return fail(std::string(message.substr(0, message.find("; last read"))));
    } catch (const std::length_error& error) {
        return fail(error.what());
    }
}

std::optional<json_node> decodeMember(const json_node& member) {
    if (!member.get_value()) return decode(std::nullopt);
    const auto* text = std::get_if<std::string>(&*member.get_value());
    return text ? decode(*text) : fail("The parameter is not a string");
}

json_node decode_node(std::optional<std::string_view> text) {
    return decode(text).value_or(nil_node);
}

const std::optional<std::string>& ErrorString() {
    return lastError;
}

}  // namespace xq::json
