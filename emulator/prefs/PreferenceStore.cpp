#include "prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>

#include "host/Utf8.h"

namespace emu {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kFormat = "zidede-host preferences";
constexpr int kVersion = 1;
constexpr std::size_t kMaxFileSize = 16u << 20;  // far above any real store; bounds memory on junk

// A text made safe for a one-line message: control bytes (and, in invalid UTF-8, every byte
// above 0x7F) become '?'; texts longer than `max` bytes are shortened.
std::string Printable(std::string_view text, std::size_t max = 80) {
    const bool utf8 = host::IsValidUtf8(text);
    std::string out;
    for (char c : text.substr(0, host::Utf8PrefixLength(text, max))) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F || (!utf8 && u >= 0x80)) ? '?' : c;
    }
    if (text.size() > max) out += "...";
    return out;
}

// Appended rather than concatenated to a literal: GCC 12 warns falsely (-Wrestrict) on the latter.
std::string InQuotes(const std::string& text) {
    std::string quoted(1, '"');
    (quoted += text) += '"';
    return quoted;
}
std::string Quoted(std::string_view text) { return InQuotes(Printable(text)); }
std::string QuotedPath(const std::filesystem::path& path) {
    return InQuotes(Printable(path.native(), std::string_view::npos));
}

using Value = PreferenceStore::Value;

// Decodes one entry, {"<kind>": value}; answers what is wrong, or nothing.
std::optional<std::string> DecodeEntry(const json& entry, Value* out) {
    if (!entry.is_object() || entry.size() != 1)
        return "is not an object with exactly one of \"boolean\", \"integer\", \"real\", \"string\"";
    const std::string& kind = entry.begin().key();
    const json& value = entry.begin().value();
    if (kind == "boolean") {
        if (!value.is_boolean()) return "boolean expected, found " + Printable(value.dump());
        *out = value.get<bool>();
    } else if (kind == "integer") {
        if (!value.is_number_integer()) return "integer expected, found " + Printable(value.dump());
        const bool inRange = value.is_number_unsigned()
                                 ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                                 : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                       value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!inRange) return "integer " + value.dump() + " is out of the 32-bit range";
        *out = static_cast<std::int32_t>(value.get<std::int64_t>());
    } else if (kind == "real") {
        if (value.is_number()) {
            *out = value.get<double>();
        } else if (value == "nan") {
            *out = std::numeric_limits<double>::quiet_NaN();
        } else if (value == "inf") {
            *out = std::numeric_limits<double>::infinity();
        } else if (value == "-inf") {
            *out = -std::numeric_limits<double>::infinity();
        } else {
            return "real expected, found " + Printable(value.dump());
        }
    } else if (kind == "string") {
        if (!value.is_string()) return "string expected, found " + Printable(value.dump());
        *out = value.get<std::string>();
    } else {
        return "unknown kind " + Quoted(kind);
    }
    return std::nullopt;
}

// Parses a whole file into `entries`; answers what is wrong, or nothing.
std::optional<std::string> Decode(const std::string& text, std::map<PreferenceStore::Key, Value>* entries) {
    json root;
    try {
        root = json::parse(text);  // strict: nothing but white space may follow the value
    } catch (const json::exception& error) {
        std::string_view what = error.what();
        if (auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos)
            what.remove_prefix(end + 2);
        return Printable(what, 300);
    }
    if (!root.is_object()) return std::string("is not a JSON object");
    for (const auto& member : root.items())
        if (member.key() != "format" && member.key() != "version" && member.key() != "entries")
            return "unknown member " + Quoted(member.key());
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() || *format != kFormat)
        return std::string("\"format\" is missing or is not \"") + kFormat + "\"";
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || *version != kVersion)
        return "unsupported version " + (version == root.end() ? std::string("(none)") : Printable(version->dump()));
    const auto all = root.find("entries");
    if (all == root.end() || !all->is_object()) return std::string("\"entries\" is missing or is not an object");
    for (const auto& [prefix, keys] : all->items()) {
        if (!keys.is_object()) return "prefix " + Quoted(prefix) + " is not an object";
        for (const auto& [key, entry] : keys.items()) {
            Value value;
            if (auto wrong = DecodeEntry(entry, &value))
                return "entry " + Quoted(prefix) + "/" + Quoted(key) + ": " + *wrong;
            entries->insert_or_assign(PreferenceStore::Key{prefix, key}, std::move(value));
        }
    }
    return std::nullopt;
}

json EncodeValue(const Value& value) {
    json entry = json::object();
    switch (value.index()) {
        case 0:
            entry["boolean"] = std::get<bool>(value);
            break;
        case 1:
            entry["integer"] = std::get<std::int32_t>(value);
            break;
        case 2: {
            const double real = std::get<double>(value);
            if (std::isfinite(real))
                entry["real"] = real;
            else
                entry["real"] = std::isnan(real) ? "nan" : real > 0 ? "inf" : "-inf";
            break;
        }
        default:
            entry["string"] = std::get<std::string>(value);
            break;
    }
    return entry;
}

