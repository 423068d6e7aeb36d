// Several hosts on one preference file, each a store in this process, their reads, puts and
// flushes interleaved in an order the test sets: only what a host really changed reaches the
// file; a copy of what it saw never overwrites another host's newer value.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/StreamDiagnostics.h"
#include "prefs/PreferenceStore.h"
#include "support/TestFiles.h"

namespace emu {
namespace {

namespace fs = std::filesystem;
using zidede::testing::WriteBytes;

constexpr char kPrefix[] = "P";

class SharedFileTest : public ::testing::Test {
protected:
    // A file holding `entries`, integers under kPrefix.
    void Write(const std::vector<std::pair<std::string, std::int32_t>>& entries) {
        std::string text = R"({"format": "zidede-host preferences", "version": 1, "entries": {"P": {)";
        for (std::size_t i = 0; i < entries.size(); ++i)
            text += (i > 0 ? ", \"" : "\"") + entries[i].first + R"(": {"integer": )" +
                    std::to_string(entries[i].second) + "}";
        WriteBytes(file_, text + "}}}");
    }
    // The entry as a newly started host reads it; none when missing.
    std::optional<std::int32_t> OnDisk(const char* key) {
        std::int32_t value = 0;
        std::ostringstream ignored;
        StreamDiagnostics quiet(ignored);
        if (PreferenceStore(file_, quiet).GetInteger(kPrefix, key, &value) != host::kNoErr) return std::nullopt;
        return value;
    }
    std::unique_ptr<PreferenceStore> Host() { return std::make_unique<PreferenceStore>(file_, diagnostics_); }

