// Faults of the labels tool's panel found by trying it case by case, each driven by the script
// commands a person's actions send, on the real plug-in with a first-launch preference file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/Dump.h"
#include "cli/Session.h"
#include "dialogs/DisplayListPicture.h"
#include "support/SessionScript.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LabelFaultsTest : public ::testing::Test {
protected:
    LabelFaultsTest() {
        options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
        options_.preferencesFile = folder_ / "preferences.json";
        options_.errors = &errors_;
    }
    // The dump after `script` ran through (a failed line fails the test).
    json DumpAfter(const std::string& script) {
        emu::Session session(options_);
        session.Launch();
        EXPECT_EQ(zidede::testing::RunScript(session, script, folder_), "");
        return json::parse(emu::DumpSession(session.Core()));
    }

    zidede::testing::TempFolder temp_{"label-faults"};
    fs::path folder_ = temp_.path();
    std::ostringstream errors_;
    emu::HostOptions options_;
};

// The panel's menu entry, from 1, as the dump shows it.
json MenuEntry(const json& dump, int number) { return dump["panel"]["items"]["-5"]["entries"][number - 1]; }

// While the help is shown the panel keeps its height: "Hide options" stays disabled, also after
// the tool was deselected and selected again (which enables the menu's entries).
TEST_F(LabelFaultsTest, HideOptionsStaysDisabledWhileTheHelpIsShown) {
    const json shown = DumpAfter("tool select \"Zidede Tool\"\npanel menu 15\n");
    EXPECT_FALSE(MenuEntry(shown, 1)["enabled"].get<bool>());
    const json again =
        DumpAfter("tool select \"Zidede Tool\"\npanel menu 15\ntool deselect\ntool select \"Zidede Tool\"\n");
    EXPECT_EQ(MenuEntry(again, 15)["text"], "Hide help");
    EXPECT_FALSE(MenuEntry(again, 1)["enabled"].get<bool>());
    EXPECT_TRUE(MenuEntry(again, 3)["enabled"].get<bool>());
    const json hidden = DumpAfter(
        "tool select \"Zidede Tool\"\npanel menu 15\npanel menu 15\ntool deselect\ntool select \"Zidede Tool\"\n");
    EXPECT_TRUE(MenuEntry(hidden, 1)["enabled"].get<bool>());
}

// The colours dialog opens at the place the panel computed for it when it was built, as the
// preferences and free texts dialogs do, not at the host's centring.
TEST_F(LabelFaultsTest, TheColoursDialogOpensWhereThePanelPlacedIt) {
    const fs::path dump = folder_ / "colours.json";
    DumpAfter("tool select \"Zidede Tool\"\npanel menu 9\ndialog dump " + dump.string() + "\ndialog click 2\n");
    std::ifstream in(dump);
    const json dialog = json::parse(in)["dialog"];
    EXPECT_EQ(dialog["rectangle"], json::parse("[228, 583, 508, 901]")) << dialog["rectangle"];
}

// The Info panel's x and y are the point the cursor is over after this move, not the last one's:
// over an anchor, the anchor's; away from art, the cursor's.
TEST_F(LabelFaultsTest, TheInfoValuesFollowThisMovesHover) {
    const std::string line = "draw line 100 400 300 400\ntool select \"Zidede Tool\"\n";
    const auto xy = [](const json& dump) {
        const json info = dump["host"]["info"];
        return std::pair{info[0]["value"].get<double>(), info[1]["value"].get<double>()};
    };
    EXPECT_EQ(xy(DumpAfter(line + "mouse move 103 402\n")), std::pair(100.0, 400.0));
    EXPECT_EQ(xy(DumpAfter(line + "mouse move 103 402\nmouse move 150 250\n")), std::pair(150.0, 250.0));
}

