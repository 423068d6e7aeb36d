// The host's Selection Tool and the selection commands on labels the real plug-in draws, as a
// script reaches them and the dump's "selection" shows them.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/Dump.h"
#include "cli/Session.h"
#include "support/SessionScript.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A label drawn by `drag 100 100 200 150` (its pole ends at the shape's left edge, the text in the
// shape), and a square on top of it: the two members' names in the dump's "selection".
constexpr const char* kDrawing =
    "tool select \"Zidede Tool\"\n"
    "drag 100 100 200 150\n"
    "draw rect 400 400 50 50\n"
    "tool select \"Selection Tool\"\n";
const std::string kLabel = "0/1 group Label (round square +)";
const std::string kSquare = "0/0 path ";
// Points on the label's parts and on the square.
constexpr const char* kOnPole = "214 150";
constexpr const char* kOnText = "291 150";
constexpr const char* kOnShapeEdge = "353.9 180";
constexpr const char* kOnSquare = "425 400";
constexpr const char* kOnNothing = "30 700";

class SelectionScriptTest : public ::testing::Test {
protected:
    SelectionScriptTest() {
        options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
        options_.preferencesFile = folder_ / "preferences.json";
        options_.errors = &errors_;
    }

    // A session with the drawing made; each test runs its lines on it.
    std::unique_ptr<emu::Session> Drawn() {
        auto session = std::make_unique<emu::Session>(options_);
        session->Launch();
        EXPECT_EQ(Run(*session, kDrawing), "");
        return session;
    }
    std::string Run(emu::Session& session, const std::string& script) {
        return zidede::testing::RunScript(session, script, folder_);
    }
    static json Dump(emu::Session& session) { return json::parse(emu::DumpSession(session.Core())); }
    // "LAYER/ART KIND NAME" for each member the dump lists.
    static std::vector<std::string> Selected(emu::Session& session) {
        std::vector<std::string> members;
        const json d = Dump(session);
        for (const json& m : d["selection"])
            members.push_back(std::to_string(m["layer"].get<int>()) + "/" + std::to_string(m["art"].get<int>()) + " " +
                              m["kind"].get<std::string>() + " " + m["name"].get<std::string>());
        return members;
    }
    // Each member's bounds, [left, bottom, right, top].
    static std::vector<std::array<float, 4>> Bounds(emu::Session& session) {
        std::vector<std::array<float, 4>> bounds;
        const json d = Dump(session);
        for (const json& m : d["selection"]) bounds.push_back(m["bounds"].get<std::array<float, 4>>());
        return bounds;
    }

    zidede::testing::TempFolder temp_{"selection"};
    fs::path folder_ = temp_.path();
    std::ostringstream errors_;
    emu::HostOptions options_;
};

std::string At(const char* command, const char* point, const char* keys = "") {
    return std::string(command) + " " + point + (*keys ? " " : "") + keys + "\n";
}

// A click on any part of a label takes the whole label; clicks go to the host's tool, not to the
// plug-in.
TEST_F(SelectionScriptTest, AClickOnAnyPartOfALabelSelectsTheWholeLabel) {
    const struct {
        const char* what;
        const char* point;
        std::vector<std::string> selected;
    } cases[] = {
        {"the pole", kOnPole, {kLabel}},
        {"the text", kOnText, {kLabel}},
        {"the shape's edge", kOnShapeEdge, {kLabel}},
        {"the square", kOnSquare, {kSquare}},
        {"nothing", kOnNothing, {}},
    };
    auto session = Drawn();
    session->Core().Recorded().messages.clear();
    for (const auto& c : cases) {
        ASSERT_EQ(Run(*session, "select all\n" + At("click", c.point)), "") << c.what;
        EXPECT_EQ(Selected(*session), c.selected) << c.what;
    }
    for (const auto& message : session->Core().Recorded().messages)
        EXPECT_NE(message.caller, "AI Tool") << message.selector;
}

