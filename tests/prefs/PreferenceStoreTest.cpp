/*
 * Drives a preference store through its public calls and compares what it answers with what is on
 * disk and what it reported. The usual path is puts into memory, a flush to a JSON file, then a
 * second store opened on the same path to prove what was really written. Other tests damage,
 * replace or block the file between those steps and check the error code, the dirty and unsaved
 * states, the single report line and the names left in the folder. The order of steps matters
 * throughout: a fault made before construction exercises the load, one made afterwards exercises
 * the flush.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "base/StreamDiagnostics.h"
#include "prefs/PreferenceStore.h"
#include "prefs/PreferenceSuiteImpl.h"
#include "support/TestFiles.h"

namespace emu {
namespace {

// "r0", "r1", ... (appended: GCC 12 warns falsely, -Wrestrict, on a literal plus a temporary).
std::string RealKey(std::size_t i) {
    std::string key(1, 'r');
    return key += std::to_string(i);
}

namespace fs = std::filesystem;

// A sound file with these entries.
std::string Valid(std::string_view entries) {
    // The entries text is pasted in unchecked, so a caller can also break it on purpose:
    // Valid("[]") has a sound header but an array where the entries object belongs. The added "}"
    // closes the outer object.
    return R"({"format": "zidede-host preferences", "version": 1, "entries": )" + std::string(entries) + "}";
}

using zidede::testing::Listing;
using zidede::testing::ReadBytes;
using zidede::testing::WriteBytes;

// The lock a flush takes beside the file, which stays.
constexpr char kLock[] = "preferences.json.lock";

// Each test gets its own folder, removed afterwards; reports go to `errors_` as the host
// writes them, warnings and errors are also kept in `kept_`.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Declaration order matters here: folder_ is built from temp_, file_ from folder_, and
    // diagnostics_ receives errors_ and kept_, so each must come after what it uses.
    zidede::testing::TempFolder temp_{"prefs"};
    fs::path folder_ = temp_.path();
    // Only the path is made here; no file exists until a test writes one or a flush creates it. A
    // store opened straight away therefore starts empty.
    fs::path file_ = folder_ / "preferences.json";
    std::ostringstream errors_;
    std::vector<std::string> kept_;
    // Each report lands in both places in different forms: errors_ has the text with the
    // "zidede-host: " prefix and a newline, kept_ the bare message. Tests count kept_ to prove
    // that a fault was reported once.
    StreamDiagnostics diagnostics_{errors_, &kept_};
};

TEST_F(PreferenceStoreTest, MissingEntryAndWrongKindLeaveTheValueAlone) {
    PreferenceStore store(file_, diagnostics_);
    ASSERT_EQ(store.PutInteger("P", "n", 7), host::kNoErr);
    ASSERT_EQ(store.PutString("P", "s", "text"), host::kNoErr);

    // The starting values differ from anything these failing reads could reasonably store, so the
    // checks further down show that a refused read leaves its output untouched.
    bool flag = true;
    std::int32_t number = 42;
    double real = 1.5;
    char text[8] = "keep";
    EXPECT_EQ(store.GetBoolean("P", "n", &flag), host::kWrongKindErr);
    EXPECT_EQ(store.GetReal("P", "n", &real), host::kWrongKindErr);
    EXPECT_EQ(store.GetString("P", "n", text, sizeof text), host::kWrongKindErr);
    EXPECT_EQ(store.GetInteger("P", "s", &number), host::kWrongKindErr);
    // An unknown name, an unknown prefix, the empty prefix and a key that differs only in case
    // ("S" for "s") are all plain misses: the prefix is part of the identity, and keys are
    // case-sensitive.
    EXPECT_EQ(store.GetBoolean("P", "missing", &flag), host::kNotFoundErr);
    EXPECT_EQ(store.GetInteger("Q", "n", &number), host::kNotFoundErr);
    EXPECT_EQ(store.GetReal("", "n", &real), host::kNotFoundErr);
    EXPECT_EQ(store.GetString("P", "S", text, sizeof text), host::kNotFoundErr);
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(real, 1.5);
    EXPECT_STREQ(text, "keep");

    // The same variable is now filled by a matching read, which shows that the earlier refusals
    // came from the kind and the name and not from a broken entry.
    EXPECT_EQ(store.GetInteger("P", "n", &number), host::kNoErr);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(store.GetInteger("P", "n", nullptr), host::kBadParameterErr);
    EXPECT_EQ(store.GetString("P", "s", nullptr, 8), host::kBadParameterErr);
}

// A name holds one value whatever its kind: writing text, then a boolean, then a real under "k"
// leaves a single entry. A refused write must neither disturb that entry nor create another.
TEST_F(PreferenceStoreTest, PutReplacesAnyKindAndRefusesInvalidUtf8) {
    PreferenceStore store(file_, diagnostics_);
    ASSERT_EQ(store.PutString("P", "k", "text"), host::kNoErr);
    ASSERT_EQ(store.PutBoolean("P", "k", true), host::kNoErr);
    bool flag = false;
    EXPECT_EQ(store.GetBoolean("P", "k", &flag), host::kNoErr);
    EXPECT_TRUE(flag);
    ASSERT_EQ(store.PutReal("P", "k", 2.5), host::kNoErr);
    double real = 0;
    EXPECT_EQ(store.GetReal("P", "k", &real), host::kNoErr);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(store.Entries().size(), 1u);

    EXPECT_EQ(store.PutString("P", "k", "caf\xC3"), host::kBadParameterErr);       // cut character
    EXPECT_EQ(store.PutString("P", "u", "\xED\xA0\x80"), host::kBadParameterErr);  // surrogate
    EXPECT_EQ(store.PutInteger("P\xFF", "k", 1), host::kBadParameterErr);          // bad prefix
    EXPECT_EQ(store.PutBoolean("P", "\xC0\xAF", true), host::kBadParameterErr);    // overlong key
    // After four refused puts the real 2.5 is still there and the count is still 1, so validation
    // happens before anything is stored, for the prefix and the key as well as for the value.
    EXPECT_EQ(store.GetReal("P", "k", &real), host::kNoErr);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(store.Entries().size(), 1u);
}

TEST_F(PreferenceStoreTest, FourKindsRoundTripThroughTheFile) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values that a careless number format would lose: negative zero, a subnormal (1e-310), a
    // fraction with no finite binary form, and the non-finite ones. Their positions name the keys,
    // so nan, inf and -inf become r5, r6 and r7, which the JSON checks at the end rely on.
    const std::vector<double> reals = {0.24, -0.0, 1e-310, 1.0 / 3, 1e300, nan, inf, -inf};
    // Text with accents, quotes, a newline, a tab and a symbol outside Latin-1 has to survive JSON
    // escaping and come back byte for byte.
    const std::string text = "«Étiquette» \"1\"\n\ttab ✓";
    {
        // The inner block ends the first store before the second opens, so whatever the second one
        // knows can only have come from the file.
        PreferenceStore first(file_, diagnostics_);
        ASSERT_EQ(first.PutBoolean("QEVEtiquette", "Auto", true), host::kNoErr);
        ASSERT_EQ(first.PutBoolean("QEVEtiquette", "Off", false), host::kNoErr);
        ASSERT_EQ(first.PutInteger("QEVEtiquette", "Min", std::numeric_limits<std::int32_t>::min()), host::kNoErr);
        ASSERT_EQ(first.PutInteger("QEVEtiquette", "Max", std::numeric_limits<std::int32_t>::max()), host::kNoErr);
        for (std::size_t i = 0; i < reals.size(); ++i)
            ASSERT_EQ(first.PutReal("Reals", RealKey(i), reals[i]), host::kNoErr);
        ASSERT_EQ(first.PutString("QEVEtiquette", "Texte", text), host::kNoErr);
        ASSERT_EQ(first.PutString("QEVEtiquette", "Vide", ""), host::kNoErr);
        ASSERT_EQ(first.PutReal("", "snapomatic/Color/red", 0.5), host::kNoErr);
        EXPECT_TRUE(first.Dirty());
        ASSERT_EQ(first.Flush(), host::kNoErr);
        EXPECT_FALSE(first.Dirty());
    }
    PreferenceStore second(file_, diagnostics_);
    EXPECT_EQ(errors_.str(), "");
    // Seven entries are put by name (two booleans, two integers, two texts and the one with the
    // empty prefix), and one more for each real: 7 + 8 = 15.
    EXPECT_EQ(second.Entries().size(), 7u + reals.size());
    EXPECT_FALSE(second.Dirty());

    bool flag = false;
    std::int32_t number = 0;
    EXPECT_EQ(second.GetBoolean("QEVEtiquette", "Auto", &flag), host::kNoErr);
    EXPECT_TRUE(flag);
    EXPECT_EQ(second.GetBoolean("QEVEtiquette", "Off", &flag), host::kNoErr);
    EXPECT_FALSE(flag);
    EXPECT_EQ(second.GetInteger("QEVEtiquette", "Min", &number), host::kNoErr);
    EXPECT_EQ(number, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(second.GetInteger("QEVEtiquette", "Max", &number), host::kNoErr);
    EXPECT_EQ(number, std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < reals.size(); ++i) {
        // Seven is not among the stored reals, so a read that reported success without writing its
        // output would be caught.
        double real = 7;
        ASSERT_EQ(second.GetReal("Reals", RealKey(i), &real), host::kNoErr);
        // NaN compares unequal even to itself, so it needs its own test. For the others equality
        // is not enough either: -0.0 == 0.0 holds, and only the sign bit tells them apart.
        if (std::isnan(reals[i])) {
            EXPECT_TRUE(std::isnan(real));
        } else {
            EXPECT_EQ(real, reals[i]) << i;  // exact: the file keeps every bit
            EXPECT_EQ(std::signbit(real), std::signbit(reals[i])) << i;
        }
    }
    char buffer[64];
    EXPECT_EQ(second.GetString("QEVEtiquette", "Texte", buffer, sizeof buffer), host::kNoErr);
    EXPECT_EQ(std::string(buffer), text);
    EXPECT_EQ(second.GetString("QEVEtiquette", "Vide", buffer, sizeof buffer), host::kNoErr);
    EXPECT_STREQ(buffer, "");
    double red = 0;
    // A default-made string_view has no data pointer at all, yet must reach the same entry that
    // was put under the empty prefix "".
    EXPECT_EQ(second.GetReal(std::string_view(), "snapomatic/Color/red", &red), host::kNoErr);
    EXPECT_EQ(red, 0.5);

    // Non-finite reals are spelled as strings inside the real entry.
    const auto json = nlohmann::json::parse(ReadBytes(file_));
    EXPECT_EQ(json["entries"]["Reals"]["r5"], nlohmann::json({{"real", "nan"}}));
    EXPECT_EQ(json["entries"]["Reals"]["r6"], nlohmann::json({{"real", "inf"}}));
    EXPECT_EQ(json["entries"]["Reals"]["r7"], nlohmann::json({{"real", "-inf"}}));
}

TEST_F(PreferenceStoreTest, ReadsAHandWrittenFile) {
    // Hand editing brings its own layout and spelling: several entries on one line, and a real
    // written as 1 with no decimal point. The kind comes from the member's name, not from the look
    // of the number, so "Un" must load as the real 1.0.
    WriteBytes(file_, R"({
  "format": "zidede-host preferences",
  "version": 1,
  "entries": {
    "QEVEtiquette": { "Zoom": {"integer": 100}, "Epaisseur": {"real": 0.24}, "Auto": {"boolean": true},
                      "TexteLibre1": {"string": "A"}, "Un": {"real": 1} },
    "": { "snapomatic/Color/red": {"real": 0.5} }
  }
}
)");
    PreferenceStore store(file_, diagnostics_);
    EXPECT_EQ(errors_.str(), "");
    EXPECT_EQ(store.Entries().size(), 6u);
    using Value = PreferenceStore::Value;
    EXPECT_EQ(store.Entries().at({"QEVEtiquette", "Zoom"}), Value(std::int32_t{100}));
    EXPECT_EQ(store.Entries().at({"QEVEtiquette", "Epaisseur"}), Value(0.24));
    EXPECT_EQ(store.Entries().at({"QEVEtiquette", "Auto"}), Value(true));
    EXPECT_EQ(store.Entries().at({"QEVEtiquette", "TexteLibre1"}), Value(std::string("A")));
    EXPECT_EQ(store.Entries().at({"QEVEtiquette", "Un"}), Value(1.0));
    EXPECT_EQ(store.Entries().at({"", "snapomatic/Color/red"}), Value(0.5));
}

// The size passed counts the terminating zero, and a text that does not fit is cut without an
// error. With "abc", size 4 holds all of it and size 3 gives "ab". With "aé" (3 bytes), size 3
// leaves room for 2 bytes, which would split the "é", so only "a" is returned; size 1 holds just
// the terminator.
TEST_F(PreferenceStoreTest, StringReadsStayInsideTheBuffer) {
    PreferenceStore store(file_, diagnostics_);
    ASSERT_EQ(store.PutString("P", "ascii", "abc"), host::kNoErr);
    ASSERT_EQ(store.PutString("P", "accent", "a\xC3\xA9"), host::kNoErr);  // "aé": 3 bytes
    struct Case {
        const char* key;
        std::size_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"ascii", 4, "abc"},                              // exact fit
        {"ascii", 3, "ab"},  {"accent", 4, "a\xC3\xA9"},  // exact fit
        {"accent", 3, "a"},                               // one byte short: the whole "é" goes
        {"accent", 1, ""},
    };
    for (const Case& c : cases) {
        char buffer[8];
        // The whole buffer is filled with '#' so that any byte written at or after position c.size
        // shows up in the check below, even when the returned text itself is right.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        ASSERT_EQ(store.GetString("P", c.key, buffer, c.size), host::kNoErr) << c.key << c.size;
        EXPECT_EQ(std::string(buffer), c.expected) << c.key << " " << c.size;
        EXPECT_TRUE(std::all_of(buffer + c.size, std::end(buffer), [](char b) { return b == '#'; }))
            << "wrote past " << c.size << " bytes";
    }
    // With size 0 there is no room even for the terminator, so the call is refused and the buffer
    // is not touched.
    char untouched[2] = {'#', '#'};
    EXPECT_EQ(store.GetString("P", "ascii", untouched, 0), host::kBadParameterErr);
    EXPECT_EQ(untouched[0], '#');
}

TEST_F(PreferenceStoreTest, HostDefaultsAnswerUntilOverridden) {
    PreferenceStore store(file_, diagnostics_);
    const std::pair<const char*, double> defaults[] = {
        {"snapomatic/Color/red", 0.98}, {"snapomatic/Color/green", 0.18}, {"snapomatic/Color/blue", 0.60},
        {"Grid/Color/Lite/r", 0.86},    {"Grid/Color/Lite/g", 0.86},      {"Grid/Color/Lite/b", 0.86},
    };
    // The built-in values answer under the empty prefix only; the same key under a plug-in's
    // prefix is simply missing.
    for (const auto& [key, expected] : defaults) {
        double real = 0;
        EXPECT_EQ(store.GetReal("", key, &real), host::kNoErr) << key;
        EXPECT_NEAR(real, expected, 1e-6) << key;
        EXPECT_EQ(store.GetReal("QEVEtiquette", key, &real), host::kNotFoundErr) << key;
    }
    // A built-in value has a kind like a stored one: asking for it as an integer is the wrong
    // kind, not a miss, and leaves the output at 3.
    std::int32_t number = 3;
    EXPECT_EQ(store.GetInteger("", "Grid/Color/Lite/r", &number), host::kWrongKindErr);
    EXPECT_EQ(number, 3);
    // Answering from the built-in values must not turn them into entries. The store stays clean,
    // so the flush succeeds without creating a file.
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(store.Flush(), host::kNoErr);
    EXPECT_FALSE(fs::exists(file_)) << "defaults are not written";

    // A put under the same key takes precedence over the built-in value and is the only thing
    // written: the file must not mention the other defaults.
    ASSERT_EQ(store.PutReal("", "Grid/Color/Lite/r", 0.25), host::kNoErr);
    double real = 0;
    EXPECT_EQ(store.GetReal("", "Grid/Color/Lite/r", &real), host::kNoErr);
    EXPECT_EQ(real, 0.25);
    EXPECT_EQ(store.Entries().size(), 1u);
    ASSERT_EQ(store.Flush(), host::kNoErr);
    EXPECT_EQ(ReadBytes(file_).find("snapomatic"), std::string::npos);
}

TEST_F(PreferenceStoreTest, SuiteTakesNullPrefixAsTheHostsOwn) {
    PreferenceStore store(file_, diagnostics_);
    PreferenceSuiteImpl suite(store);
    double real = 0;
    EXPECT_EQ(suite.GetRealPreference(nullptr, "snapomatic/Color/green", &real), host::kNoErr);
    EXPECT_NEAR(real, 0.18, 1e-6);
    // Written through a null prefix and read back through "", which proves that both name the same
    // entry.
    ASSERT_EQ(suite.PutIntegerPreference(nullptr, "Zoom", 200), host::kNoErr);
    std::int32_t number = 0;
    EXPECT_EQ(suite.GetIntegerPreference("", "Zoom", &number), host::kNoErr);
    EXPECT_EQ(number, 200);
    ASSERT_EQ(suite.PutStringPreference("P", "s", "ok"), host::kNoErr);
    char text[4] = "";
    EXPECT_EQ(suite.GetStringPreference("P", "s", text, sizeof text), host::kNoErr);
    EXPECT_STREQ(text, "ok");

    bool flag = false;
    // Null keys, null outputs and null texts are refused at the suite and nothing is stored. The
    // real read of the text "s" also shows that the null output is noticed before the wrong kind.
    EXPECT_EQ(suite.GetBooleanPreference("P", nullptr, &flag), host::kBadParameterErr);
    EXPECT_EQ(suite.PutBooleanPreference("P", nullptr, true), host::kBadParameterErr);
    EXPECT_EQ(suite.GetRealPreference("P", "s", nullptr), host::kBadParameterErr);
    EXPECT_EQ(suite.PutStringPreference("P", "s", nullptr), host::kBadParameterErr);
    EXPECT_EQ(suite.GetStringPreference("P", "s", nullptr, 4), host::kBadParameterErr);
    // The two entries are "Zoom" under the empty prefix and "s" under "P"; the refused calls added
    // none.
    EXPECT_EQ(store.Entries().size(), 2u);
}

// The suite's faults in the boundary's order: the arguments (names, texts), then the output,
// then the entry; a failed call writes no output and stores nothing.
TEST_F(PreferenceStoreTest, SuiteFaultsComeInTheBoundarysOrder) {
    PreferenceStore store(file_, diagnostics_);
    PreferenceSuiteImpl suite(store);
    // This one integer entry serves every case below: it gives the wrong kind when read as a text
    // or a boolean, and its value shows whether a refused write got through.
    ASSERT_EQ(suite.PutIntegerPreference("P", "n", 7), host::kNoErr);
    const auto before = store.Entries();
    bool flag = true;
    std::int32_t number = 42;
    double real = 1.5;
    char text[4] = "ab";
    struct Case {
        const char* name;
        // The calls are kept as functions that capture the output variables by reference, so one
        // loop can run them all and the sentinels can be checked once at the end.
        std::function<host::ErrCode()> call;
        host::ErrCode expected;
    };
    const Case cases[] = {
        {"a key that is not UTF-8, in a read", [&] { return suite.GetRealPreference("P", "n\xC3", &real); },
         host::kBadParameterErr},
        {"a prefix that is not UTF-8, in a read", [&] { return suite.GetIntegerPreference("P\xFF", "n", &number); },
         host::kBadParameterErr},
        {"a null key", [&] { return suite.GetStringPreference("P", nullptr, text, sizeof text); },
         host::kBadParameterErr},
        {"a key that is not UTF-8, in a write", [&] { return suite.PutIntegerPreference("P", "\xC0\xAF", 1); },
         host::kBadParameterErr},
        {"a value that is not UTF-8", [&] { return suite.PutStringPreference("P", "n", "\xC3"); },
         host::kBadParameterErr},
        {"a null output before a missing entry", [&] { return suite.GetIntegerPreference("P", "none", nullptr); },
         host::kBadParameterErr},
        {"an empty buffer before the wrong kind", [&] { return suite.GetStringPreference("P", "n", text, 0); },
         host::kBadParameterErr},
        {"a missing entry", [&] { return suite.GetIntegerPreference("P", "none", &number); }, host::kNotFoundErr},
        {"the wrong kind", [&] { return suite.GetBooleanPreference("P", "n", &flag); }, host::kWrongKindErr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(real, 1.5);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(store.Entries(), before);
}

TEST_F(PreferenceStoreTest, FlushReplacesTheFileWholeAndLeavesNoTemporary) {
    const fs::path file = folder_ / "a" / "b" / "preferences.json";  // folders are created
    PreferenceStore store(file, diagnostics_);
    ASSERT_EQ(store.PutInteger("P", "n", 1), host::kNoErr);
    ASSERT_EQ(store.Flush(), host::kNoErr);
    const std::string first = ReadBytes(file);
    ASSERT_NE(first.find("\"integer\": 1"), std::string::npos) << first;

    // A second name for the old file: an in-place rewrite would change what it shows.
    const fs::path old = file.parent_path() / "old";
    // A hard link names the same underlying file. If the flush renames a new file into place,
    // "old" keeps the first content; if it rewrote in place, "old" would show the new content as
    // well.
    fs::create_hard_link(file, old);
    ASSERT_EQ(store.PutString("P", "s", std::string(100000, 'x')), host::kNoErr);
    ASSERT_EQ(store.Flush(), host::kNoErr);
    EXPECT_EQ(ReadBytes(old), first);
    // The folder may hold only the link, the file and its lock: a leftover temporary would appear
    // as a fourth name.
    EXPECT_EQ(Listing(file.parent_path()), (std::vector<std::string>{"old", "preferences.json", kLock}));
    PreferenceStore reread(file, diagnostics_);
    EXPECT_EQ(reread.Entries(), store.Entries());

    // Not dirty: nothing is written, not even a removed file.
    fs::remove(file);
    EXPECT_EQ(store.Flush(), host::kNoErr);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(errors_.str(), "");
}

// A failed flush answers an error, keeps the store dirty, leaves what was there as it was and
// no temporary file; a later flush that can write succeeds.
TEST_F(PreferenceStoreTest, FlushIntoAFolderThatCannotBeWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root; the next tests fail other ways";
    PreferenceStore store(file_, diagnostics_);
    ASSERT_EQ(store.PutInteger("P", "n", 1), host::kNoErr);
    ASSERT_EQ(store.Flush(), host::kNoErr);
    const std::string before = ReadBytes(file_);
    // Without the write permission on the folder nothing can be created or renamed in it, though
    // the file inside is still readable. This makes the flush fail without touching the file's own
    // permissions.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_EQ(store.PutInteger("P", "n", 2), host::kNoErr);
    EXPECT_EQ(store.Flush(), kPrefsWriteErr);
    EXPECT_EQ(kept_.size(), 1u) << errors_.str();
    EXPECT_TRUE(store.Dirty());
    // Permissions are restored before the checks and the retry, and the fixture can only remove
    // the folder's content once it is writable again.
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(file_), before);
    EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"preferences.json", kLock}));
    // No new put is needed: the failed flush left the store dirty, so calling it again writes the
    // pending value 2.
    EXPECT_EQ(store.Flush(), host::kNoErr);
    EXPECT_FALSE(store.Dirty());
}

TEST_F(PreferenceStoreTest, FlushOntoADirectoryFails) {
    PreferenceStore store(file_, diagnostics_);
    // The folder appears after the store was opened on a missing path, so the load has nothing to
    // complain about and the fault is met only by the flush. The file inside it shows that nothing
    // is cleared out of the way.
    fs::create_directory(file_);
    WriteBytes(file_ / "inside", "kept");
    ASSERT_EQ(store.PutInteger("P", "n", 1), host::kNoErr);
    EXPECT_EQ(store.Flush(), kPrefsWriteErr);
    EXPECT_EQ(store.Flush(), kPrefsWriteErr);
    // One line for the run of failures, naming the file.
    ASSERT_EQ(kept_.size(), 1u) << errors_.str();
    // The stream adds the host's prefix and the newline to the kept message, so comparing them
    // also proves that nothing else was written.
    EXPECT_EQ(errors_.str(), "zidede-host: " + kept_[0] + "\n");
    EXPECT_TRUE(kept_[0].starts_with("cannot write preferences file \"" + file_.string() + "\": ")) << kept_[0];
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(ReadBytes(file_ / "inside"), "kept");
    // Not even the lock file is left: the flush gives up before making one when the target is a
    // folder.
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"preferences.json"});
    EXPECT_EQ(Listing(file_), std::vector<std::string>{"inside"});
}

TEST_F(PreferenceStoreTest, WriteCutShortLeavesTheOldFileWhole) {
    PreferenceStore store(file_, diagnostics_);
    ASSERT_EQ(store.PutInteger("P", "n", 1), host::kNoErr);
    ASSERT_EQ(store.Flush(), host::kNoErr);
    const std::string before = ReadBytes(file_);

    // The file size limit stops the write of a large file half-way, for root too.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered, because a process without privileges can raise it again up
    // to the hard limit, but could not raise a lowered hard limit. 4096 bytes is far below the
    // 100000-character text, so the write must stop part-way.
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    // Going over the size limit raises SIGXFSZ, whose default action ends the process. Ignored, it
    // lets the write fail with an error that the store can handle.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    ASSERT_EQ(store.PutString("P", "s", std::string(100000, 'x')), host::kNoErr);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // that the checks and the later tests run under normal conditions.
    const host::ErrCode result = store.Flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_EQ(result, kPrefsWriteErr);
    ASSERT_EQ(kept_.size(), 1u) << errors_.str();
    EXPECT_NE(kept_[0].find("write failed"), std::string::npos) << kept_[0];
    EXPECT_TRUE(store.Dirty());
    EXPECT_TRUE(store.Unsaved());
    EXPECT_EQ(ReadBytes(file_), before);
    EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"preferences.json", kLock}));
}

// A flush that fails for root too (the folder is a regular file): one error line for the run of
// failures, and the store is Unsaved() until a flush succeeds, as the next does once the way is
// clear.
TEST_F(PreferenceStoreTest, AFailedFlushIsUnsavedUntilARetrySucceeds) {
    // A regular file stands where the parent folder should be, so the path below it cannot be
    // created or opened whatever the user's rights.
    WriteBytes(folder_ / "sub", "a regular file");
    const fs::path file = folder_ / "sub" / "preferences.json";
    PreferenceStore store(file, diagnostics_);
    ASSERT_EQ(store.PutInteger("P", "n", 1), host::kNoErr);
    EXPECT_TRUE(store.Dirty());
    EXPECT_FALSE(store.Unsaved()) << "not written yet is not unsaved";
    EXPECT_EQ(store.Flush(), kPrefsWriteErr);
    EXPECT_TRUE(store.Unsaved());
    // Another change between two failures does not start a new run of reports: the count stays at
    // one line. It must also survive until the flush that works, which is why two entries are read
    // back at the end.
    ASSERT_EQ(store.PutInteger("P", "m", 2), host::kNoErr);
    EXPECT_EQ(store.Flush(), kPrefsWriteErr);
    EXPECT_TRUE(store.Unsaved());
    ASSERT_EQ(kept_.size(), 1u) << errors_.str();
    EXPECT_TRUE(kept_[0].starts_with("cannot write preferences file \"" + file.string() + "\": ")) << kept_[0];

    // Once the obstacle is gone the flush makes the folder itself and writes both pending entries,
    // which clears both the unsaved and the dirty state.
    fs::remove(folder_ / "sub");
    EXPECT_EQ(store.Flush(), host::kNoErr);
    EXPECT_FALSE(store.Unsaved());
    EXPECT_FALSE(store.Dirty());
    PreferenceStore reread(file, diagnostics_);
    EXPECT_EQ(reread.Entries().size(), 2u);
    EXPECT_EQ(reread.Entries(), store.Entries());
}

TEST_F(PreferenceStoreTest, AFileKeepsItsPermissionBitsAndANewOneIsTheOwnersOnly) {
    // 0640 differs from the 0600 given to a new file, so the second case can tell bits carried
    // over from bits set afresh. This matters because the flush replaces the file, and a
    // replacement has permissions of its own.
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    struct Case {
        const char* name;
        std::optional<fs::perms> before;
        fs::perms after;
    };
    for (const Case& c :
         {Case{"new", std::nullopt, fs::perms::owner_read | fs::perms::owner_write}, Case{"existing", kept, kept}}) {
        // Removing a file that does not exist is not an error here, so the first round passes
        // through as well; the second starts without the file the first one wrote.
        fs::remove(file_);
        if (c.before) {
            WriteBytes(file_, Valid("{}"));
            // The bits are set explicitly because those of a newly written file depend on the
            // process's umask.
            fs::permissions(file_, *c.before);
        }
        PreferenceStore store(file_, diagnostics_);
        ASSERT_EQ(store.PutInteger("P", "n", 1), host::kNoErr);
        ASSERT_EQ(store.Flush(), host::kNoErr) << c.name;
        EXPECT_EQ(fs::status(file_).permissions(), c.after) << c.name;
    }
    EXPECT_EQ(errors_.str(), "");
}

// Brackets inside texts, quotes escaped among them, are no nesting.
TEST_F(PreferenceStoreTest, BracketsInTextsAreNotNesting) {
    // In JSON the text starts with an escaped backslash and an escaped quote, and ends with an
    // escaped backslash just before the real closing quote. A scan that took that last quote for
    // an escaped one would run past the end of the text and count brackets wrongly.
    WriteBytes(file_, Valid(R"({"P": {"s": {"string": "\\\"[[[[[[[[[[{{{{{{{{{{\\"}}})"));
    PreferenceStore store(file_, diagnostics_);
    EXPECT_EQ(errors_.str(), "");
    char read[64];
    ASSERT_EQ(store.GetString("P", "s", read, sizeof read), host::kNoErr);
    EXPECT_STREQ(read, R"(\"[[[[[[[[[[{{{{{{{{{{\)");
}

// Two hosts on one file: each flush reads what is there, puts its own changes over it and
// writes the whole, so neither loses the other's keys.
TEST_F(PreferenceStoreTest, TwoStoresOnOneFileKeepEachOthersKeys) {
    WriteBytes(file_, Valid(R"({"P": {"shared": {"integer": 1}}})"));
    // Both stores load shared = 1 before either changes anything, so each later works from a view
    // that the other has made stale.
    PreferenceStore first(file_, diagnostics_), second(file_, diagnostics_);
    ASSERT_EQ(first.PutInteger("P", "a", 1), host::kNoErr);
    ASSERT_EQ(second.PutInteger("P", "b", 2), host::kNoErr);
    ASSERT_EQ(second.PutInteger("P", "shared", 5), host::kNoErr);
    // The first flush writes "a" beside shared = 1. The second reads that file again, then lays
    // "b" and shared = 5 over it, so "a" survives.
    ASSERT_EQ(first.Flush(), host::kNoErr);
    ASSERT_EQ(second.Flush(), host::kNoErr);
    // The first never changed "shared": its next flush keeps the second's value.
    ASSERT_EQ(first.PutString("P", "a", "again"), host::kNoErr);
    ASSERT_EQ(first.Flush(), host::kNoErr);

    using Value = PreferenceStore::Value;
    const std::map<PreferenceStore::Key, Value> expected = {{{"P", "a"}, Value(std::string("again"))},
                                                            {{"P", "b"}, Value(std::int32_t{2})},
                                                            {{"P", "shared"}, Value(std::int32_t{5})}};
    EXPECT_EQ(PreferenceStore(file_, diagnostics_).Entries(), expected);
    EXPECT_EQ(first.Entries(), expected) << "a flush reads the other's entries too";
    EXPECT_EQ(errors_.str(), "");
}

// The same key changed by both: the later flush writes its value and says it did, in one line.
TEST_F(PreferenceStoreTest, AKeyBothStoresChangedTakesTheLaterFlushAndIsReported) {
    // Both start from a missing file, so the first flush meets no rival value and stays silent.
    // The second finds "k" in the file with a value it did not load, while having changed "k"
    // itself, which is the conflict to report; "own" is not named because only this store changed
    // it.
    PreferenceStore first(file_, diagnostics_), second(file_, diagnostics_);
    ASSERT_EQ(first.PutInteger("P", "k", 1), host::kNoErr);
    ASSERT_EQ(second.PutInteger("P", "k", 2), host::kNoErr);
    ASSERT_EQ(second.PutInteger("P", "own", 3), host::kNoErr);
    ASSERT_EQ(first.Flush(), host::kNoErr);
    EXPECT_EQ(errors_.str(), "");
    ASSERT_EQ(second.Flush(), host::kNoErr);
    ASSERT_EQ(kept_.size(), 1u) << errors_.str();
    EXPECT_EQ(kept_[0], "preferences file \"" + file_.string() +
                            "\": \"P/k\" was changed by another program too; this host's values are written");
    std::int32_t number = 0;
    EXPECT_EQ(PreferenceStore(file_, diagnostics_).GetInteger("P", "k", &number), host::kNoErr);
    EXPECT_EQ(number, 2);
}

// A file damaged on disk by the time of the flush is set aside, and the store written whole.
TEST_F(PreferenceStoreTest, AFileDamagedBeforeTheFlushIsSetAsideAndTheStoreWrittenWhole) {
    WriteBytes(file_, Valid(R"({"P": {"loaded": {"boolean": true}}})"));
    PreferenceStore store(file_, diagnostics_);
    ASSERT_EQ(store.PutInteger("P", "n", 1), host::kNoErr);
    // The damage comes after the load, so the entry "loaded" now exists only in the store's
    // memory. The flush has nothing to merge with and must write that entry along with the new
    // one.
    WriteBytes(file_, "{garbage");
    ASSERT_EQ(store.Flush(), host::kNoErr);
    ASSERT_EQ(kept_.size(), 1u) << errors_.str();
    EXPECT_NE(kept_[0].find("is damaged"), std::string::npos) << kept_[0];
    EXPECT_NE(kept_[0].find("this host's preferences are written whole"), std::string::npos) << kept_[0];
    // The damaged bytes are kept under the set-aside name rather than overwritten, so the user can
    // still recover something from them.
    EXPECT_EQ(ReadBytes(fs::path(file_.string() + ".damaged")), "{garbage");
    EXPECT_EQ(PreferenceStore(file_, diagnostics_).Entries(), store.Entries());
    EXPECT_EQ(store.Entries().size(), 2u);
}

// What the preference file must not be: anything but a regular file is reported in one line and
// left alone, and nothing is written there (nor beside it) in the session.
TEST_F(PreferenceStoreTest, APreferenceFileThatIsNotARegularFileIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    // Each maker puts one kind of non-regular file at the path. Plainly opening a FIFO for reading
    // waits for a writer, so a store that did so would hang here. The device is reached through a
    // symbolic link, which shows that the type of the link's target is what counts.
    const Case cases[] = {
        {"folder",
         [](const fs::path& path) {
             fs::create_directory(path);
             WriteBytes(path / "inside", "kept");
         },
         fs::file_type::directory},
        {"fifo", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"device", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }, fs::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = folder_ / c.name, file = folder / "preferences.json";
        fs::create_directory(folder);
        c.make(file);
        // Each case has its own reports, so the count of one line is not mixed up with the cases
        // before it.
        std::ostringstream errors;
        std::vector<std::string> kept;
        StreamDiagnostics diagnostics(errors, &kept);
        PreferenceStore store(file, diagnostics);
        ASSERT_EQ(kept.size(), 1u) << errors.str();
        EXPECT_NE(kept[0].find("is not a regular file; left alone"), std::string::npos) << kept[0];
        EXPECT_TRUE(store.Entries().empty());

        // The refusal found at load lasts: the put is accepted in memory, the flush fails without
        // a second line, and the change counts as unsaved.
        ASSERT_EQ(store.PutInteger("P", "n", 1), host::kNoErr);
        EXPECT_EQ(store.Flush(), kPrefsWriteErr);
        EXPECT_TRUE(store.Unsaved());
        EXPECT_EQ(kept.size(), 1u) << errors.str();
        // The object is still of the same type and nothing was created beside it: no lock, no
        // temporary and no set-aside copy.
        EXPECT_EQ(fs::status(file).type(), c.type);
        EXPECT_EQ(Listing(folder), std::vector<std::string>{"preferences.json"});
        if (c.type == fs::file_type::directory) {
            EXPECT_EQ(Listing(file), std::vector<std::string>{"inside"});
        }
    }
}

// A sound file that cannot be opened at the start (no descriptor left, in a child process) is
// reported in one line and left alone: not set aside, and not overwritten by the next flush.
TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndNotOverwritten) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own to check the report's call";
#endif
    const std::string sound = Valid(R"({"P": {"n": {"integer": 1}}})");
    WriteBytes(file_, sound);
    // The child cannot pass its test results to the parent's GoogleTest, so it sends a text
    // through this pipe and the parent checks that.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        std::ostringstream errors;
        StreamDiagnostics diagnostics(errors);
        rlimit saved{};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        // open returns the lowest free number, and the limit is one more than the highest number
        // allowed. If 0 to 4 are in use, lowest is 5, and a soft limit of 5 leaves no number to
        // give: further opens fail with EMFILE while the open descriptors keep working.
        const int lowest = ::open("/dev/null", O_RDONLY);
        ::close(lowest);
        rlimit none = saved;
        none.rlim_cur = static_cast<rlim_t>(lowest);  // every further open fails: too many open files
        ::setrlimit(RLIMIT_NOFILE, &none);
        // Only the load runs under the limit. It is restored before the flush, so a refusal there
        // comes from what the store remembered about the load and not from a lack of descriptors.
        PreferenceStore store(file_, diagnostics);
        ::setrlimit(RLIMIT_NOFILE, &saved);
        std::string outcome = errors.str();
        outcome += "entries " + std::to_string(store.Entries().size()) + "\n";
        store.PutInteger("P", "n", 2);
        outcome += "flush " + std::string(store.Flush() == kPrefsWriteErr ? "refused" : "wrote") + "\n";
        outcome += "unsaved " + std::to_string(store.Unsaved()) + "\n";
        // The text is short enough to fit in the pipe at once. The child then leaves with _exit,
        // which runs no destructors or exit handlers, so it cannot remove the temporary folder
        // that the parent still needs.
        const ssize_t wrote = ::write(channel[1], outcome.data(), outcome.size());
        ::_exit(wrote == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string outcome;
    char buffer[512];
    // read returns 0 only when no write end is open any more, so the parent had to close its own
    // first. Reading comes before waiting, so that the child could never be stuck on a full pipe.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << outcome;

    const std::string report = "zidede-host: preferences file \"" + file_.string() +
                               "\" cannot be read: " + std::strerror(EMFILE) +
                               "; left alone and not written in this session; starting with empty preferences\n";
    EXPECT_EQ(outcome, report + "entries 0\nflush refused\nunsaved 1\n");
    EXPECT_EQ(ReadBytes(file_), sound);
    // The file is sound, so it must not be set aside as damaged either: the folder holds it alone,
    // without a lock.
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"preferences.json"});
}

struct DamagedCase {
    // It is also the end of the generated test's name, so it must be unique in the list and made
    // of letters and digits.
    const char* name;
    // A std::string and not a C string, since one of the cases contains a zero byte.
    std::string bytes;
};
// GoogleTest calls this to show the parameter; without it a failure could print the raw bytes,
// which run to 200000 characters in the deeply nested cases.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// For the text it is given here, the last six bytes are a space, the digit 1 and four closing
// braces, so the file stops right after "integer": with no value. The argument must have at least
// six bytes, or the unsigned length would wrap and nothing would be cut.
std::string Truncated(std::string whole) { return whole.substr(0, whole.size() - 6); }

// `depth` arrays, each inside the last.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// There is a zero byte in the middle, so the case below builds its string with an explicit length,
// sizeof less the final terminator; otherwise the bytes after the zero would be lost.
constexpr char kGarbage[] = "\x89PNG\r\n\x1A\n\0\xFF\xFE garbage";

class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsReportedOnceSetAsideAndTheStoreStartsEmpty) {
    const std::string& bytes = GetParam().bytes;
    WriteBytes(file_, bytes);
    fs::path aside = file_;
    aside += ".damaged";
    // The set-aside name is already taken, to show that the newer damaged file replaces the older
    // one and the rename does not fail on it.
    WriteBytes(aside, "an older damaged file");

    PreferenceStore store(file_, diagnostics_);
    const std::string report = errors_.str();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_EQ(kept_.size(), 1u);
    EXPECT_TRUE(report.ends_with("\n")) << report;
    EXPECT_NE(report.find(file_.string()), std::string::npos) << report;
    EXPECT_TRUE(store.Entries().empty());
    // Starting empty is not a change to save, so a flush at this point has no reason to write.
    EXPECT_FALSE(store.Dirty());
    std::int32_t number = 5;
    // Many of the cases spell an entry "n" under "P"; nothing of a file that fails may be loaded,
    // not even the parts read before the fault.
    EXPECT_EQ(store.GetInteger("P", "n", &number), host::kNotFoundErr);
    EXPECT_EQ(number, 5);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(ReadBytes(aside), bytes);

    std::ostringstream again;
    StreamDiagnostics againDiagnostics(again);
    // The damaged file has been moved away, so the next start sees a missing file, which is not
    // worth a message.
    PreferenceStore next(file_, againDiagnostics);
    EXPECT_EQ(again.str(), "") << "reported once";
}

// Each file breaks one rule, several of them by the smallest step: 2147483648 and -2147483649 lie
// one outside the 32-bit range, 1.0 is a real where the version must be an integer, and "NaN"
// differs from the accepted "nan" by case alone. The cases 100000 levels deep would exhaust the
// stack of a reader that recursed without a bound. The surrogate is in a raw literal so that its
// escape reaches the JSON parser, while the invalid byte needs an ordinary one.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Empty", ""}, DamagedCase{"Truncated", Truncated(Valid(R"({"P": {"n": {"integer": 1}}})"))},
        DamagedCase{"Garbage", std::string(kGarbage, sizeof kGarbage - 1)}, DamagedCase{"NotAnObject", "[1, 2, 3]"},
        DamagedCase{"DeepNesting", std::string(100000, '[') + std::string(100000, ']')},
        DamagedCase{"DeepVersion",
                    R"({"format": "zidede-host preferences", "version": )" + Nested(100000) + R"(, "entries": {}})"},
        DamagedCase{"DeepEntryValue", Valid(R"({"P": {"n": {"integer": )" + Nested(100000) + "}}}")},
        DamagedCase{"WrongFormat", R"({"format": "other", "version": 1, "entries": {}})"},
        DamagedCase{"WrongVersion", R"({"format": "zidede-host preferences", "version": 2, "entries": {}})"},
        DamagedCase{"RealVersion", R"({"format": "zidede-host preferences", "version": 1.0, "entries": {}})"},
        DamagedCase{"UnknownMember", R"({"format": "zidede-host preferences", "version": 1, "entries": {}, "x": 0})"},
        DamagedCase{"EntriesNotObject", Valid("[]")}, DamagedCase{"PrefixNotObject", Valid(R"({"P": 3})")},
        DamagedCase{"WrongKindValue", Valid(R"({"P": {"n": {"integer": "100"}}})")},
        DamagedCase{"RealInteger", Valid(R"({"P": {"n": {"integer": 1.5}}})")},
        DamagedCase{"IntegerOutOfRange", Valid(R"({"P": {"n": {"integer": 2147483648}}})")},
        DamagedCase{"IntegerBelowRange", Valid(R"({"P": {"n": {"integer": -2147483649}}})")},
        DamagedCase{"HugeInteger", Valid(R"({"P": {"n": {"integer": 18446744073709551616}}})")},
        DamagedCase{"BadRealWord", Valid(R"({"P": {"n": {"real": "NaN"}}})")},
        DamagedCase{"RealOverflow", Valid(R"({"P": {"n": {"real": 1e400}}})")},
        DamagedCase{"TwoKinds", Valid(R"({"P": {"n": {"integer": 1, "real": 1.0}}})")},
        DamagedCase{"NoKind", Valid(R"({"P": {"n": {}}})")},
        DamagedCase{"UnknownKind", Valid(R"({"P": {"n": {"colour": 1}}})")},
        DamagedCase{"BareValue", Valid(R"({"P": {"n": 1}})")},
        DamagedCase{"InvalidUtf8", Valid("{\"P\": {\"n\": {\"string\": \"caf\xC3\"}}}")},
        DamagedCase{"LoneSurrogate", Valid(R"({"P": {"n": {"string": "\ud800"}}})")},
        DamagedCase{"BytesAfter", Valid("{}") + " x"}, DamagedCase{"SecondDocument", Valid("{}") + Valid("{}")}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return std::string(param.param.name); });

// A damaged file that cannot be set aside (a folder has its set-aside name) is the user's only
// copy: found at load or when a flush reads it again, it is left as it is, in one line, and
// nothing is written over it.
TEST_F(PreferenceStoreTest, ADamagedFileThatCannotBeSetAsideIsLeftAsItIs) {
    const std::string damaged = Truncated(Valid(R"({"P": {"n": {"integer": 1}}})"));
    const std::string sound = Valid(R"({"P": {"n": {"integer": 1}}})");
    struct Case {
        const char* name;
        bool damagedAtLoad;
        const char* report;  // the one line's end
    };
    const Case cases[] = {
        {"at load", true, "; left alone and not written in this session; starting with empty preferences"},
        {"at a flush", false, "; nothing is written there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = folder_ / c.name, file = folder / "preferences.json";
        // A folder under the set-aside name makes the rename of a regular file onto it fail, for
        // root as well.
        fs::create_directories(folder / "preferences.json.damaged");
        WriteBytes(file, c.damagedAtLoad ? damaged : sound);
        std::ostringstream errors;
        std::vector<std::string> kept;
        StreamDiagnostics diagnostics(errors, &kept);
        PreferenceStore store(file, diagnostics);
        // In the second case the store has loaded a sound file, and the damage is first met when
        // the flush reads the file again.
        if (!c.damagedAtLoad) WriteBytes(file, damaged);
        ASSERT_EQ(store.PutInteger("P", "m", 2), host::kNoErr);
        // Two flushes, and still one line in all: at load the report has already been made, and at
        // a flush the second failure belongs to the same run.
        EXPECT_EQ(store.Flush(), kPrefsWriteErr);
        EXPECT_EQ(store.Flush(), kPrefsWriteErr);
        EXPECT_TRUE(store.Unsaved());
        ASSERT_EQ(kept.size(), 1u) << errors.str();
        EXPECT_NE(kept[0].find("is damaged"), std::string::npos) << kept[0];
        EXPECT_NE(kept[0].find("could not set it aside as \"" + file.string() + ".damaged\""), std::string::npos)
            << kept[0];
        EXPECT_TRUE(kept[0].ends_with(c.report)) << kept[0];
        EXPECT_EQ(ReadBytes(file), damaged);
        // The file must not have been moved into the folder either.
        EXPECT_TRUE(fs::is_empty(folder / "preferences.json.damaged"));
    }
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutMessage) {
    // Even the parent folder is missing. Opening the store must not create it: folders are made by
    // a flush that has something to write.
    PreferenceStore store(folder_ / "none" / "preferences.json", diagnostics_);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(errors_.str(), "");
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{});
}

TEST(PreferenceStoreDefaultPath, FollowsXdgConfigHomeThenHome) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied because later setenv calls may invalidate what getenv returned. The
    // pointers themselves are used afterwards only to tell whether the variable was set.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/tmp/xdg/zidede-host/preferences.json"));
    ::setenv("XDG_CONFIG_HOME", "", 1);
    // An empty XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME, just
    // as when the variable is removed.
    EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/home/someone/.config/zidede-host/preferences.json"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/home/someone/.config/zidede-host/preferences.json"));

    // A variable that was not set is removed again rather than left empty, so later tests in this
    // process see the environment as it was. The checks above are EXPECT and not ASSERT, so a
    // failure still reaches this point.
    savedXdg ? ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace emu
