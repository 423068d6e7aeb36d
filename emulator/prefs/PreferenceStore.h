// The host's preference store: entries by prefix and key, of four kinds, kept in a JSON file
// (format in docs/preferences.md) that is written atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "base/StreamDiagnostics.h"
#include "host/HostTypes.h"

namespace emu {

// Flush could not write the file; the store's diagnostics say why.
inline constexpr host::ErrCode kPrefsWriteErr = host::FourCC("PWRT");

class PreferenceStore {
public:
    // The index is the kind: boolean, integer, real, string.
    using Value = std::variant<bool, std::int32_t, double, std::string>;
    using Key = std::pair<std::string, std::string>;  // prefix, key

    // Loads `file` if it exists; a missing file is an empty store. A damaged, truncated, unreadable
    // or wrongly typed file is reported as one warning to `diagnostics`, renamed to
    // "<file>.damaged" (replacing an older one) and the store starts empty. `diagnostics` must
    // outlive the store; it also hears of failed flushes.
    explicit PreferenceStore(std::filesystem::path file, Diagnostics& diagnostics = StandardErrorDiagnostics());

    // $XDG_CONFIG_HOME/zidede-host/preferences.json, else ~/.config/zidede-host/preferences.json.
    static std::filesystem::path DefaultPath();

    // The host's own preferences (empty prefix) answered when the store has no such entry.
    static std::optional<Value> HostDefault(std::string_view key);

    // Reads leave *value untouched unless they answer kNoErr: kBadParameterErr for a prefix or key
    // that is not valid UTF-8, then for a null pointer; kNotFoundErr for a missing entry,
    // kWrongKindErr for an entry of another kind.
    host::ErrCode GetBoolean(std::string_view prefix, std::string_view key, bool* value) const;
    host::ErrCode GetInteger(std::string_view prefix, std::string_view key, std::int32_t* value) const;
    host::ErrCode GetReal(std::string_view prefix, std::string_view key, double* value) const;
    // Copies into `value` of `size` bytes, cut on a character boundary and zero-terminated.
    // A size of 0 answers kBadParameterErr and writes nothing.
    host::ErrCode GetString(std::string_view prefix, std::string_view key, char* value, std::size_t size) const;

    // A Put replaces an entry of any kind. Prefix, key and string value must be valid UTF-8
    // (else kBadParameterErr and nothing is stored).
    host::ErrCode PutBoolean(std::string_view prefix, std::string_view key, bool value);
    host::ErrCode PutInteger(std::string_view prefix, std::string_view key, std::int32_t value);
    host::ErrCode PutReal(std::string_view prefix, std::string_view key, double value);
    host::ErrCode PutString(std::string_view prefix, std::string_view key, std::string_view value);

    // True when the store holds changes not yet written.
    bool Dirty() const { return dirty_; }

    // Writes the file when dirty: a temporary file in the same folder, flushed and synced, then
    // renamed over the file; creates the folder. On failure the old file is left whole, the store
    // stays dirty, kPrefsWriteErr (kOutOfMemoryErr when memory ran out) is answered and why is
    // reported as one error, once for a run of failures with the same reason.
    host::ErrCode Flush();

    // Every stored entry, host defaults excluded.
    const std::map<Key, Value>& Entries() const { return entries_; }
    const std::filesystem::path& File() const { return file_; }

private:
    const Value* Find(std::string_view prefix, std::string_view key) const;
    host::ErrCode Put(std::string_view prefix, std::string_view key, Value value);
    void Load();
    host::ErrCode FlushFailed(host::ErrCode code, std::string why);

    std::filesystem::path file_;
    Diagnostics* diagnostics_;
    std::map<Key, Value> entries_;
    bool dirty_ = false;
    std::string reportedFailure_;  // the last failed flush's report; empty after a success
};

}  // namespace emu