// Each step runs on the selection the steps before it left.
TEST_F(SelectionScriptTest, ShiftClicksToggleAndAClickOnEmptySpaceDeselects) {
    const struct {
        std::string lines;
        std::vector<std::string> selected;
    } steps[] = {
        {At("click", kOnPole), {kLabel}},
        {At("click", kOnSquare, "shift"), {kSquare, kLabel}},
        {At("click", kOnNothing, "shift"), {kSquare, kLabel}},
        {At("click", kOnText, "shift"), {kSquare}},
        {At("click", kOnText, "shift"), {kSquare, kLabel}},
        {At("click", kOnSquare), {kSquare}},                  // a click on a member keeps it alone
        {"drag 214 150 224 150 shift\n", {kSquare, kLabel}},  // added at the press, then moved with the square
        {At("click", kOnNothing), {}},
        {"select all\n", {kSquare, kLabel}},
        {"select none\n", {}},
    };
    auto session = Drawn();
    for (const auto& step : steps) {
        ASSERT_EQ(Run(*session, step.lines), "") << step.lines;
        EXPECT_EQ(Selected(*session), step.selected) << step.lines;
    }
}

// The label's bounds run from 100 to 353.9 across and from 87.2 to 212.8 up; the square's from
// 400 to 450 both ways.
TEST_F(SelectionScriptTest, ARubberBandSelectsWhatItsBoundsTouch) {
    const struct {
        std::string lines;
        std::vector<std::string> selected;
    } cases[] = {
        {"drag 90 80 120 90\n", {kLabel}},
        {"drag 380 380 399 399\n", {}},
        {"drag 380 380 400 400\n", {kSquare}},  // a corner touches
        {"drag 500 500 0 0\n", {kSquare, kLabel}},
        {At("click", kOnPole) + "drag 380 380 420 420\n", {kSquare}},
        {At("click", kOnPole) + "drag 380 380 420 420 shift\n", {kSquare, kLabel}},
    };
    for (const auto& c : cases) {
        auto session = Drawn();
        ASSERT_EQ(Run(*session, c.lines), "") << c.lines;
        EXPECT_EQ(Selected(*session), c.selected) << c.lines;
    }
}

// With the label and the square selected, each case moves both by its offset exactly, live while
// the mouse is down; Alt moves without a copy. A move is one step of the history.
TEST_F(SelectionScriptTest, DragsAndNudgesMoveTheWholeSelection) {
    const struct {
        std::string lines;
        float dx, dy;
    } cases[] = {
        {"drag 214 150 254 170 steps 4\n", 40, 20},
        {"drag 214 150 254.3 170.7 steps 1000\n", 254.3f - 214, 170.7f - 150},  // no drift over many steps
        {"mouse down 214 150\nmouse drag 234 160\n", 20, 10},                   // not released yet
        {"drag 214 150 254 155 shift\n", 40, 0},
        {"drag 214 150 216 190 steps 3 shift\n", 0, 40},
        {"drag 214 150 244 184 shift\n", 32, 32},
        {"drag 214 150 254 170 alt\n", 40, 20},
        {"drag 425 400 445 380\n", 20, -20},  // from the square
        {"nudge 1 -10\n", 1, -10},
        {"nudge 0 0\n", 0, 0},
        {"nudge 5 0\nundo\n", 0, 0},  // a step each, and the members found again once undone
        {"drag 214 150 254 170\nundo\n", 0, 0},
    };
    for (const auto& c : cases) {
        auto session = Drawn();
        ASSERT_EQ(Run(*session, At("click", kOnSquare) + At("click", kOnPole, "shift")), "");
        const auto before = Bounds(*session);
        ASSERT_EQ(before.size(), 2u);
        ASSERT_EQ(Run(*session, c.lines), "") << c.lines;
        EXPECT_EQ(Selected(*session), (std::vector<std::string>{kSquare, kLabel})) << c.lines;
        EXPECT_EQ(Dump(*session)["document"]["layers"][0]["art"].size(), 2u) << c.lines;  // nothing copied
        const auto after = Bounds(*session);
        ASSERT_EQ(after.size(), 2u) << c.lines;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(after[i][0], before[i][0] + c.dx) << c.lines << " member " << i;
            EXPECT_FLOAT_EQ(after[i][2], before[i][2] + c.dx) << c.lines << " member " << i;
            EXPECT_FLOAT_EQ(after[i][1], before[i][1] + c.dy) << c.lines << " member " << i;
            EXPECT_FLOAT_EQ(after[i][3], before[i][3] + c.dy) << c.lines << " member " << i;
        }
    }
}

