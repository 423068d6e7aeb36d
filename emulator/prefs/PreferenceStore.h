// The host's preference store: entries by prefix and key, of four kinds, kept in a JSON file
// (format in docs/preferences.md) that is written whole, merged with what other hosts wrote.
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

    // Loads `file` if it exists; a missing file is an empty store. Each problem is one warning to
    // `diagnostics`, and the store starts empty:
    // - a file read whole and found damaged (not the format, too deep, too large) is renamed to
    //   "<file>.damaged", replacing an older file; when it cannot be (a folder of that name) it is
    //   left alone as below;
    // - a file that could not be read (open or read failed, out of memory) and anything that is
    //   not a regular file (a folder, a FIFO, a device) are left alone, and the store never
    //   writes there: its changes stay in memory and are Unsaved() once flushed.
    // `diagnostics` must outlive the store; it also hears of failed flushes.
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

    // A Put replaces an entry of any kind and counts as this store's change of that key until
    // the next successful flush. Prefix, key and string value must be valid UTF-8 (else
    // kBadParameterErr and nothing is stored). A Put of the value this host last saw of the key
    // (read from the file at load or through a Get, or written by its flush) is no change: it
    // withdraws a change not yet written, and leaves a newer entry another host wrote as it is
    // (so a copy kept since then does not overwrite it). A Put of the entry as the file last
    // read had it changes nothing either.
    host::ErrCode PutBoolean(std::string_view prefix, std::string_view key, bool value);
    host::ErrCode PutInteger(std::string_view prefix, std::string_view key, std::int32_t value);
    host::ErrCode PutReal(std::string_view prefix, std::string_view key, double value);
    host::ErrCode PutString(std::string_view prefix, std::string_view key, std::string_view value);

    // True when the store holds changes not yet written.
    bool Dirty() const { return !changes_.empty(); }

    // True while the store holds a change that a flush could not write: from a failed Flush
    // until one succeeds. What is unsaved when the host quits is lost; a program's exit status
    // should say so (the host has reported why already).
    bool Unsaved() const { return Dirty() && unsaved_; }

    // Writes the file when dirty. Under an advisory lock on "<file>.lock" (flock, beside the file
    // a symbolic link leads to; created when missing, never removed) it reads the file again and
    // writes what it holds with only this store's changes put over it, so that hosts sharing the
    // file keep each other's keys and values (and removals); a key another host changed
    // meanwhile takes this store's value and is reported (one warning). A file found damaged
    // then is set aside as at load, and this store is written whole (one warning). The file is
    // replaced whole (AtomicFile.h); it keeps its permission bits, a new one is the owner's only;
    // the folder is created. On success the store holds what was written, other hosts' entries
    // too.
    // On failure (nothing written: the file cannot be read or is not a regular file, it is
    // damaged and cannot be set aside, the folder or the file cannot be written, the disk is
    // full) the old file is left whole, the store stays dirty and Unsaved(), kPrefsWriteErr
    // (kOutOfMemoryErr when memory ran out) is answered and why is reported as one error, once
    // for a run of failures with the same reason; it is tried again at the next flush. A store
    // whose file was left alone at load answers kPrefsWriteErr without a new report.
    host::ErrCode Flush();

    // Every stored entry, host defaults excluded.
    const std::map<Key, Value>& Entries() const { return entries_; }
    const std::filesystem::path& File() const { return file_; }

private:
    const Value* Find(std::string_view prefix, std::string_view key) const;
    host::ErrCode Put(std::string_view prefix, std::string_view key, Value value);
    void Load();
    host::ErrCode Write(const std::filesystem::path& target);
    host::ErrCode FlushFailed(host::ErrCode code, std::string why);

    std::filesystem::path file_;
    Diagnostics* diagnostics_;
    std::map<Key, Value> entries_;
    // This store's changes since it last read or wrote the file: each key with the value it had
    // then (none when it had no entry), to tell another host's change of the same key.
    std::map<Key, std::optional<Value>> changes_;
    // Per key, the value this host last saw: read from the file at load or by a Get (of a key it
    // has not changed), or written by its flush. None when it saw no entry.
    mutable std::map<Key, Value> seen_;
    bool unsaved_ = false;         // the last flush failed
    bool leftAlone_ = false;       // the file could not be read or set aside at load: never written
    std::string reportedFailure_;  // the last failed flush's report; empty after a success
};

}  // namespace emu