// A label made arrowless from the panel (size 0), taken up again at a size above 0, gets its
// arrowhead back: its empty "Arrows" group is filled again, as an absent one would be made.
TEST_F(LabelFaultsTest, ALabelMadeArrowlessGetsItsHeadsBackWhenTakenUpAtASize) {
    const json art = DumpAfter(
        "tool select \"Zidede Tool\"\ndrag 100 100 200 150\npanel set 18 0\ndrag 300 500 300 600\n"
        "panel set 18 100\nmouse move 150 125\nclick 150 125\npanel set 16 1\n")["document"]["layers"][0]["art"];
    ASSERT_EQ(art.size(), 2u);
    const json& first = art[1];  // the bottom label, drawn first
    json arrows;
    for (const json& member : first["children"])
        if (member["name"] == "Arrows") arrows = member;
    ASSERT_EQ(arrows["children"].size(), 1u) << first.dump();
    EXPECT_FALSE(arrows["children"][0]["segments"].empty());
    EXPECT_EQ(arrows["children"][0]["segments"][0]["p"], json::parse("[100.0, 100.0]"));
}

// After a pole-length change in the panel, every arrow's head and pole aim at the new label point:
// each head lies along its pole.
TEST_F(LabelFaultsTest, APoleLengthChangeTurnsEveryArrowToTheNewLabelPoint) {
    const json label = DumpAfter(
        "tool select \"Zidede Tool\"\nclick 300 300\ndrag 320 500 450 450\npanel set 28 100\n")["document"]["layers"][0]
                                                                                               ["art"][0];
    json poles, heads;
    for (const json& member : label["children"]) {
        if (member["name"] == "Poles") poles = member["children"];
        if (member["name"] == "Arrows") heads = member["children"];
    }
    ASSERT_EQ(poles.size(), 2u);
    ASSERT_EQ(heads.size(), 2u);
    constexpr double kHalfTurn = 180, kDegreesSlack = 0.5;
    for (std::size_t k = 0; k < poles.size(); ++k) {
        const json& start = poles[k]["segments"][0]["p"];
        const json& next = poles[k]["segments"][1]["p"];
        double x = 0, y = 0;
        for (const json& s : heads[k]["segments"]) x += s["p"][0].get<double>(), y += s["p"][1].get<double>();
        x /= double(heads[k]["segments"].size());
        y /= double(heads[k]["segments"].size());
        const double pole =
            std::atan2(next[1].get<double>() - start[1].get<double>(), next[0].get<double>() - start[0].get<double>());
        const double head = std::atan2(y - start[1].get<double>(), x - start[0].get<double>());
        // The head's outline lies behind its tip, against the pole's way.
        const double apart = std::remainder((head - pole) * kHalfTurn / M_PI, 2 * kHalfTurn);
        EXPECT_NEAR(std::fabs(apart), kHalfTurn, kDegreesSlack) << "arrow " << k;
    }
}

// An abandoned press leaves no invisible label behind: a pending label none of whose poles was
// drawn goes when the next label begins.
TEST_F(LabelFaultsTest, AnAbandonedPressLeavesNoLabelBehind) {
    const json art = DumpAfter(
        "tool select \"Zidede Tool\"\nclick 300 300\ntool deselect\ntool select \"Zidede Tool\"\n"
        "drag 100 100 200 200\n")["document"]["layers"][0]["art"];
    ASSERT_EQ(art.size(), 1u) << art.dump();
    // The label left is the one drawn: its pole runs from the press.
    for (const json& member : art[0]["children"]) {
        if (member["name"] == "Poles") {
            EXPECT_GE(member["children"][0]["segments"].size(), 2u);
        }
    }
}

// In the arrows editor, Command-drag with the add-or-delete tool does what the move tool does: the
// point under the press moves, none is deleted or added.
TEST_F(LabelFaultsTest, CommandDragWithTheAddOrDeleteToolMovesThePoint) {
    const fs::path dump = folder_ / "editor.json";
    DumpAfter(
        "tool select \"Zidede Tool\"\npanel menu 10\ndialog click 9\n"
        "dialog drag 12 390 90 410 70 steps 10 cmd\ndialog dump " +
        dump.string() + "\ndialog click 2\n");
    std::ifstream in(dump);
    const json items = json::parse(in)["dialog"]["items"];
    EXPECT_EQ(items["31"]["text"], "6 points.");
    EXPECT_EQ(items["26"]["text"], "2");  // the point moved is the one selected
    EXPECT_EQ(items["10"]["text"], "14");
    EXPECT_EQ(items["11"]["text"], "-3");
}

