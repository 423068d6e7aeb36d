// Undo and redo in scripts, on labels the real plug-in draws: the document as the dump shows it
// comes back, the plug-in's handles find its art again, and the dump counts the steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "base/Handles.h"
#include "cli/Dump.h"
#include "cli/Session.h"
#include "support/SessionScript.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A label drawn by the labels tool; its pole runs through (214, 150) (SelectionScriptTest.cpp).
constexpr const char* kLabel =
    "tool select \"Zidede Tool\"\n"
    "drag 100 100 200 150\n";
constexpr const char* kLabelName = "Label (round square +)";

class UndoScriptTest : public ::testing::Test {
protected:
    UndoScriptTest() {
        options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
        options_.preferencesFile = folder_ / "preferences.json";
        options_.errors = &errors_;
    }

    std::unique_ptr<emu::Session> Launched() {
        auto session = std::make_unique<emu::Session>(options_);
        session->Launch();
        return session;
    }
    // Runs a script in a session; the error line, empty when it ran through.
    std::string Run(emu::Session& session, const std::string& script) {
        return zidede::testing::RunScript(session, script, folder_);
    }
    static json Dump(emu::Session& session) { return json::parse(emu::DumpSession(session.Core())); }

    zidede::testing::TempFolder temp_{"undo-script"};
    fs::path folder_ = temp_.path();
    std::ostringstream errors_;
    emu::HostOptions options_;
};

// The dump's document before a step is its document after `undo`; after `redo`, it is the one
// after the step. Each step's lines make one step.
TEST_F(UndoScriptTest, UndoAndRedoGiveTheDocumentBackAsTheDumpShowsIt) {
    const struct {
        const char* what;
        std::string before;
        std::string step;
    } cases[] = {
        {"a label drawn", "tool select \"Zidede Tool\"\n", "drag 100 100 200 150\n"},
        {"a label taken up by its pole and drawn again", kLabel, "drag 214 150 260 300\n"},
        {"a gesture of mouse lines", kLabel,
         "mouse down 214 150\nmouse drag 230 200\nmouse drag 250 260\nmouse up 250 260\n"},
        {"a second label beside the first", kLabel, "drag 300 500 380 560\n"},
        {"the pending label redrawn by the panel", kLabel, "panel set 16 3\n"},
        {"the label's shape chosen on the panel", kLabel, "panel click 8\n"},
        {"art deleted", std::string(kLabel) + "draw rect 400 400 50 50\n", "select all\ndelete\n"},
        {"a layer made", kLabel, "layer new \"Notes\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto session = Launched();
        ASSERT_EQ(Run(*session, c.before), "");
        const json before = Dump(*session);
        ASSERT_EQ(Run(*session, c.step), "");
        const json after = Dump(*session);
        ASSERT_NE(after["document"], before["document"]);
        EXPECT_EQ(after["host"]["undo"], before["host"]["undo"].get<int>() + 1);
        ASSERT_EQ(Run(*session, "undo"), "");
        EXPECT_EQ(Dump(*session)["document"], before["document"]);
        ASSERT_EQ(Run(*session, "redo"), "");
        EXPECT_EQ(Dump(*session)["document"], after["document"]);
    }
}

// The plug-in keeps its label's group by handle: undoing the label's creation leaves the handle
// finding nothing, and redoing it finds the group again, which the tool then takes up as before.
// A label drawn after an undo gets fresh ids.
TEST_F(UndoScriptTest, ALabelsHandleFindsItsGroupOnlyWhileItIsThere) {
    auto session = Launched();
    ASSERT_EQ(Run(*session, kLabel), "");
    emu::Host& host = session->Core();
    const emu::Art* group = host.CurrentDocument()->Layers()[0]->group->top;
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->name, kLabelName);
    const host::ArtHandle handle = emu::Document::Handle(group);
    const std::uint64_t id = group->id;
    host::ArtSuite& art = *host.Suites().Find<host::ArtSuite>();

    ASSERT_EQ(Run(*session, "undo"), "");
    EXPECT_FALSE(art.IsLiveArt(handle));
    EXPECT_EQ(host.CurrentDocument()->Layers()[0]->group->top, nullptr);
    ASSERT_EQ(Run(*session, "redo"), "");
    ASSERT_TRUE(art.IsLiveArt(handle));
    char name[64] = {};
    EXPECT_EQ(art.GetArtName(handle, name, sizeof name, nullptr), host::kNoErr);
    EXPECT_STREQ(name, kLabelName);

    // Taken up by its pole after the redo: the same group, its pole moved.
    ASSERT_EQ(Run(*session, "drag 214 150 260 300"), "");
    const json moved = Dump(*session)["document"]["layers"][0]["art"];
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(art.IsLiveArt(handle));
    EXPECT_EQ(moved[0]["children"][2]["children"][0]["segments"][1]["p"], json::parse("[260, 300]"));

    ASSERT_EQ(Run(*session, "undo\nundo\n" + std::string(kLabel)), "");
    const emu::Art* redrawn = host.CurrentDocument()->Layers()[0]->group->top;
    ASSERT_NE(redrawn, nullptr);
    EXPECT_GT(redrawn->id, id);
    EXPECT_FALSE(art.IsLiveArt(handle));
}

TEST_F(UndoScriptTest, UndoAndRedoWithoutAStepAreErrors) {
    const struct {
        const char* script;
        std::string error;
    } cases[] = {
        {"undo", "1: nothing to undo"},
        {"redo", "1: nothing to redo"},
        {"draw line 0 0 1 1\nundo\nundo", "3: nothing to undo"},
        {"draw line 0 0 1 1\nundo\ndraw line 0 0 2 2\nredo", "4: nothing to redo"},
        {"mouse down 0 0\nundo", "2: undo while the mouse button is down"},
        {"draw line 0 0 1 1\nundo\nmouse down 0 0\nredo", "4: redo while the mouse button is down"},
    };
    for (const auto& c : cases) {
        auto session = Launched();
        EXPECT_EQ(Run(*session, c.script), c.error) << c.script;
    }
}

// The dump's "undo" and "redo" count the steps and "modified" tells whether the document differs
// from the one made new, opened or saved last.
TEST_F(UndoScriptTest, TheDumpCountsTheStepsAndTellsWhetherTheDocumentIsModified) {
    const struct {
        const char* script;
        int undo, redo;
        bool modified;
    } cases[] = {
        {"", 0, 0, false},
        {"draw line 0 0 1 1", 1, 0, true},
        {"draw line 0 0 1 1\nlayer lock \"Layer 1\"\nundo", 1, 1, true},
        {"draw line 0 0 1 1\nundo", 0, 1, false},
        {"draw line 0 0 1 1\ndocument save s.svg", 1, 0, false},
        {"draw line 0 0 1 1\ndocument save s.svg\ndraw line 0 0 2 2\nundo", 1, 1, false},
        {"draw line 0 0 1 1\ndocument save s.svg\nundo", 0, 1, true},
        {"draw line 0 0 1 1\ndocument save s.svg\ndocument new\ndocument open s.svg", 0, 0, false},
        {"draw line 0 0 1 1\nsmart-guides off\ntool select \"Zidede Tool\"", 1, 0, true},
    };
    for (const auto& c : cases) {
        auto session = Launched();
        ASSERT_EQ(Run(*session, c.script), "") << c.script;
        const json host = Dump(*session)["host"];
        EXPECT_EQ(host["undo"], c.undo) << c.script;
        EXPECT_EQ(host["redo"], c.redo) << c.script;
        EXPECT_EQ(host["modified"], c.modified) << c.script;
    }
}

}  // namespace
