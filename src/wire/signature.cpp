/*
 * Signs requests and checks their signatures. `Joins` flattens the JSON tree into one text,
 * `signatureOf` takes the MD5 of it, and both signing and checking go through that same path.
 */
#include "wire/signature.h"

#include <algorithm>
#include <iterator>

#include "base/md5.h"

namespace xq::wire {
namespace {

constexpr char PREFIX = 'q';
constexpr char MARKER = 'k';

bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string keyText(const json::Key& key) {
    if (const auto* name = std::get_if<std::string>(&key)) return *name;
    if (const auto* position = std::get_if<double>(&key)) return json::formatNumber(*position);
    return std::get<bool>(key) ? "true" : "false";
}

std::string signatureOf(json::json_node request) {
    // Works on its own copy. "sig" is cleared so that a signed request yields the same text as
    // before signing.
    request.set("sig", json::nil_node);
    return md5(Joins(request, request["mtkey"].toString().value_or("")));
}

}  // namespace

std::string Joins(const json::json_node& value, std::string_view key) {
    std::string text(1, PREFIX);
    if (const auto scalar = value.toString()) {
        text += MARKER;
        text += key;
        // The value "x-1" under the key "K" gives "qkKx1"; as the member "a" it adds "a=qkKx1".
        std::ranges::copy_if(*scalar, std::back_inserter(text), isLetterOrDigit);
    }
    // The order must be fixed, or equal requests could get different digests.
    for (const auto& [name, member] : orderedPairs(value)) text += keyText(name) + '=' + Joins(member, key);
    return text;
}

json::json_node withSignature(json::json_node request) {
    request.set("sig", signatureOf(request));
    return request;
}

bool hasValidSignature(const json::json_node& request) {
    // A request without "sig" compares as an empty optional and is refused.
    return request["sig"].toString() == signatureOf(request);
}

}  // namespace xq::wire