// A label taken up by a click keeps its own geometry when a panel setting then changes: its
// poles, label point and spine are read back from the document, so only the line weight changes,
// in every pole mode and with several arrows.
TEST_F(LabelFaultsTest, ATakenUpLabelKeepsItsPolesWhenThePanelChanges) {
    struct Case {
        const char* what;
        const char* first;  // the label to take up, then the press on its pole
        const char* press;
    };
    const Case cases[] = {
        {"normal poles", "drag 100 100 200 150\n", "150 125"},
        {"normal poles, two arrows", "click 100 100\ndrag 100 200 250 150\n", "175 125"},
        {"a horizontal pole, its tie in line", "drag 100 100 200 100\n", "150 100"},
        {"vertical poles", "panel menu 4\ndrag 100 100 200 150\n", "100 125"},
        {"vertical poles, two arrows", "panel menu 4\nclick 100 100\ndrag 300 100 200 150\n", "100 125"},
        {"horizontal poles", "panel menu 5\ndrag 100 100 200 150\n", "150 100"},
        {"horizontal poles, two arrows", "panel menu 5\nclick 100 100\ndrag 100 300 200 200\n", "150 100"},
    };
    // The places of the bottom label's members (drawn first): anchors and the text's anchor.
    const auto geometry = [](const json& dump) {
        std::string places;
        const std::function<void(const json&)> walk = [&](const json& art) {
            places += art.value("name", "") + ":";
            if (art.contains("anchor")) places += art["anchor"].dump();
            if (art.contains("segments"))
                for (const json& s : art["segments"]) places += s["p"].dump();
            if (art.contains("children"))
                for (const json& child : art["children"]) walk(child);
            places += ";";
        };
        walk(dump["document"]["layers"][0]["art"].back());
        return places;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = std::string("tool select \"Zidede Tool\"\n") + c.first + "drag 300 500 400 600\n";
        const std::string press = std::string("mouse move ") + c.press + "\nclick " + c.press + "\n";
        const json before = DumpAfter(script);
        const json after = DumpAfter(script + press + "panel set 16 3\n");
        EXPECT_EQ(geometry(after), geometry(before));
        EXPECT_NE(after["document"]["layers"][0]["art"].back().dump(),
                  before["document"]["layers"][0]["art"].back().dump());  // the weight did change
    }
}

// The shape editor's grid pop-up is as wide as the arrows editor's, so its whole text shows, and
// lies clear of the other items.
TEST_F(LabelFaultsTest, TheShapeEditorsGridPopupHoldsItsText) {
    const auto items = [&](int entry) {
        const fs::path dump = folder_ / ("editor-" + std::to_string(entry) + ".json");
        DumpAfter("tool select \"Zidede Tool\"\npanel menu " + std::to_string(entry) + "\ndialog dump " +
                  dump.string() + "\ndialog click 2\n");
        std::ifstream in(dump);
        return json::parse(in)["dialog"]["items"];
    };
    constexpr int kArrowsEditor = 10, kShapeEditor = 11;
    const json arrows = items(kArrowsEditor), shape = items(kShapeEditor);
    const auto width = [](const json& rect) { return rect[3].get<int>() - rect[1].get<int>(); };
    const json popup = shape["17"]["rectangle"];  // top, left, bottom, right
    EXPECT_GE(width(popup), width(arrows["17"]["rectangle"]));
    for (const auto& [number, item] : shape.items()) {
        const json r = item["rectangle"];
        if (number == "17" || !item["visible"].get<bool>() || width(r) <= 0) continue;
        const bool clear = r[2] <= popup[0] || r[0] >= popup[2] || r[3] <= popup[1] || r[1] >= popup[3];
        EXPECT_TRUE(clear) << "item " << number << " " << r;
    }
}

