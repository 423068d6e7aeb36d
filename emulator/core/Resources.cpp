/*
 * Parses a plug-in's resource manifest into tables keyed by number, all or nothing. Load walks the
 * sections in turn; the helpers throw on a bad key, path or type, and the single catch turns such
 * a fault into one warning and an empty result. File paths are only checked and joined to the
 * folder; the files they name are not opened here.
 */
#include "core/Resources.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace emu {

namespace {

using nlohmann::json;

// The whole key must be a decimal number that fits 32 bits: "-3" passes, while "", "12a", "+5" and
// "3000000000" throw.
std::int32_t Number(const std::string& key) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc() || end != key.data() + key.size())
        throw std::runtime_error("resource number \"" + key + "\"");
    return id;
}

const json& Section(const json& manifest, const char* name) {
    // Static because a reference is returned: a missing section must give something that outlives
    // the call, as the caller iterates over it.
    static const json empty = json::object();
    auto found = manifest.find(name);
    if (found == manifest.end()) return empty;
    if (!found->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
    return *found;
}

std::filesystem::path File(const std::filesystem::path& folder, const json& value) {
    const std::string relative = value.get<std::string>();
    // Normalising first exposes a path that climbs out further on: "a/../../b" becomes "../b" and
    // is refused, while "a/../b" becomes "b" and passes.
    const std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    if (path.is_absolute() || path.empty() || *path.begin() == "..")
        throw std::runtime_error("file \"" + relative + "\" leaves the folder");
    return folder / path;
}

std::vector<std::string> Texts(const json& value) {
    std::vector<std::string> texts;
    // An entry that is not a string throws, which discards the whole manifest.
    for (const json& text : value) texts.push_back(text.get<std::string>());
    return texts;
}

}  // namespace

Resources Resources::Load(const std::filesystem::path& folder, Diagnostics& diagnostics) {
    Resources resources;
    const std::filesystem::path manifestFile = folder / "resources.json";
    std::ifstream in(manifestFile, std::ios::binary);
    if (!in) return resources;
    try {
        std::stringstream content;
        content << in.rdbuf();
        const json manifest = json::parse(content.str());
        if (!manifest.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, value] : Section(manifest, "icons").items())
            resources.icons_[Number(key)] = File(folder, value);
        for (const auto& [key, value] : Section(manifest, "pictures").items())
            resources.pictures_[Number(key)] = File(folder, value);
        for (const auto& [key, value] : Section(manifest, "sounds").items())
            resources.sounds_[Number(key)] = File(folder, value);
        for (const auto& [key, value] : Section(manifest, "cursors").items()) {
            // A missing key or position throws; the pair is horizontal first, then vertical.
            const json& hotSpot = value.at("hotSpot");
            resources.cursors_[Number(key)] = {File(folder, value.at("file")), hotSpot.at(0).get<std::int32_t>(),
                                               hotSpot.at(1).get<std::int32_t>()};
        }
        for (const auto& [key, value] : Section(manifest, "dialogs").items())
            resources.dialogs_[Number(key)] = {value.at("width").get<std::int32_t>(),
                                               value.at("height").get<std::int32_t>()};
        for (const auto& [key, value] : Section(manifest, "strings").items())
            resources.strings_[Number(key)] = Texts(value);
        for (const auto& [key, value] : Section(manifest, "menus").items())
            resources.menus_[Number(key)] = Texts(value);
    } catch (const std::exception& e) {
        // The reading stops at the first fault; the one report names it.
        diagnostics.Report(DiagnosticLevel::Warning,
                           manifestFile.string() + ": damaged resources (" + e.what() + "), none used");
        // A fresh object, so the tables filled before the fault are dropped too.
        return Resources();
    }
    return resources;
}

}  // namespace emu