    zidede::testing::TempFolder temp_{"shared-prefs"};
    fs::path file_ = temp_.path() / "preferences.json";
    std::ostringstream errors_;
    StreamDiagnostics diagnostics_{errors_};
};

// Host A is slow: it read the file at its start, and its dialog's OK puts every setting from the
// copy it made then. Host B, started later, changes the magnetism and writes it. A then writes a
// change of its own (reading B's value into its store), and its next OK puts its copy again:
// B's magnetism stays, A's line weight is written each time.
TEST_F(SharedFileTest, AHostsStaleCopyLeavesAnotherHostsNewerValue) {
    Write({{"Magnetisme", 8}, {"Epaisseur", 1}});
    const auto a = Host();
    std::int32_t copy = 0;  // A's copy of the magnetism, read once
    ASSERT_EQ(a->GetInteger(kPrefix, "Magnetisme", &copy), host::kNoErr);

    const auto b = Host();
    ASSERT_EQ(b->PutInteger(kPrefix, "Magnetisme", 50), host::kNoErr);
    ASSERT_EQ(b->Flush(), host::kNoErr);

    for (const std::int32_t weight : {2, 3}) {
        SCOPED_TRACE(weight);
        ASSERT_EQ(a->PutInteger(kPrefix, "Epaisseur", weight), host::kNoErr);
        ASSERT_EQ(a->PutInteger(kPrefix, "Magnetisme", copy), host::kNoErr);
        ASSERT_EQ(a->Flush(), host::kNoErr);
        EXPECT_EQ(OnDisk("Magnetisme"), 50);
        EXPECT_EQ(OnDisk("Epaisseur"), weight);
    }
    std::int32_t now = 0;
    ASSERT_EQ(a->GetInteger(kPrefix, "Magnetisme", &now), host::kNoErr);
    EXPECT_EQ(now, 50) << "A's store holds B's value";
    EXPECT_EQ(errors_.str(), "") << "no key was changed by two hosts";
}

// Several hosts each confirm a dialog of every field, from a copy read at their start, again and
// again, each changing only its own field, their flushes in turn: every host's last value stays.
TEST_F(SharedFileTest, HostsConfirmingEveryFieldInTurnKeepEachOnesOwnLastValue) {
    constexpr int kHosts = 4, kRounds = 5;
    const std::vector<std::string> keys = {"f0", "f1", "f2", "f3"};
    Write({{"f0", 0}, {"f1", 0}, {"f2", 0}, {"f3", 0}});
    std::vector<std::unique_ptr<PreferenceStore>> hosts;
    std::vector<std::vector<std::int32_t>> copies(kHosts);
    for (int h = 0; h < kHosts; ++h) {
        hosts.push_back(Host());
        for (const std::string& key : keys) {
            std::int32_t value = -1;
            ASSERT_EQ(hosts.back()->GetInteger(kPrefix, key, &value), host::kNoErr);
            copies[h].push_back(value);
        }
    }
    for (int round = 1; round <= kRounds; ++round) {
        for (int h = 0; h < kHosts; ++h) {
            copies[h][h] = 100 * h + round;
            for (int k = 0; k < kHosts; ++k)
                ASSERT_EQ(hosts[h]->PutInteger(kPrefix, keys[k], copies[h][k]), host::kNoErr);
            ASSERT_EQ(hosts[h]->Flush(), host::kNoErr);
        }
    }
    for (int h = 0; h < kHosts; ++h) EXPECT_EQ(OnDisk(keys[h].c_str()), 100 * h + kRounds) << keys[h];
    EXPECT_EQ(errors_.str(), "");
}

// What this host has seen of a key decides whether a put of it is a change: the value read at
// load or by a Get, or written by its flush. "Other" is a second host writing between A's steps.
struct SeenCase {
    const char* name;
    std::function<void(PreferenceStore& a, PreferenceStore& other)> steps;
    std::optional<std::int32_t> expected;  // "k" on disk at the end; none: no entry
};
void PrintTo(const SeenCase& c, std::ostream* out) { *out << c.name; }

class SeenValue : public SharedFileTest, public ::testing::WithParamInterface<SeenCase> {};

const SeenCase kSeenCases[] = {
    {"a change put back to the value seen is withdrawn",
     [](PreferenceStore& a, PreferenceStore& other) {
         a.PutInteger(kPrefix, "k", 20);
         a.PutInteger(kPrefix, "k", 8);
         EXPECT_FALSE(a.Dirty());
         other.PutInteger(kPrefix, "k", 50);
         other.Flush();
         a.Flush();
     },
     50},
    {"a Get of the newer value makes the old one a change",
     [](PreferenceStore& a, PreferenceStore& other) {
         other.PutInteger(kPrefix, "k", 50);
         other.Flush();
         a.PutInteger(kPrefix, "mine", 1);
         a.Flush();
         std::int32_t read = 0;
         a.GetInteger(kPrefix, "k", &read);
         EXPECT_EQ(read, 50);
         a.PutInteger(kPrefix, "k", 8);
         EXPECT_TRUE(a.Dirty());
         a.Flush();
     },
     8},
    {"a put of the newer value seen in a flush is no change",
     [](PreferenceStore& a, PreferenceStore& other) {
         other.PutInteger(kPrefix, "k", 50);
         other.Flush();
         a.PutInteger(kPrefix, "mine", 1);
         a.Flush();
         a.PutInteger(kPrefix, "k", 50);
         EXPECT_FALSE(a.Dirty());
         // Then the old one: this host has now seen 50, so 8 is its choice.
         a.PutInteger(kPrefix, "k", 8);
         a.Flush();
     },
     8},
    {"a value this host wrote is what it saw",
     [](PreferenceStore& a, PreferenceStore& other) {
         a.PutInteger(kPrefix, "k", 20);
         a.Flush();
         other.PutInteger(kPrefix, "k", 50);
         other.Flush();
         a.PutInteger(kPrefix, "mine", 1);
         a.Flush();  // reads 50 into A's store, unseen
         a.PutInteger(kPrefix, "mine", 2);
         a.PutInteger(kPrefix, "k", 20);
         a.Flush();
     },
     50},
    {"a key another host removed stays removed",
     [](PreferenceStore& a, PreferenceStore&) {
         WriteBytes(a.File(), R"({"format": "zidede-host preferences", "version": 1, "entries": {}})");
         a.PutInteger(kPrefix, "mine", 1);
         a.PutInteger(kPrefix, "k", 8);
         a.Flush();
         a.PutInteger(kPrefix, "k", 8);
         EXPECT_FALSE(a.Dirty());
     },
     std::nullopt},
    {"a key changed after another host removed it is written",
     [](PreferenceStore& a, PreferenceStore&) {
         WriteBytes(a.File(), R"({"format": "zidede-host preferences", "version": 1, "entries": {}})");
         a.PutInteger(kPrefix, "k", 9);
         a.Flush();
     },
     9},
};

TEST_P(SeenValue, DecidesWhatReachesTheFile) {
    Write({{"k", 8}});
    const auto a = Host();
    const auto other = Host();
    GetParam().steps(*a, *other);
    EXPECT_FALSE(a->Dirty());
    EXPECT_EQ(OnDisk("k"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeenValue, ::testing::ValuesIn(kSeenCases),
                         [](const ::testing::TestParamInfo<SeenCase>& cas) {
                             std::string name;
                             for (const char c : std::string(cas.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace emu