// Every help page fits the help text's box (item 50) at its font, as the panel lays it out.
TEST_F(LabelFaultsTest, EveryHelpPageFitsItsBox) {
    constexpr std::int32_t kHelpText = 50, kNextPage = 51, kPages = 11;
    emu::Session session(options_);
    session.Launch();
    ASSERT_EQ(zidede::testing::RunScript(session, "tool select \"Zidede Tool\"\npanel menu 15\n", folder_), "");
    emu::DialogManager& dialogs = session.Core().Dialogs();
    const host::DialogHandle panel = dialogs.LastFloating();
    const std::string name = dialogs.Inspect(panel)->name;
    for (int page = 1; page <= kPages; ++page) {
        const std::optional<emu::DialogState> state = dialogs.Inspect(panel);
        ASSERT_TRUE(state);
        for (const emu::ItemState& item : state->items) {
            if (item.number != kHelpText) continue;
            const emu::BoxLines laid = emu::LinesInBox(item.text, item.rect, item.font, session.Core().Layout());
            EXPECT_TRUE(laid.wrapped);
            EXPECT_LE(double(laid.lines.size()) * laid.lineHeight, double(item.rect.bottom - item.rect.top))
                << "page " << page << ": " << laid.lines.size() << " lines";
        }
        if (page < kPages) dialogs.Perform(emu::DialogAction::Click(kNextPage).In(name));
    }
}

// A triangle label's text lies inside its triangle in every pole mode, for either tie side and
// with two arrows whose label point lies between them: the centre of the text's box is inside the
// triangle and the box inside the triangle's bounds.
TEST_F(LabelFaultsTest, ATriangleLabelsTextLiesInsideItsTriangle) {
    struct Case {
        const char* what;
        const char* lines;
    };
    const Case cases[] = {
        {"normal poles", "drag 250 400 350 500\n"},
        {"normal poles, tie on the other side", "drag 250 400 350 500 ctrl\n"},
        {"vertical poles", "panel menu 4\ndrag 250 400 350 500\n"},
        {"vertical poles, tie of 0 or less", "panel menu 4\ndrag 250 400 350 500 ctrl\n"},
        {"vertical poles, two arrows", "panel menu 4\nclick 100 100\ndrag 300 120 200 200\n"},
        {"horizontal poles", "panel menu 5\ndrag 100 100 200 250\n"},
        {"horizontal poles, tie of 0 or less", "panel menu 5\ndrag 100 100 200 250 ctrl\n"},
        {"horizontal poles, two arrows", "panel menu 5\nclick 100 100\ndrag 120 300 200 200\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json label = DumpAfter(std::string("tool select \"Zidede Tool\"\npanel click 9\n") +
                                     c.lines)["document"]["layers"][0]["art"][0];
        json text, corners;
        for (const json& member : label["children"]) {
            if (member["kind"] == "text") text = member;
            if (member["name"] == "Label") corners = member["segments"];
        }
        ASSERT_EQ(corners.size(), 3u) << label.dump();
        const json& box = text["bounds"];  // left, bottom, right, top
        const double cx = (box[0].get<double>() + box[2].get<double>()) / 2;
        const double cy = (box[1].get<double>() + box[3].get<double>()) / 2;
        double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
        int sides = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const json& p = corners[i]["p"];
            const json& q = corners[(i + 1) % corners.size()]["p"];
            const double px = p[0].get<double>(), py = p[1].get<double>();
            const double qx = q[0].get<double>(), qy = q[1].get<double>();
            sides += (qx - px) * (cy - py) - (qy - py) * (cx - px) > 0 ? 1 : -1;
            left = std::min(left, px), right = std::max(right, px);
            bottom = std::min(bottom, py), top = std::max(top, py);
        }
        EXPECT_EQ(std::abs(sides), 3) << "text centre " << cx << "," << cy << " outside " << corners.dump();
        EXPECT_GE(box[0].get<double>(), left);
        EXPECT_LE(box[2].get<double>(), right);
        EXPECT_GE(box[1].get<double>(), bottom);
        EXPECT_LE(box[3].get<double>(), top);
    }
}

}  // namespace