// The same value, bit for bit for reals (so NaN equals NaN and -0 differs from 0).
bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const double* real = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*real) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

const std::map<std::string, Value, std::less<>>& HostDefaults() {
    static const std::map<std::string, Value, std::less<>> defaults = {
        {"snapomatic/Color/red", 0.98}, {"snapomatic/Color/green", 0.18}, {"snapomatic/Color/blue", 0.60},
        {"Grid/Color/Lite/r", 0.86},    {"Grid/Color/Lite/g", 0.86},      {"Grid/Color/Lite/b", 0.86},
    };
    return defaults;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// Reads a regular file whole; answers what is wrong, or nothing. Sets *missing when there is
// no file at all.
std::optional<std::string> ReadFile(const fs::path& file, std::string* text, bool* missing) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            *missing = true;
            return std::nullopt;
        }
        return "cannot be read: " + ErrnoText(errno);
    }
    std::optional<std::string> wrong;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        wrong = "cannot be read: " + ErrnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        wrong = "is not a regular file";
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                wrong = "cannot be read: " + ErrnoText(errno);
                break;
            }
            if (got == 0) break;
            if (text->size() + static_cast<std::size_t>(got) > kMaxFileSize) {
                wrong = "is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
                break;
            }
            text->append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return wrong;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Diagnostics& diagnostics)
    : file_(std::move(file)), diagnostics_(&diagnostics) {
    Load();
}

void PreferenceStore::Load() {
    std::string text;
    bool missing = false;
    std::optional<std::string> wrong;
    try {
        wrong = ReadFile(file_, &text, &missing);
        if (missing) return;
        if (!wrong) {
            std::map<Key, Value> loaded;
            if (auto damage = Decode(text, &loaded))
                wrong = "is damaged: " + *damage;
            else
                entries_ = std::move(loaded);
        }
    } catch (const std::bad_alloc&) {
        wrong = "is too large to load";
    }
    if (!wrong) return;

    entries_.clear();
    fs::path aside = file_;
    aside += ".damaged";
    std::error_code error;
    fs::rename(file_, aside, error);
    diagnostics_->Report(DiagnosticLevel::Warning,
                         "preferences file " + QuotedPath(file_) + ' ' + *wrong + "; " +
                             (error ? "could not set it aside as " + QuotedPath(aside) + ": " + error.message()
                                    : "set aside as " + QuotedPath(aside)) +
                             "; starting with empty preferences");
}

std::filesystem::path PreferenceStore::DefaultPath() {
    fs::path base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && *config != '\0' && fs::path(config).is_absolute()) {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            const passwd* user = ::getpwuid(::getuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        base = (home != nullptr && *home != '\0') ? fs::path(home) / ".config" : fs::path(".config");
    }
    return base / "zidede-host" / "preferences.json";
}

std::optional<PreferenceStore::Value> PreferenceStore::HostDefault(std::string_view key) {
    const auto& defaults = HostDefaults();
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return std::nullopt;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view prefix, std::string_view key) const {
    if (auto it = entries_.find(Key{std::string(prefix), std::string(key)}); it != entries_.end()) return &it->second;
    if (prefix.empty()) {
        const auto& defaults = HostDefaults();
        if (auto it = defaults.find(key); it != defaults.end()) return &it->second;
    }
    return nullptr;
}

namespace {
bool ValidNames(std::string_view prefix, std::string_view key) {
    return host::IsValidUtf8(prefix) && host::IsValidUtf8(key);
}

template <typename T>
host::ErrCode Read(const PreferenceStore::Value* found, T* value) {
    if (found == nullptr) return host::kNotFoundErr;
    const T* stored = std::get_if<T>(found);
    if (stored == nullptr) return host::kWrongKindErr;
    *value = *stored;
    return host::kNoErr;
}
}  // namespace

host::ErrCode PreferenceStore::GetBoolean(std::string_view prefix, std::string_view key, bool* value) const {
    if (!ValidNames(prefix, key) || value == nullptr) return host::kBadParameterErr;
    try {
        return Read(Find(prefix, key), value);
    } catch (const std::bad_alloc&) {
        return host::kOutOfMemoryErr;
    }
}

host::ErrCode PreferenceStore::GetInteger(std::string_view prefix, std::string_view key, std::int32_t* value) const {
    if (!ValidNames(prefix, key) || value == nullptr) return host::kBadParameterErr;
    try {
        return Read(Find(prefix, key), value);
    } catch (const std::bad_alloc&) {
        return host::kOutOfMemoryErr;
    }
}

host::ErrCode PreferenceStore::GetReal(std::string_view prefix, std::string_view key, double* value) const {
    if (!ValidNames(prefix, key) || value == nullptr) return host::kBadParameterErr;
    try {
        return Read(Find(prefix, key), value);
    } catch (const std::bad_alloc&) {
        return host::kOutOfMemoryErr;
    }
}

