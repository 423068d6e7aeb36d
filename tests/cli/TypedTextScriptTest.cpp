// A script line that types a text that is not UTF-8 into the panel or a dialog fails with the
// reason `draw text` gives, as the script is checked: none of its lines runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/Dump.h"
#include "cli/Session.h"
#include "support/SessionScript.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kStart = "tool select \"Zidede Tool\"\ndrag 100 100 200 150\n";

struct Case {
    const char* name;
    std::string script;  // after kStart
    std::string error;
};

class TypedTextScriptTest : public ::testing::TestWithParam<Case> {
protected:
    TypedTextScriptTest() {
        options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
        options_.preferencesFile = folder_ / "preferences.json";
        options_.errors = &errors_;
    }

    zidede::testing::TempFolder temp_{"typed-text"};
    fs::path folder_ = temp_.path();
    std::ostringstream errors_;
    emu::HostOptions options_;
};

const Case kCases[] = {
    {"PanelField", "panel text 48 \"Vis\xFF\"\nmouse move 150 150\n", "3: the text is not UTF-8"},
    {"PanelFieldTruncated", "panel text 48 \"Vis \xC3\"\n", "3: the text is not UTF-8"},
    {"DialogField", "panel choose 47 11\ndialog text 12 \"Vis\xFF\"\ndialog click 1\n", "4: the text is not UTF-8"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The line fails with the reason before any line runs: no label is drawn, the panel's free text
// and the stored first preferred text are the factory ones.
TEST_P(TypedTextScriptTest, FailsWithTheReasonAndTypesNothing) {
    const Case& c = GetParam();
    emu::Session session(options_);
    session.Launch();
    EXPECT_EQ(zidede::testing::RunScript(session, std::string(kStart) + c.script, folder_), c.error);
    const json dump = json::parse(emu::DumpSession(session.Core()));
    EXPECT_TRUE(dump["document"]["layers"][0]["art"].empty());
    EXPECT_EQ(dump["panel"]["items"]["48"]["text"], "Customized text 1");
    bool stored = false;
    for (const json& entry : dump["preferences"])
        if (entry["key"] == "TexteLibre1") {
            stored = true;
            EXPECT_EQ(entry["value"], "Customized text 1");
        }
    EXPECT_TRUE(stored);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TypedTextScriptTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