// Delete removes every member with all it holds; what is not selected stays.
TEST_F(SelectionScriptTest, DeleteRemovesWholeLabels) {
    const struct {
        std::string lines;
        std::vector<std::string> left;  // the kinds of the layer's art, top first
    } cases[] = {
        {At("click", kOnText) + "delete\n", {"path"}},
        {"select all\ndelete\n", {}},
        {"select none\ndelete\n", {"path", "group"}},
    };
    for (const auto& c : cases) {
        auto session = Drawn();
        ASSERT_EQ(Run(*session, c.lines), "") << c.lines;
        const json d = Dump(*session);
        std::vector<std::string> left;
        for (const json& art : d["document"]["layers"][0]["art"]) left.push_back(art["kind"]);
        EXPECT_EQ(left, c.left) << c.lines;
        EXPECT_TRUE(d["selection"].empty()) << c.lines;
    }
}

// The label's layer made hidden or locked, or the label itself locked: clicks, bands and select
// all pass it over, and a selected label so made is selected no more.
TEST_F(SelectionScriptTest, ArtOnHiddenOrLockedLayersAndLockedArtIsSkipped) {
    const struct {
        const char* what;
        void (*shield)(emu::Document&);
    } cases[] = {
        {"hidden layer", [](emu::Document& d) { d.Layers()[1]->visible = false; }},
        {"locked layer", [](emu::Document& d) { d.Layers()[1]->editable = false; }},
        {"locked label", [](emu::Document& d) { d.Layers()[1]->group->top->locked = true; }},
    };
    for (const auto& c : cases) {
        auto session = Drawn();
        // The square moves to a layer of its own above the label's.
        ASSERT_EQ(Run(*session, At("click", kOnSquare) + "delete\nlayer new \"Top\"\ndraw rect 400 400 50 50\n" +
                                    At("click", kOnPole)),
                  "");
        ASSERT_EQ(Selected(*session), (std::vector<std::string>{"1/0 group Label (round square +)"}));
        c.shield(*session->Core().CurrentDocument());
        EXPECT_TRUE(Selected(*session).empty()) << c.what;
        for (const std::string& lines : {At("click", kOnPole), At("click", kOnText, "shift"),
                                         std::string("select all\n"), std::string("drag 0 0 600 600\n")}) {
            ASSERT_EQ(Run(*session, "select none\n" + lines), "") << c.what << ": " << lines;
            const std::vector<std::string> expected =
                lines.starts_with("click") ? std::vector<std::string>{} : std::vector<std::string>{kSquare};
            EXPECT_EQ(Selected(*session), expected) << c.what << ": " << lines;
        }
    }
}

// The plug-in deletes its pending label (the QEV button with cmd): the label leaves the selection
// without a trace, and what the selection does next reaches only the square.
TEST_F(SelectionScriptTest, ArtThePlugInDisposesOfLeavesTheSelection) {
    auto session = Drawn();
    ASSERT_EQ(Run(*session, At("click", kOnPole) + At("click", kOnSquare, "shift")), "");
    ASSERT_EQ(Selected(*session), (std::vector<std::string>{kSquare, kLabel}));
    ASSERT_EQ(Run(*session, "tool select \"Zidede Tool\"\npanel click 1 cmd\n"), "");
    EXPECT_EQ(Selected(*session), (std::vector<std::string>{kSquare}));
    ASSERT_EQ(Run(*session, "nudge 5 0\ndelete\n"), "");
    EXPECT_TRUE(Dump(*session)["document"]["layers"][0]["art"].empty());
}

// A document new or opened comes without selection, and a gesture under way when it came does
// nothing to it: the release of a press on the label made before moves none of the new selection.
TEST_F(SelectionScriptTest, ANewOrOpenedDocumentStartsWithoutSelection) {
    for (const char* lines : {"document new\n", "document save a.svg\ndocument open a.svg\n"}) {
        auto session = Drawn();
        ASSERT_EQ(Run(*session, std::string("select all\nmouse down ") + kOnPole + "\n" + lines), "") << lines;
        EXPECT_TRUE(Selected(*session).empty()) << lines;
        ASSERT_EQ(Run(*session, "draw rect 400 400 50 50\nselect all\nmouse drag 500 500\nmouse up 500 500\n"), "")
            << lines;
        const json d = Dump(*session);
        EXPECT_FALSE(d["selection"].empty()) << lines;
        EXPECT_EQ(d["document"]["layers"][0]["art"][0]["segments"][0]["p"], json::array({400, 400})) << lines;
    }
}

}  // namespace
