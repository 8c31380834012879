/*
 * Finds a picture through the JSON description that belongs to its atlas. A description is parsed
 * on first use and then kept in Atlases, so later lookups of the same atlas read no file.
 */
#include "ui/atlas.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

#include "base/app_run.h"
#include "base/json.h"
#include "base/paths.h"

namespace xq {
namespace {

struct Atlases {
    std::map<std::string, json::json_node> descriptions;
};

// Without a slash rfind gives npos, which wraps to 0 here, so the whole path comes back.
std::string_view lastComponent(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

const json::json_node& description(const std::string& name) {
    const auto [known, isNew] = AppRun::local<Atlases>().descriptions.try_emplace(name);
    if (isNew) {
        std::ostringstream text;
        text << std::ifstream(assetFolder() / (name + ".json")).rdbuf();
        known->second = json::decode_node(text.str());
    }
    return known->second;
}

}  // namespace

Picture findInAtlas(std::string_view packFile, std::string_view file) {
    // "sheets/hall.png" becomes "sheets/hall", whose pictures are then looked up under "hall_map".
    const std::string name(packFile.substr(0, packFile.find('.')));
    const json::json_node& entry =
        description(name)[fmt::format("{}_map", lastComponent(name))][lastComponent(file)];

    // An object is a region of a sheet, where missing numbers count as 0; a plain string is a
    // whole picture.
    if (const auto sheet = entry["file"].toString()) {
        const auto number = [&](std::string_view key) { return entry[key].toNumber().value_or(0); };
        return {*sheet, {number("x"), number("y"), number("width"), number("height")}};
    }
    if (const auto path = entry.toString()) return *path;
    throw std::out_of_range(fmt::format(R"(the atlas "{}" has no picture "{}")", packFile, file));
}

}  // namespace xq
