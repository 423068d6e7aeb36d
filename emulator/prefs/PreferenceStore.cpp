#include "prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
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
#include <vector>

#include "base/SafeText.h"
#include "host/Utf8.h"
#include "io/AtomicFile.h"

namespace emu {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kFormat = "zidede-host preferences";
constexpr int kVersion = 1;
constexpr std::size_t kMaxFileSize = 16u << 20;  // far above any real store; bounds memory on junk
// The format nests four levels (the top level, "entries", a prefix, an entry); a little more
// keeps the precise report for a value one level too deep. Deeper text is refused before it is
// parsed, so that nothing built from the file (nor its destruction, nor a report quoting it)
// recurses deeply.
constexpr int kMaxNesting = 8;
constexpr std::size_t kLongestExcerpt = 300;  // characters of a parse error quoted
constexpr int kMaxLinks = 40;                 // symbolic links followed to the file, as the system does
constexpr mode_t kNewFileMode = 0600;         // a new preference file (and its lock) is the owner's only

// A path as a message names it: whole, quoted, escaped.
std::string QuotedPath(const std::filesystem::path& path) { return Quoted(path.native(), std::string_view::npos); }

using Value = PreferenceStore::Value;

// Decodes one entry, {"<kind>": value}; answers what is wrong, or nothing.
std::optional<std::string> DecodeEntry(const json& entry, Value* out) {
    if (!entry.is_object() || entry.size() != 1)
        return "is not an object with exactly one of \"boolean\", \"integer\", \"real\", \"string\"";
    const std::string& kind = entry.begin().key();
    const json& value = entry.begin().value();
    if (kind == "boolean") {
        if (!value.is_boolean()) return "boolean expected, found " + Excerpt(value.dump());
        *out = value.get<bool>();
    } else if (kind == "integer") {
        if (!value.is_number_integer()) return "integer expected, found " + Excerpt(value.dump());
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
            return "real expected, found " + Excerpt(value.dump());
        }
    } else if (kind == "string") {
        if (!value.is_string()) return "string expected, found " + Excerpt(value.dump());
        *out = value.get<std::string>();
    } else {
        return "unknown kind " + Quoted(kind);
    }
    return std::nullopt;
}

