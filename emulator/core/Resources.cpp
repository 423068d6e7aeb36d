/*
 * Turns a manifest into number-keyed tables. The loader parses the whole JSON text, resolves the
 * folder's real location once, then fills one table after another, passing keys through a strict
 * number parser and file names through a containment check. The helpers signal bad input by
 * throwing, and the loader's single catch turns a throw into one warning and an empty result, so a
 * caller never sees half-filled tables.
 */
#include "core/Resources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace emu {

namespace {

using nlohmann::json;

// The whole key must be a decimal number that fits 32 bits: "-5" gives -5, while "", "12a", " 12"
// and "+12" throw. Different keys can give one number, as "7" and "007" do, and the entry read
// later then replaces the earlier.
std::int32_t Number(const std::string& key) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc() || end != key.data() + key.size())
        throw std::runtime_error("resource number \"" + key + "\"");
    return id;
}

const json& Section(const json& manifest, const char* name) {
    // Static because the result is a reference the caller iterates after the return; a local
    // object would be gone by then. An absent section thus runs its loop zero times.
    static const json empty = json::object();
    auto found = manifest.find(name);
    if (found == manifest.end()) return empty;
    if (!found->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
    return *found;
}

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // symbolic links followed in one name, as the system does

// `path` made absolute with every symbolic link in it followed, dangling ones too (a missing
// part is taken as it is written). Throws on a loop of links.
fs::path RealPath(const fs::path& path) {
    fs::path real = "/";
    std::vector<fs::path> rest;  // the parts still to walk, the next one last
    // Inserting at the front reverses the parts: "/a/b" becomes [b, a], so that pop_back takes
    // them from left to right.
    for (const fs::path& part : fs::absolute(path).relative_path()) rest.insert(rest.begin(), part);
    int links = 0;
    while (!rest.empty()) {
        const fs::path part = std::move(rest.back());
        rest.pop_back();
        if (part == "." || part.empty()) continue;
        if (part == "..") {
            // `real` holds no links by now, so its parent is the true one. The parent of "/" is
            // "/" itself, so surplus ".." parts stay at the root.
            real = real.parent_path();
            continue;
        }
        const fs::path next = real / part;
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(next, error))) {
            real = next;
            continue;
        }
        if (++links > kMaxLinks) throw std::runtime_error("too many symbolic links in \"" + path.string() + "\"");
        // `real` still names the link's own folder here, which is where a relative target starts.
        // With /d/link pointing to ../e and "g" left to walk, `rest` becomes [g, e, ..] and the
        // walk goes /d, /, /e, /e/g.
        const fs::path target = fs::read_symlink(next);
        if (target.is_absolute()) real = "/";
        const fs::path parts = target.relative_path();
        const std::vector<fs::path> walked(parts.begin(), parts.end());
        // The target's parts go on reversed, on top of the parts that followed the link, so they
        // are walked first and links among them are followed too.
        rest.insert(rest.end(), walked.rbegin(), walked.rend());
    }
    return real;
}

// True when `path` lies inside `folder`, both real paths.
bool Inside(const fs::path& path, const fs::path& folder) {
    // Compares part by part, not by characters: /a/bc is not inside /a/b. At least one part must
    // follow the folder's, so the folder is not inside itself.
    const auto [end, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && inPath != path.end();
}

// A resource file's name, relative to the folder, which neither the name nor a symbolic link on
// its way may leave.
fs::path File(const fs::path& folder, const fs::path& realFolder, const json& value) {
    const std::string relative = value.get<std::string>();
    // Normalizing first brings hidden climbs to the front: "a/../../x" becomes "../x" and is
    // refused, while "a/../b" becomes plain "b". The same normalized path is then checked for
    // links and returned.
    const fs::path path = fs::path(relative).lexically_normal();
    if (path.is_absolute() || path.empty() || *path.begin() == "..")
        throw std::runtime_error("file \"" + relative + "\" leaves the folder");
    if (!Inside(RealPath(folder / path), realFolder))
        throw std::runtime_error("file \"" + relative + "\" leads out of the folder through a symbolic link");
    return folder / path;
}

// Keeps the manifest's order. An entry that is not a string throws, which fails the whole load.
std::vector<std::string> Texts(const json& value) {
    std::vector<std::string> texts;
    for (const json& text : value) texts.push_back(text.get<std::string>());
    return texts;
}

}  // namespace

Resources Resources::Load(const std::filesystem::path& folder, Diagnostics& diagnostics) {
    Resources resources;
    const std::filesystem::path manifestFile = folder / "resources.json";
    std::ifstream in(manifestFile, std::ios::binary);
    // A manifest that cannot be opened is no fault, so nothing is reported.
    if (!in) return resources;
    try {
        std::stringstream content;
        content << in.rdbuf();
        const json manifest = json::parse(content.str());
        if (!manifest.is_object()) throw std::runtime_error("not an object");
        const fs::path realFolder = RealPath(folder);
        const auto file = [&](const json& value) { return File(folder, realFolder, value); };
        for (const auto& [key, value] : Section(manifest, "icons").items()) resources.icons_[Number(key)] = file(value);
        for (const auto& [key, value] : Section(manifest, "pictures").items())
            resources.pictures_[Number(key)] = file(value);
        for (const auto& [key, value] : Section(manifest, "sounds").items())
            resources.sounds_[Number(key)] = file(value);
        for (const auto& [key, value] : Section(manifest, "cursors").items()) {
            // The hot spot is a pair, horizontal first. `at` throws when a key or an element is
            // absent, so the zero defaults of CursorResource never stand in for missing data.
            const json& hotSpot = value.at("hotSpot");
            resources.cursors_[Number(key)] = {file(value.at("file")), hotSpot.at(0).get<std::int32_t>(),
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
        // A fresh object, since `resources` may already hold the sections read before the fault.
        return Resources();
    }
    return resources;
}

}  // namespace emu
