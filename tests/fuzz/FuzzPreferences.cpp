// Fuzz target of the preference store: any bytes are the preference file. The store opens on
// them; a sound file stays as it was and answers each of its entries, a damaged one is set aside
// whole and the store starts empty. One entry is then set and flushed, and a store opened on
// what was written reads it without a report and holds the same entries. A violation says which
// and aborts.
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>

#include "base/Diagnostics.h"
#include "prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using emu::PreferenceStore;

constexpr std::size_t kEntriesRead = 16;  // of a sound file's, read back through the store
constexpr char kPrefix[] = "fuzz";
constexpr char kKey[] = "set";

// Counts the reports and shows none.
class CountingDiagnostics final : public emu::Diagnostics {
public:
    int reports = 0;
    void Report(emu::DiagnosticLevel, std::string_view) override { ++reports; }
};

[[noreturn]] void Violation(const char* what) {
    std::fprintf(stderr, "preference store: %s\n", what);
    std::abort();
}

// This process's folder, the same for each input: /tmp/zidede-fuzz-prefs-<pid>.
const fs::path& Folder() {
    static const fs::path folder = fs::path("/tmp") / ("zidede-fuzz-prefs-" + std::to_string(::getpid()));
    return folder;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same value, bit for bit for reals.
bool Same(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const double* real = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*real) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

bool SameEntries(const PreferenceStore& a, const PreferenceStore& b) {
    if (a.Entries().size() != b.Entries().size()) return false;
    auto other = b.Entries().begin();
    for (const auto& [key, value] : a.Entries())
        if (key != other->first || !Same(value, (other++)->second)) return false;
    return true;
}

// What the store answers for the entry, through the read of its kind.
bool ReadsBack(const PreferenceStore& store, const PreferenceStore::Key& key, const PreferenceStore::Value& value) {
    const auto& [prefix, name] = key;
    switch (value.index()) {
        case 0: {
            bool read = false;
            return store.GetBoolean(prefix, name, &read) == host::kNoErr && read == std::get<bool>(value);
        }
        case 1: {
            std::int32_t read = 0;
            return store.GetInteger(prefix, name, &read) == host::kNoErr && read == std::get<std::int32_t>(value);
        }
        case 2: {
            double read = 0;
            return store.GetReal(prefix, name, &read) == host::kNoErr &&
                   Same(PreferenceStore::Value(std::in_place_type<double>, read), value);
        }
        default: {
            const std::string& text = std::get<std::string>(value);
            std::string read(text.size() + 1, '#');
            return store.GetString(prefix, name, read.data(), read.size()) == host::kNoErr &&
                   std::string_view(read.c_str()) == text;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "preferences.json";
    fs::path aside = file;
    aside += ".damaged";
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    fs::create_directories(Folder());
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

    CountingDiagnostics diagnostics;
    PreferenceStore store(file, diagnostics);
    if (diagnostics.reports > 1) Violation("more than one report on opening");
    if (diagnostics.reports == 1) {
        if (fs::exists(file) || Bytes(aside) != input) Violation("a damaged file is not set aside whole");
        if (!store.Entries().empty()) Violation("a damaged file leaves entries");
    } else {
        if (Bytes(file) != input) Violation("opening changed a sound file");
        std::size_t read = 0;
        for (const auto& [key, value] : store.Entries()) {
            if (read++ == kEntriesRead) break;
            if (!ReadsBack(store, key, value)) Violation("an entry does not read back through the store");
        }
    }

    const std::int32_t set = static_cast<std::int32_t>(size);
    if (store.PutInteger(kPrefix, kKey, set) != host::kNoErr) Violation("the entry cannot be set");
    if (store.Flush() != host::kNoErr || store.Unsaved()) Violation("the flush failed");

    CountingDiagnostics again;
    const PreferenceStore reopened(file, again);
    if (again.reports != 0) Violation("the written file is not sound");
    std::int32_t got = 0;
    if (reopened.GetInteger(kPrefix, kKey, &got) != host::kNoErr || got != set) Violation("the entry set is lost");
    if (!SameEntries(store, reopened)) Violation("the written file holds other entries");
    fs::remove_all(Folder(), ignored);
    return 0;
}
