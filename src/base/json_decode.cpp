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

}  // namespace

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
