#include "text/FontNamesRecord.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <string_view>

#include "text/SystemFontConfig.h"

namespace emu {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kRecordVersion = 1;
// A record holding more names than this is not one of ours.
constexpr std::size_t kMaxNames = 1 << 20;
// A configuration file larger than this is not looked into for the places it names.
constexpr std::uintmax_t kMaxConfigBytes = 16u << 20;

// What fontconfig reads to find its files, and to name its fonts' languages.
constexpr const char* kEnvironment[] = {"FONTCONFIG_FILE",
                                        "FONTCONFIG_PATH",
                                        "FONTCONFIG_SYSROOT",
                                        "HOME",
                                        "XDG_CONFIG_HOME",
                                        "XDG_DATA_HOME",
                                        "XDG_CACHE_HOME",
                                        "FC_LANG",
                                        "LANG",
                                        "LC_ALL",
                                        "LC_CTYPE"};
// fontconfig's own configuration folder, one more place a file named without a folder may be
// looked for (the folder of every file it read is another).
const std::string kConfigFolder = FontConfigFolder().string();

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Home() { return Environment("HOME"); }

// Each way fontconfig may read the place `text` names from an element of `file` (`prefix` its
// attribute; `dataFolder` for a <dir>, else a configuration folder).
void Candidates(std::string_view text, std::string_view prefix, bool dataFolder, const fs::path& file,
                std::set<std::string>* out) {
    if (text.empty()) return;
    std::vector<fs::path> places;
    const std::string home = Home();
    if (text.front() == '~') {
        if (!home.empty()) places.push_back(fs::path(home) / fs::path(std::string(text.substr(1))).relative_path());
    } else if (fs::path(std::string(text)).is_absolute()) {
        places.emplace_back(std::string(text));
    } else {
        const fs::path relative{std::string(text)};
        if (prefix == "xdg") {
            const std::string xdg = Environment(dataFolder ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME");
            if (!xdg.empty()) places.push_back(fs::path(xdg) / relative);
            if (!home.empty()) places.push_back(fs::path(home) / (dataFolder ? ".local/share" : ".config") / relative);
        }
        places.push_back(file.parent_path() / relative);
        std::string search = Environment("FONTCONFIG_PATH");
        for (std::size_t start = 0; start <= search.size();) {
            const std::size_t end = std::min(search.find(':', start), search.size());
            if (end > start) places.push_back(fs::path(search.substr(start, end - start)) / relative);
            start = end + 1;
        }
        places.push_back(fs::path(kConfigFolder) / relative);
        std::error_code ignored;
        places.push_back(fs::current_path(ignored) / relative);
    }
    const std::string sysroot = Environment("FONTCONFIG_SYSROOT");
    for (const fs::path& place : places) {
        out->insert(place.lexically_normal().string());
        if (!sysroot.empty()) out->insert((fs::path(sysroot) / place.relative_path()).lexically_normal().string());
    }
}

// The places the <include> and <dir> elements of a configuration file name; none for what is not
// a regular file of at most kMaxConfigBytes (fontconfig lists the folders it read too).
void NamedIn(const fs::path& file, std::set<std::string>* out) {
    std::error_code failed;
    if (!fs::is_regular_file(file, failed) || fs::file_size(file, failed) > kMaxConfigBytes || failed) return;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    pugi::xml_document document;
    if (in.bad() || !document.load_buffer(text.data(), text.size())) return;
    for (const pugi::xpath_node& found : document.select_nodes("//include | //dir")) {
        const pugi::xml_node node = found.node();
        Candidates(node.child_value(), node.attribute("prefix").value(), std::string_view(node.name()) == "dir", file,
                   out);
    }
}

// Every source of `config`'s font list, sorted.
std::set<std::string> Sources(FcConfig* config) {
    std::set<std::string> sources;
    const std::string main = Environment("FONTCONFIG_FILE");
    Candidates(main.empty() ? "fonts.conf" : main, "", false, fs::path(kConfigFolder) / "fonts.conf", &sources);
    if (FcStrList* files = FcConfigGetConfigFiles(config)) {
        while (const FcChar8* name = FcStrListNext(files)) {
            const fs::path file(reinterpret_cast<const char*>(name));
            sources.insert(file.string());
            sources.insert(file.parent_path().string());
            NamedIn(file, &sources);
        }
        FcStrListDone(files);
    }
    if (FcStrList* folders = FcConfigGetFontDirs(config)) {
        while (const FcChar8* name = FcStrListNext(folders)) sources.insert(reinterpret_cast<const char*>(name));
        FcStrListDone(folders);
    }
    return sources;
}

// A source as it is now: [kind, size, inode, device, change time in ns]; kind 0 for none.
json State(const std::string& path) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0) return json::array({0, 0, 0, 0, 0});
    const std::int64_t changed = std::int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
    return json::array({S_ISDIR(s.st_mode) ? 2 : 1, std::uint64_t(s.st_size), std::uint64_t(s.st_ino),
                        std::uint64_t(s.st_dev), changed});
}

json EnvironmentNow() {
    json environment = json::object();
    for (const char* name : kEnvironment) environment[name] = Environment(name);
    return environment;
}

}  // namespace

fs::path DefaultFontNamesFile() {
    const std::string cache = Environment("XDG_CACHE_HOME");
    const fs::path base = !cache.empty() && fs::path(cache).is_absolute() ? fs::path(cache)
                          : !Home().empty()                               ? fs::path(Home()) / ".cache"
                                                                          : fs::path(".cache");
    return base / "zidede-host" / "font-names.json";
}

std::string FontNamesRecordText(FcConfig* config, const std::vector<std::string>& names) {
    json sources = json::array();
    for (const std::string& path : Sources(config)) sources.push_back(json::array({path, State(path)}));
    const json record{{"version", kRecordVersion},
                      {"environment", EnvironmentNow()},
                      {"sources", std::move(sources)},
                      {"names", names}};
    return record.dump() + "\n";
}

std::optional<std::vector<std::string>> ValidFontNames(const std::string& text) {
    const json record = json::parse(text, nullptr, false);
    if (!record.is_object() || record.value("version", 0) != kRecordVersion) return std::nullopt;
    if (record.value("environment", json()) != EnvironmentNow()) return std::nullopt;
    const json& sources = record.value("sources", json());
    const json& names = record.value("names", json());
    if (!sources.is_array() || !names.is_array() || names.size() > kMaxNames) return std::nullopt;
    for (const json& source : sources) {
        if (!source.is_array() || source.size() != 2 || !source[0].is_string()) return std::nullopt;
        if (State(source[0].get<std::string>()) != source[1]) return std::nullopt;
    }
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const json& name : names) {
        if (!name.is_string()) return std::nullopt;
        out.push_back(name.get<std::string>());
    }
    return out;
}

}  // namespace emu