host::ErrCode PreferenceStore::GetString(std::string_view prefix, std::string_view key, char* value,
                                         std::size_t size) const {
    if (!ValidNames(prefix, key) || value == nullptr || size == 0) return host::kBadParameterErr;
    try {
        const Value* found = Find(prefix, key);
        if (found == nullptr) return host::kNotFoundErr;
        const std::string* text = std::get_if<std::string>(found);
        if (text == nullptr) return host::kWrongKindErr;
        host::CopyUtf8(value, size, *text);
        return host::kNoErr;
    } catch (const std::bad_alloc&) {
        return host::kOutOfMemoryErr;
    }
}

host::ErrCode PreferenceStore::Put(std::string_view prefix, std::string_view key, Value value) {
    if (!ValidNames(prefix, key)) return host::kBadParameterErr;
    try {
        auto [it, inserted] = entries_.try_emplace(Key{std::string(prefix), std::string(key)}, value);
        if (!inserted) {
            if (Same(it->second, value)) return host::kNoErr;
            it->second = std::move(value);
        }
        dirty_ = true;
        return host::kNoErr;
    } catch (const std::bad_alloc&) {
        return host::kOutOfMemoryErr;
    }
}

host::ErrCode PreferenceStore::PutBoolean(std::string_view prefix, std::string_view key, bool value) {
    return Put(prefix, key, Value(std::in_place_type<bool>, value));
}

host::ErrCode PreferenceStore::PutInteger(std::string_view prefix, std::string_view key, std::int32_t value) {
    return Put(prefix, key, Value(std::in_place_type<std::int32_t>, value));
}

host::ErrCode PreferenceStore::PutReal(std::string_view prefix, std::string_view key, double value) {
    return Put(prefix, key, Value(std::in_place_type<double>, value));
}

host::ErrCode PreferenceStore::PutString(std::string_view prefix, std::string_view key, std::string_view value) {
    if (!host::IsValidUtf8(value)) return host::kBadParameterErr;
    try {
        return Put(prefix, key, Value(std::in_place_type<std::string>, value));
    } catch (const std::bad_alloc&) {
        return host::kOutOfMemoryErr;
    }
}

host::ErrCode PreferenceStore::Flush() {
    if (!dirty_) return host::kNoErr;
    const auto fail = [this](std::string why) { return FlushFailed(kPrefsWriteErr, std::move(why)); };
    try {
        json all = json::object();
        for (const auto& [name, value] : entries_) all[name.first][name.second] = EncodeValue(value);
        json root = json::object();
        root["format"] = kFormat;
        root["version"] = kVersion;
        root["entries"] = std::move(all);
        const std::string text = root.dump(2) + "\n";

        // Write through a symbolic link to its target rather than replacing the link.
        fs::path target = file_;
        std::error_code error;
        if (fs::is_symlink(file_, error)) {
            fs::path resolved = fs::canonical(file_, error);
            if (!error) target = std::move(resolved);
        }
        const fs::path folder = target.parent_path();
        if (!folder.empty()) {
            fs::create_directories(folder, error);
            if (error) return fail("cannot create folder " + QuotedPath(folder) + ": " + error.message());
        }

        std::string temporary = target.string() + ".tmp-XXXXXX";
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) return fail("cannot create a temporary file: " + ErrnoText(errno));
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
        const char* step = nullptr;
        int failure = 0;
        if (!WriteAll(fd, text)) {
            step = "write";
            failure = errno;
        } else if (::fsync(fd) != 0) {
            step = "sync";
            failure = errno;
        }
        if (::close(fd) != 0 && step == nullptr) {
            step = "close";
            failure = errno;
        }
        if (step == nullptr && ::rename(temporary.c_str(), target.c_str()) != 0) {
            step = "rename";
            failure = errno;
        }
        if (step != nullptr) {
            ::unlink(temporary.c_str());
            return fail(std::string(step) + " failed: " + ErrnoText(failure));
        }
        // Make the rename itself durable; the file is whole either way.
        const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    } catch (const std::bad_alloc&) {
        return FlushFailed(host::kOutOfMemoryErr, "out of memory");
    } catch (const std::exception& error) {
        return fail(error.what());
    }
    dirty_ = false;
    reportedFailure_.clear();
    return host::kNoErr;
}

// A store that cannot be written is flushed again after each message: one line for a run of
// failures with the same reason.
host::ErrCode PreferenceStore::FlushFailed(host::ErrCode code, std::string why) {
    try {
        std::string report = "cannot write preferences file " + QuotedPath(file_) + ": " + std::move(why);
        if (report != reportedFailure_) {
            diagnostics_->Report(DiagnosticLevel::Error, report);
            reportedFailure_ = std::move(report);
        }
    } catch (const std::bad_alloc&) {
        // The answer still says the store was not written.
    }
    return code;
}

}  // namespace emu