// True when arrays and objects in `text` nest deeper than `limit`, brackets inside strings not
// counted. Linear and without recursion; for text the parser accepts up to any point, the depth
// it counts is the parser's, so the parser never goes deeper than `limit`.
bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Parses a whole file into `entries`; answers what is wrong, or nothing.
std::optional<std::string> Decode(const std::string& text, std::map<PreferenceStore::Key, Value>* entries) {
    if (NestedDeeperThan(text, kMaxNesting)) return "nested deeper than " + std::to_string(kMaxNesting) + " levels";
    json root;
    try {
        root = json::parse(text);  // strict: nothing but white space may follow the value
    } catch (const json::exception& error) {
        std::string_view what = error.what();
        if (auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos)
            what.remove_prefix(end + 2);
        return Excerpt(what, kLongestExcerpt);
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
        return "unsupported version " + (version == root.end() ? std::string("(none)") : Excerpt(version->dump()));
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

// The store as a file: the entries sorted, pretty-printed, a final newline. Three levels deep.
std::string Encode(const std::map<PreferenceStore::Key, Value>& entries) {
    json all = json::object();
    for (const auto& [name, value] : entries) all[name.first][name.second] = EncodeValue(value);
    json root = json::object();
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["entries"] = std::move(all);
    return root.dump(2) + "\n";
}

// The file a path names once its symbolic links are followed (a link's own folder anchoring a
// relative target); the path itself when it is no link. A dangling link gives the missing file
// it leads to, which a write creates; a loop gives a link, which the system refuses to read.
fs::path Resolved(const fs::path& file) {
    fs::path path = file;
    std::error_code error;
    for (int links = 0; links < kMaxLinks && fs::is_symlink(path, error); ++links) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A descriptor closed when it goes.
struct Descriptor {
    int fd;
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// What reading the file found. Only a file read whole may be found damaged; one that could not
// be read, or that is not a regular file, proves nothing about what it holds.
enum class Found { Missing, Sound, Damaged, NotRegular, Unreadable };

struct Reading {
    Found found = Found::Missing;
    std::map<PreferenceStore::Key, Value> entries;  // when Sound
    std::string wrong;                              // otherwise: "is damaged: ...", "cannot be read: ..."
};

Reading Failed(Found found, std::string wrong) { return {found, {}, std::move(wrong)}; }
Reading Unreadable(int error) { return Failed(Found::Unreadable, "cannot be read: " + ErrnoText(error)); }

// Reads and decodes the file. Anything but a regular file is not opened (a FIFO would block, a
// device may act).
Reading ReadStore(const fs::path& file) {
    try {
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0)
            return errno == ENOENT || errno == ENOTDIR ? Reading{} : Unreadable(errno);
        if (!S_ISREG(info.st_mode)) return Failed(Found::NotRegular, "is not a regular file");
        const Descriptor opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (opened.fd < 0) return errno == ENOENT ? Reading{} : Unreadable(errno);
        if (::fstat(opened.fd, &info) != 0) return Unreadable(errno);
        if (!S_ISREG(info.st_mode)) return Failed(Found::NotRegular, "is not a regular file");
        std::string text;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(opened.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return Unreadable(errno);
            if (got == 0) break;
            if (text.size() + static_cast<std::size_t>(got) > kMaxFileSize)
                return Failed(Found::Damaged, "is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB");
            text.append(buffer, static_cast<std::size_t>(got));
        }
        Reading reading;
        if (auto damage = Decode(text, &reading.entries)) return Failed(Found::Damaged, "is damaged: " + *damage);
        reading.found = Found::Sound;
        return reading;
    } catch (const std::bad_alloc&) {
        return Failed(Found::Unreadable, "cannot be loaded: out of memory");
    }
}

// Renames a damaged file to "<file>.damaged", replacing an older file. False when it could not
// (a folder of that name, no permission), and the file stays where it is; *done says which, as
// a report says it.
bool SetAside(const fs::path& file, std::string* done) {
    fs::path aside = file;
    aside += ".damaged";
    std::error_code error;
    fs::rename(file, aside, error);
    *done = error ? "could not set it aside as " + QuotedPath(aside) + ": " + error.message()
                  : "set aside as " + QuotedPath(aside);
    return !error;
}

// An exclusive advisory lock on `path`, created when missing, held while the object lives; the
// lock file is never removed (a removed lock file lets two holders in).
class FileLock {
public:
    explicit FileLock(const fs::path& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, kNewFileMode)) {
        if (fd_.fd < 0) {
            error_ = errno;
            return;
        }
        while (::flock(fd_.fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return;
        }
    }
    // 0 when the lock is held, else why not.
    int Error() const { return error_; }

private:
    Descriptor fd_;
    int error_ = 0;
};

bool SameEntry(const std::optional<Value>& a, const std::optional<Value>& b) {
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

// The entry of `name`, none when it has none.
std::optional<Value> Entry(const std::map<PreferenceStore::Key, Value>& entries, const PreferenceStore::Key& name) {
    const auto found = entries.find(name);
    return found != entries.end() ? std::optional<Value>(found->second) : std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Diagnostics& diagnostics)
    : file_(std::move(file)), diagnostics_(&diagnostics) {
    Load();
}

void PreferenceStore::Load() {
    Reading reading;
    fs::path file;
    try {
        file = Resolved(file_);
        reading = ReadStore(file);
    } catch (const std::bad_alloc&) {
        reading = Failed(Found::Unreadable, "cannot be loaded: out of memory");
    }
    switch (reading.found) {
        case Found::Missing:
            return;
        case Found::Sound:
            entries_ = std::move(reading.entries);
            seen_ = entries_;
            return;
        case Found::Damaged: {
            // A damaged file that cannot be set aside is the user's only copy: it is left as it is.
            std::string done;
            leftAlone_ = !SetAside(file, &done);
            diagnostics_->Report(DiagnosticLevel::Warning,
                                 "preferences file " + QuotedPath(file_) + ' ' + reading.wrong + "; " + done +
                                     (leftAlone_ ? "; left alone and not written in this session" : "") +
                                     "; starting with empty preferences");
            return;
        }
        case Found::NotRegular:
        case Found::Unreadable:
            leftAlone_ = true;
            diagnostics_->Report(DiagnosticLevel::Warning,
                                 "preferences file " + QuotedPath(file_) + ' ' + reading.wrong +
                                     "; left alone and not written in this session; starting with empty preferences");
            return;
    }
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
    Key name{std::string(prefix), std::string(key)};
    const auto it = entries_.find(name);
    // What a read answers is what this host has seen of the file, unless it is its own change.
    if (!changes_.contains(name)) {
        if (it != entries_.end())
            seen_.insert_or_assign(std::move(name), it->second);
        else
            seen_.erase(name);
    }
    if (it != entries_.end()) return &it->second;
    if (prefix.empty()) {
        const auto& defaults = HostDefaults();
        if (auto fallback = defaults.find(key); fallback != defaults.end()) return &fallback->second;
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
        Key name{std::string(prefix), std::string(key)};
        const auto held = entries_.find(name);
        const auto change = changes_.find(name);
        const auto seen = seen_.find(name);
        const bool wasSeen = seen != seen_.end() && Same(seen->second, value);
        if (change == changes_.end()) {
            // The entry as the file had it when last read: this host now knows that value.
            if (held != entries_.end() && Same(held->second, value)) {
                seen_.insert_or_assign(std::move(name), std::move(value));
                return host::kNoErr;
            }
            // A copy of what this host saw is no change: a newer entry of another host stays.
            if (wasSeen) return host::kNoErr;
            // The value the key had when the file was last read is kept by its first change.
            changes_.emplace(name, held != entries_.end() ? std::optional<Value>(held->second) : std::nullopt);
        } else if (wasSeen) {
            // Back to what this host saw: its change is withdrawn, the entry is the file's again.
            if (change->second)
                entries_.insert_or_assign(name, *change->second);
            else
                entries_.erase(name);
            changes_.erase(change);
            return host::kNoErr;
        }
        entries_.insert_or_assign(std::move(name), std::move(value));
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
    if (!Dirty()) return host::kNoErr;
    host::ErrCode result = kPrefsWriteErr;  // a file left alone at load: reported then
    if (!leftAlone_) {
        try {
            // Write through a symbolic link to its target rather than replacing the link.
            const fs::path target = Resolved(file_);
            const fs::path folder = target.parent_path();
            std::error_code error;
            if (!folder.empty()) fs::create_directories(folder, error);
            result = error ? FlushFailed(kPrefsWriteErr,
                                         "cannot create folder " + QuotedPath(folder) + ": " + error.message())
                           : Write(target);
        } catch (const std::bad_alloc&) {
            result = FlushFailed(host::kOutOfMemoryErr, "out of memory");
        } catch (const std::exception& error) {
            result = FlushFailed(kPrefsWriteErr, error.what());
        }
    }
    unsaved_ = result != host::kNoErr;
    if (result != host::kNoErr) return result;
    reportedFailure_.clear();
    return host::kNoErr;
}

// Under the lock: what is on disk now, this store's changes put over it, replaced whole.
host::ErrCode PreferenceStore::Write(const fs::path& target) {
    const auto fail = [this](std::string why) { return FlushFailed(kPrefsWriteErr, std::move(why)); };
    const std::string notWritten = "; nothing is written there";
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) return fail("is not a regular file" + notWritten);
    fs::path lockPath = target;
    lockPath += ".lock";
    const FileLock lock(lockPath);
    if (lock.Error() != 0) return fail("cannot lock " + QuotedPath(lockPath) + ": " + ErrnoText(lock.Error()));

    Reading disk = ReadStore(target);
    std::map<Key, Value> merged;
    std::vector<Key> overridden;  // keys another host changed since this store read them
    switch (disk.found) {
        case Found::NotRegular:
        case Found::Unreadable:
            return fail(disk.wrong + notWritten);
        case Found::Damaged: {
            std::string done;
            if (!SetAside(target, &done)) return fail(disk.wrong + "; " + done + notWritten);
            diagnostics_->Report(DiagnosticLevel::Warning, "preferences file " + QuotedPath(file_) + ' ' + disk.wrong +
                                                               "; " + done +
                                                               "; this host's preferences are written whole");
            merged = entries_;
            break;
        }
        case Found::Missing:
        case Found::Sound:
            // Only this host's changes go over the file; every other key stays as the file has it.
            merged = std::move(disk.entries);
            for (const auto& [name, before] : changes_) {
                const auto mine = entries_.find(name);
                const std::optional<Value> now = Entry(merged, name);
                if (!SameEntry(now, before) && !SameEntry(now, Entry(entries_, name))) overridden.push_back(name);
                if (mine != entries_.end())
                    merged.insert_or_assign(name, mine->second);
                else
                    merged.erase(name);
            }
            break;
    }

    const std::string text = Encode(merged);
    std::string error;
    const bool written = ReplaceFile(
        target,
        [&](int fd, std::string* why) {
            // ReplaceFile keeps an existing file's permission bits; a new one is private (best
            // effort: some file systems keep no permission bits).
            if (!exists) ::fchmod(fd, kNewFileMode);
            if (WriteAll(fd, text.data(), text.size())) return true;
            *why = "write failed: " + ErrnoText(errno);
            return false;
        },
        &error, Holding::Never);  // the host's own file: written as it changes, whatever a run's outcome
    if (!written) return fail(error);

    // What this host wrote it has seen; what others wrote it has not, until it reads it.
    for (const auto& change : changes_) {
        if (const auto put = merged.find(change.first); put != merged.end())
            seen_.insert_or_assign(change.first, put->second);
        else
            seen_.erase(change.first);
    }
    entries_ = std::move(merged);
    changes_.clear();
    if (!overridden.empty()) {
        const std::size_t more = overridden.size() - 1;
        diagnostics_->Report(
            DiagnosticLevel::Warning,
            "preferences file " + QuotedPath(file_) + ": " +
                Quoted(overridden.front().first + "/" + overridden.front().second) +
                (more == 0 ? std::string(" was")
                           : " and " + std::to_string(more) + (more == 1 ? " more entry were" : " more entries were")) +
                " changed by another program too; this host's values are written");
    }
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
