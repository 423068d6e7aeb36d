// Session scripts: their errors, what each command sends, the dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/Dump.h"
#include "cli/Outputs.h"
#include "cli/Session.h"
#include "support/SessionScript.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own folder, preference file and host options, and two ways to run a script:
// Run keeps the session so that the test can look into it afterwards, RunScript does a whole run
// with its output files and leaves just the error and the files to check.
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() {
        // The probe plug-ins are the default, since their logs in the preferences show what
        // reached them. Tests of the labels tool overwrite this folder, and must do so before they
        // build a session or call RunScript.
        options_.pluginsDir = ZIDEDE_TEST_PLUGINS_DIR;
        options_.preferencesFile = folder_ / "preferences.json";
        options_.errors = &errors_;
    }

    // Runs a script in a session; the error line, empty when it ran through.
    std::string Run(emu::Session& session, const std::string& script) {
        // File names in the script are taken from folder_, so "dialog dump x.json" lands in
        // folder_ / "x.json". Errors start with the bare line number, as "1: ", without a script
        // name.
        return zidede::testing::RunScript(session, script, folder_);
    }
    // Errors from here carry the script's name too, as "test.script:4: a number is missing". The
    // default outputs name no file, for tests that look at the error alone.
    std::string RunScript(const std::string& script, const emu::Outputs& outputs = {}) {
        std::string error;
        return emu::RunScript(script, "test.script", {}, options_, outputs, &error) ? "" : error;
    }
    // Flattens the host's journal to "caller/selector" strings, in the order sent. The journal
    // also holds what was sent at launch, so a test that wants its own messages alone clears it
    // first.
    static std::vector<std::string> Sent(emu::Host& host) {
        std::vector<std::string> lines;
        for (const auto& m : host.Recorded().messages) lines.push_back(m.caller + "/" + m.selector);
        return lines;
    }
    // A file that cannot be opened gives an empty string, which json::parse then refuses with an
    // exception, so a missing dump cannot pass for an empty one.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are initialised in the order declared, so temp_ must stand before folder_, which
    // takes its path. The constructor's body runs after them all and can use folder_ and the
    // address of errors_.
    zidede::testing::TempFolder temp_{"script"};
    fs::path folder_ = temp_.path();
    std::ostringstream errors_;
    emu::HostOptions options_;
};

TEST_F(ScriptTest, MistakesAreReportedWithTheirLineAndNothingRuns) {
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"draw line 0 0 1 1\n\n# fine\ndraw line 0 0 1", "test.script:4: a number is missing"},
        {"draw text 0 0 \"open", "test.script:1: unterminated quote"},
        {"draw text 0 0 \"a\\nb\"", "test.script:1: bad escape in quotes (only \\\" and \\\\)"},
        {"frobnicate", "test.script:1: unknown command \"frobnicate\""},
        {"mouse", "test.script:1: expected move|down|drag|up"},
        {"draw square 0 0 1", "test.script:1: expected line|polyline|rect|ellipse|curve|text, not \"square\""},
        {"panel drag 1 0 0 5 5", "test.script:1: panel drag is not a command"},
        {"dialog menu 2", "test.script:1: dialog menu is not a command"},
        {"draw line 0 0 1 x1", "test.script:1: \"x1\" is not a number"},
        {"click 1 2 hyper", "test.script:1: \"hyper\" is not a modifier (shift, alt, ctrl, cmd)"},
        {"drag 0 0 1 1 steps 0", "test.script:1: \"0\" is not a whole number from 1 to 10000"},
        {"layer new", "test.script:1: a layer title is missing"},
        {"smart-guides maybe", "test.script:1: expected off|on, not \"maybe\""},
        {"draw rect 0 0 1 1 extra", "test.script:1: unexpected \"extra\""},
        {"panel menu 16", "test.script:1: \"16\" is not a whole number from 1 to 15"},
        {"layer current \"Nowhere\"", "test.script:1: no layer titled \"Nowhere\""},
        {"tool select \"No Such Tool\"", "test.script:1: no tool titled \"No Such Tool\""},
        {"menu \"No Such Item\"", "test.script:1: no menu item \"No Such Item\""},
        {"dialog click 1", "test.script:1: no command before this line opened a modal dialog"},
        {"draw line 0 0 1 1\ndialog click 1", "test.script:2: no modal dialog was open for this line"},
        {"restart\ndialog click 1\ndialog click 2", "test.script:2: no modal dialog was open for this line"},
        {"layer lock \"Layer 1\"\ndraw line 0 0 1 1", "test.script:2: the current layer \"Layer 1\" is locked"},
    };
    for (const auto& c : cases) {
        const fs::path dump = folder_ / "dump.json";
        emu::Outputs outputs;
        outputs.dump = dump;
        EXPECT_EQ(RunScript(c.script, outputs), c.error) << c.script;
        EXPECT_FALSE(fs::exists(dump)) << c.script;
    }
}

// A text the reader would refuse is refused by `draw text` too: a character carries at most 30
// combining marks.
TEST_F(ScriptTest, DrawnTextsKeepTheCombiningMarksLimit) {
    // U+0301 takes two bytes in UTF-8, so the 30 marks accepted here are 60 bytes: the limit
    // counts characters, not bytes. One mark more, the 31st, is refused.
    std::string marks;
    for (int i = 0; i < 30; ++i) marks += "\u0301";
    EXPECT_EQ(RunScript("draw text 0 0 \"a" + marks + "\""), "");
    EXPECT_EQ(RunScript("draw text 0 0 \"a" + marks + "\u0301\""),
              "test.script:1: a character with more than 30 combining marks");
}

// A run writes its files only when it has succeeded: a failed line after a save, or a failed
// output after another, leaves every target as it was and no temporary file behind.
TEST_F(ScriptTest, FilesAreWrittenOnlyWhenTheWholeRunSucceeds) {
    // The script lies in the folder: its files are named from there.
    const auto run = [this](const std::string& script, const emu::Outputs& outputs) {
        // The script's text is handed over directly, and t.script is a name that gives the folder
        // for relative paths; the file is not created, as the folder listings below confirm.
        std::string error;
        return emu::RunScript(script, (folder_ / "t.script").string(), {}, options_, outputs, &error) ? "" : error;
    };
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before a run touches it.
    std::ofstream(folder_ / "kept.svg") << "before";
    const fs::path dump = folder_ / "d.json";
    const struct {
        const char* what;
        std::string script;
        fs::path pdf;
    } failures[] = {
        {"a line after a save fails", "document save kept.svg\ndocument save new.svg\nlayer current \"Nowhere\"\n", {}},
        {"an output after the dump fails", "document save new.svg\n", folder_ / "no-folder" / "out.pdf"},
    };
    // In the first row two saves have gone through when the third line fails. In the second the
    // script itself succeeds, and the PDF fails because its folder does not exist, with the dump
    // and new.svg also due. Both must leave the same folder, so the second row starts from where
    // the first did.
    for (const auto& c : failures) {
        SCOPED_TRACE(c.what);
        emu::Outputs outputs;
        outputs.dump = dump;
        outputs.pdf = c.pdf;
        EXPECT_NE(run(c.script, outputs), "");
        EXPECT_EQ(Read(folder_ / "kept.svg"), "before");
        std::vector<std::string> left;
        // The whole folder is listed, not just the names expected, so that new.svg, d.json, a
        // preference file or a temporary file of any name would show up here.
        for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"kept.svg"});
    }

    // A file saved earlier in the run is read back as saved; all are written at the end.
    emu::Outputs outputs;
    outputs.dump = dump;
    // Opening kept.svg in the same run must give what was just saved, though the file on disk
    // still says "before" at that moment. The new document in between makes sure that the line in
    // copy.svg came through the opened file.
    ASSERT_EQ(run("draw line 0 0 10 10\ndocument save kept.svg\ndocument new\ndocument open kept.svg\n"
                  "document save copy.svg\n",
                  outputs),
              "");
    EXPECT_EQ(Read(folder_ / "kept.svg"), Read(folder_ / "copy.svg"));
    // Two files without the drawing would be equal too, so the path is looked for by itself.
    EXPECT_NE(Read(folder_ / "kept.svg").find("<path"), std::string::npos);
    EXPECT_TRUE(fs::exists(dump));
}

TEST_F(ScriptTest, EachCommandReachesTheHostAsItsMessage) {
    emu::Session session(options_);
    session.Launch();
    emu::Host& host = session.Core();
    ASSERT_EQ(Run(session, "tool select \"ProbeA Tool\""), "");
    // Launching and selecting the tool have already sent messages; clearing the journal leaves
    // those of the script below. The tool has to be selected before this, or its selection would
    // be among them.
    host.Recorded().messages.clear();
    ASSERT_EQ(Run(session,
                  "mouse move 10 20 shift\n"
                  "click 10 20 alt cmd\n"
                  "drag 0 0 30 30 steps 3\n"
                  "menu \"Hide ProbeA\"\n"
                  "tool deselect\n"),
              "");
    // A click sends the press and the release with no cursor move before them, while a drag starts
    // with a cursor move, which also has the annotations drawn. "steps 3" gives three drag
    // messages between press and release. The order is part of the check, since whole vectors are
    // compared.
    EXPECT_EQ(Sent(host), (std::vector<std::string>{
                              "AI Tool/AI Track Cursor", "AI Annotation/AI Draw",  // mouse move
                              "AI Tool/AI Mouse Down", "AI Tool/AI Mouse Up",      // click
                              "AI Tool/AI Track Cursor", "AI Annotation/AI Draw",  // drag
                              "AI Tool/AI Mouse Down", "AI Tool/AI Mouse Drag", "AI Tool/AI Mouse Drag",
                              "AI Tool/AI Mouse Drag", "AI Tool/AI Mouse Up", "AI Menu/AI Update", "AI Menu/AI Update",
                              "AI Menu/AI Go",        // menu: both probes' items updated
                              "AI Tool/AI Deselect",  // tool deselect
                          }));
    EXPECT_EQ(host.SelectedTool(), 0);
}

// The modifier words reach the tool as the event's bits: alt 0x0800, shift 0x0200, ctrl 0x1000,
// cmd 0x0100.
TEST_F(ScriptTest, ModifierWordsReachTheToolAsTheEventsBits) {
    // The bits are combined with a bitwise or: alt and shift give 0x0800 | 0x0200 = 0x0a00, and
    // all four give 0x1b00, whatever their order. The row that repeats shift tells this from
    // adding: 0x0200 | 0x0200 | 0x0100 is 0x0300, where a sum would be 0x0500.
    const struct {
        std::string script;
        std::string heard;  // the probe's "EVENT:MODIFIERS " log
    } cases[] = {
        {"mouse down 10 20 alt shift", "down:0a00 "},
        {"mouse move 10 20 alt", "move:0800 "},
        {"mouse drag 10 20 shift", "drag:0200 "},
        {"mouse up 10 20 ctrl", "up:1000 "},
        {"mouse down 10 20 cmd", "down:0100 "},
        {"mouse down 10 20", "down:0000 "},
        {"click 10 20 shift shift cmd", "down:0300 up:0300 "},
        {"drag 0 0 10 10 steps 1 alt ctrl cmd shift", "move:1b00 down:1b00 drag:1b00 up:1b00 "},
    };
    for (const auto& c : cases) {
        // In the first round there is no file yet; remove then returns false and does not throw.
        // It has to come before Launch, which would otherwise start from the log of the case
        // before.
        fs::remove(options_.preferencesFile);  // each case starts from an empty store
        emu::Session session(options_);
        session.Launch();
        ASSERT_EQ(Run(session, "tool select \"ProbeA Tool\"\n" + c.script), "") << c.script;
        char heard[256] = "";
        ASSERT_EQ(session.Core().Preferences().GetString("ProbeA", "ToolLog", heard, sizeof heard), host::kNoErr)
            << c.script;
        EXPECT_EQ(std::string(heard), c.heard) << c.script;
    }
}

TEST_F(ScriptTest, PanelCommandsActOnThePanelAsAPersonWould) {
    emu::Session session(options_);
    session.Launch();
    ASSERT_EQ(Run(session,
                  "panel text 10 \"250\"\n"
                  "panel click 11\n"
                  "panel choose 12 2\n"
                  "panel menu 3\n"),
              "");
    char log[256] = "";
    ASSERT_EQ(session.Core().Preferences().GetString("ProbeA", "PanelLog", log, sizeof log), host::kNoErr);
    // Typing: the field's text is selected, each keystroke is a change in progress, then the
    // change is committed. A click commits; choosing an entry goes through a change in progress.
    EXPECT_STREQ(log, "10:S 10:I 10:I 10:I 10:U 11:U 12:I 12:U -5:I -5:U ");
    // FindDialog gives the handle of the panel by its name, and Inspect a picture of its state,
    // taken after the four commands have run.
    const auto panel = session.Core().Dialogs().Inspect(session.Core().Dialogs().FindDialog("ProbeA Panel"));
    ASSERT_TRUE(panel.has_value());
    for (const emu::ItemState& item : panel->items) {
        if (item.number == 10) {
            // "250" was typed, and the three keystrokes are in the log above, so the limit acts on
            // the field's value and does not keep the typing out.
            EXPECT_FLOAT_EQ(item.value, 100);  // held to the field's maximum
        }
        if (item.number == 12) {
            // A list's entries are counted from 0, so "panel choose 12 2" takes the third. The
            // panel's own menu, item -5, is counted from 1 instead: "panel menu 3" takes its third
            // entry.
            EXPECT_TRUE(item.entries[2].selected);
        }
    }
    EXPECT_EQ(Run(session, "panel click 99"), "1: the panel has no such item or entry");
}

TEST_F(ScriptTest, DialogLinesDriveTheModalDialogTheCommandOpens) {
    emu::Session session(options_);
    session.Launch();
    // The dialog lines belong to the "tool options" line before them: they are carried out while
    // its modal dialog is open. The last line draws after the dialog has ended, which shows that
    // the script goes on normally once it was closed by a click.
    ASSERT_EQ(Run(session,
                  "tool select \"ProbeA Tool\"\n"
                  "tool options\n"
                  "dialog text 3 \"typed\"\n"
                  "dialog click 1\n"
                  "draw line 0 0 1 1\n"),
              "");
    std::int32_t ended = 0;
    ASSERT_EQ(session.Core().Preferences().GetInteger("ProbeA", "OptionsEndedWith", &ended), host::kNoErr);
    EXPECT_EQ(ended, host::kDialogOkItem);

    // Left open when its lines run out, the dialog is cancelled and the run stops there.
    const std::string error = Run(session, "tool options\ndialog text 3 \"typed\"\ndraw line 0 0 1 1");
    EXPECT_EQ(error.substr(0, 3), "1: ") << error;
    ASSERT_EQ(session.Core().Preferences().GetInteger("ProbeA", "OptionsEndedWith", &ended), host::kNoErr);
    // The first half left the OK item stored under this key, so finding the cancel item shows that
    // the second dialog did end and told the plug-in so.
    EXPECT_EQ(ended, host::kDialogCancelItem);
}

TEST_F(ScriptTest, TheDumpTellsTheSession) {
    const fs::path dump = folder_ / "dump.json";
    emu::Outputs outputs;
    outputs.dump = dump;
    // The lines are chosen so that each part of the dump has something to show: the document and
    // its layers, two kinds of art, the selected tool, the Info panel through the mouse move, an
    // alert and a preference through the menu item.
    ASSERT_EQ(RunScript("document new cmyk 300 200\n"
                        "layer new \"Art\"\n"
                        "draw rect 10 20 30 40\n"
                        "draw text 50 60 \"Hi\"\n"
                        "tool select \"ProbeA Tool\"\n"
                        "mouse move 25 20\n"
                        "menu \"ProbeA…\"\n",
                        outputs),
              "");
    const json d = json::parse(Read(dump));
    EXPECT_EQ(d["format"], "zidede-host dump");
    EXPECT_EQ(d["version"], 1);
    EXPECT_EQ(d["document"]["colourModel"], "cmyk");
    EXPECT_EQ(d["document"]["width"], 300);
    // The new document has a layer of its own, and "layer new" adds the second. The layers are
    // listed from the top, so "Art" comes first.
    ASSERT_EQ(d["document"]["layers"].size(), 2u);
    const json& art = d["document"]["layers"][0];
    EXPECT_EQ(art["title"], "Art");
    EXPECT_EQ(art["current"], true);
    ASSERT_EQ(art["art"].size(), 2u);
    EXPECT_EQ(art["art"][0]["kind"], "text");  // top first
    EXPECT_EQ(art["art"][0]["contents"], "Hi");
    EXPECT_EQ(art["art"][0]["font"], "DejaVu Sans");
    const json& rect = art["art"][1];
    EXPECT_EQ(rect["kind"], "path");
    EXPECT_EQ(rect["closed"], true);
    ASSERT_EQ(rect["segments"].size(), 4u);
    // "draw rect 10 20 30 40" reads as a corner followed by width and height: the third point is
    // the opposite corner, at (10 + 30, 20 + 40) = (40, 60).
    EXPECT_EQ(rect["segments"][2]["p"], json::array({40, 60}));
    EXPECT_EQ(rect["style"]["stroke"]["colour"]["kind"], "gray");
    EXPECT_EQ(rect["style"]["stroke"]["width"], 1);

    EXPECT_EQ(d["host"]["selectedTool"], "ProbeA Tool");
    ASSERT_EQ(d["host"]["info"].size(), 3u);
    // The mouse went to (25, 20), on the rectangle's lower edge, which runs from x = 10 to x = 40
    // at y = 20; so the probe reports a segment.
    EXPECT_EQ(d["host"]["info"][2]["value"], "segment");
    EXPECT_EQ(d["host"]["alerts"][0]["text"], "ProbeA about");
    EXPECT_EQ(d["panel"]["name"], "ProbeA Panel");
    EXPECT_EQ(d["panel"]["items"]["11"]["visible"], true);
    bool found = false;
    // The list is searched as a whole, so the test does not depend on the order of the entries or
    // on what else is stored.
    for (const json& entry : d["preferences"])
        found |= entry["prefix"] == "ProbeA" && entry["key"] == "AboutChosen" && entry["kind"] == "integer" &&
                 entry["value"] == 1;
    EXPECT_TRUE(found) << d["preferences"].dump();
}

// The document in the dump as docs/dump.md lists it: each art with its kind's fields and values,
// reals that are not finite as strings. Written to a file in pieces, the dump is the same text.
TEST_F(ScriptTest, TheDumpWritesEachArtWithItsDocumentedFields) {
    // A bare host without a session is enough here: no plug-in is launched, and the art is built
    // directly in the document, which allows values that script commands do not set, such as tags
    // or an infinite width.
    emu::Host host(options_);
    host.NewDocument(host::kDocumentRgb, 200, 100);
    emu::Document& document = *host.CurrentDocument();
    emu::Art* layer = document.Layers()[0]->group;
    // The three points of a segment are its anchor, its incoming and its outgoing handle, in this
    // order. A corner with all three in one place has straight sides.
    const auto corner = [](float x, float y) { return host::PathSegment{{x, y}, {x, y}, {x, y}, true}; };

    emu::Art* text = document.NewArt(host::ArtKind::Text, host::PaintOrder::InsideOnTop, layer);
    emu::TextRun& run = text->text->runs.front();
    run.chars = U"Hi";
    // After the face come the size 10, the tracking 50 and the baseline shift 2; their order here
    // differs from that of the fields in the dump, so take care when changing a number.
    run.style = {document.Layout().Fonts().DefaultFace(), 10, 50, 2};
    text->text->matrix.tx = 20;
    text->text->matrix.ty = 30;
    text->text->paragraph.justification = host::kJustifyCentre;
    // The run, the matrix and the paragraph were edited in place, so the document has to be told
    // before the text's bounds are asked for below.
    document.TextChanged(*text);

    emu::Art* group = document.NewArt(host::ArtKind::Group, host::PaintOrder::InsideOnTop, layer);
    // The quote, the accented letter and, in the tags, the line break test how the dump escapes
    // strings: if one were written as it stands, the text would not parse or not compare equal.
    group->name = "Pair \"x\" \u00e9";
    group->named = true;
    group->tags["lab"] = "jj";
    group->tags["q"] = "a\"b\n";
    group->locked = true;
    emu::Art* line = document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, group);
    document.SetSegments(*line, {corner(0, 0), corner(10, 5)});
    line->style.strokePaint = true;
    line->style.stroke.colour.gray = 1;
    // JSON has no number for infinity or NaN, so the dump writes "inf" here and "nan" for the
    // curve's stroke.
    line->style.stroke.width = std::numeric_limits<float>::infinity();
    line->style.stroke.cap = host::kRoundCap;
    line->style.stroke.join = host::kBevelJoin;
    line->style.stroke.miterLimit = 4;
    // Placed below the line, the curve comes second among the group's children, which are listed
    // from the top.
    emu::Art* curve = document.NewArt(host::ArtKind::Path, host::PaintOrder::Below, line);
    document.SetSegments(*curve, {{{20, 20}, {15, 20}, {25, 20}, false}, corner(30, 10)});
    document.SetClosed(*curve, true);
    curve->style.fillPaint = true;
    // The colour's components are given by position: gray first, then the four of CMYK, then the
    // three of RGB. The dump shows just those of the colour's kind: 0.5, 0.25, 0, 1 here and 1,
    // 0.5, 0 for the stroke. These fractions are exact in binary, so a float compares equal to the
    // number parsed from text.
    curve->style.fill.colour = {host::ColourKind::FourColour, 0, 0.5f, 0.25f, 0, 1};
    curve->style.stroke.colour = {host::ColourKind::Rgb, 0, 0, 0, 0, 0, 1, 0.5f, 0};
    curve->style.stroke.width = std::numeric_limits<float>::quiet_NaN();
    emu::PathPaint kept;
    kept.userSpace = host::RealMatrix{2, 0, 0, 1, 5, 6};
    kept.fillRef = "dots";
    // The curve alone gets this extra paint, so its "space" holds the matrix and its fill's "ref"
    // is "dots", while the line above it must show null for both.
    curve->paint = std::make_shared<const emu::PathPaint>(kept);

    json expected = json::parse(R"({
      "colourModel": "rgb", "width": 200, "height": 100,
      "layers": [{"title": "Layer 1", "editable": true, "visible": true, "current": true, "art": [
        {"kind": "group", "name": "Pair \"x\" \u00e9", "tags": {"lab": "jj", "q": "a\"b\n"}, "locked": true,
         "opacity": 1, "children": [
          {"kind": "path", "name": "", "tags": {}, "locked": false, "opacity": 1, "closed": false,
           "segments": [{"p": [0, 0], "in": [0, 0], "out": [0, 0], "corner": true},
                        {"p": [10, 5], "in": [10, 5], "out": [10, 5], "corner": true}],
           "style": {"fill": {"paint": false, "colour": {"kind": "gray", "values": [0]}, "kind": "none",
                              "opacity": 1, "gradient": null, "ref": null},
                     "stroke": {"paint": true, "colour": {"kind": "gray", "values": [1]}, "kind": "colour",
                                "opacity": 1, "gradient": null, "ref": null, "dash": {"offset": 0, "lengths": []},
                                "width": "inf", "cap": 1, "join": 2, "miter": 4}, "space": null}},
          {"kind": "path", "name": "", "tags": {}, "locked": false, "opacity": 1, "closed": true,
           "segments": [{"p": [20, 20], "in": [15, 20], "out": [25, 20], "corner": false},
                        {"p": [30, 10], "in": [30, 10], "out": [30, 10], "corner": true}],
           "style": {"fill": {"paint": true, "colour": {"kind": "cmyk", "values": [0.5, 0.25, 0, 1]},
                              "kind": "colour", "opacity": 1, "gradient": null, "ref": "dots"},
                     "stroke": {"paint": false, "colour": {"kind": "rgb", "values": [1, 0.5, 0]}, "kind": "none",
                                "opacity": 1, "gradient": null, "ref": null, "dash": {"offset": 0, "lengths": []},
                                "width": "nan", "cap": 0, "join": 0, "miter": 0}, "space": [2, 0, 0, 1, 5, 6]}}]},
        {"kind": "text", "name": "", "tags": {}, "locked": false, "opacity": 1, "contents": "Hi",
         "anchor": [20, 30], "font": "DejaVu Sans", "size": 10, "baselineShift": 2, "tracking": 50,
         "fill": {"kind": "gray", "values": [1]}, "fillOpacity": 1, "justification": "centre"}]}]
    })");
    // The bounds are the layout's measure.
    const host::RealRect bounds = document.Bounds(*text);
    // The numbers come from measuring the font, so they are filled in here and not written out
    // above. The order is left, bottom, right, top. The text has index 1 because the group was put
    // on top of it later.
    expected["layers"][0]["art"][1]["bounds"] = {bounds.left, bounds.bottom, bounds.right, bounds.top};
    const std::string dump = emu::DumpSession(host);
    EXPECT_EQ(json::parse(dump)["document"], expected) << dump;

    constexpr int kManyPaths = 5000;  // a dump of several megabytes
    for (int i = 0; i < kManyPaths; ++i) {
        // Added at the bottom, the new paths leave the group and the text in their places at the
        // top; with them the layer holds 5002 pieces of art.
        emu::Art* path = document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnBottom, layer);
        document.SetSegments(*path, {corner(static_cast<float>(i), 0), corner(0, static_cast<float>(i))});
    }
    const fs::path file = folder_ / "many.json";
    std::string error;
    ASSERT_TRUE(emu::WriteDump(host, file, &error)) << error;
    const std::string written = Read(file);
    // Nothing changes the host between the two, so they must agree character by character; text
    // lost or doubled where two pieces join would show here even if the file still parsed.
    EXPECT_EQ(written, emu::DumpSession(host));
    EXPECT_EQ(json::parse(written)["document"]["layers"][0]["art"].size(), kManyPaths + 2u);
}

// A compound path in the dump: its kind, its fill rule and its paths, top first as a group's.
TEST_F(ScriptTest, TheDumpShowsACompoundPathWithItsFillRuleAndChildren) {
    emu::Host host(options_);
    host.NewDocument(host::kDocumentRgb, 200, 100);
    emu::Document& document = *host.CurrentDocument();
    const auto corner = [](float x, float y) { return host::PathSegment{{x, y}, {x, y}, {x, y}, true}; };
    // The second turn puts its ring on top of the first, so in the dump the even-odd ring has
    // index 0 and the non-zero one index 1.
    for (const bool evenOdd : {false, true}) {
        emu::Art* ring =
            document.NewArt(host::ArtKind::CompoundPath, host::PaintOrder::InsideOnTop, document.Layers()[0]->group);
        ring->name = evenOdd ? "even-odd" : "non-zero";
        ring->named = true;
        host::PathStyle style;
        style.evenOdd = evenOdd;
        // The fill rule is set on the compound path itself, not on the paths inside it, and the
        // dump must show it on that level.
        document.SetStyle(*ring, style);
        emu::Art* outer = document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, ring);
        document.SetSegments(*outer, {corner(0, 0), corner(100, 0), corner(100, 100)});
        emu::Art* inner = document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, ring);
        // The two paths have different numbers of points, 3 and 2, so that the checks below can
        // tell by count which is which.
        document.SetSegments(*inner, {corner(40, 40), corner(60, 40)});
    }
    const json art = json::parse(emu::DumpSession(host))["document"]["layers"][0]["art"];
    ASSERT_EQ(art.size(), 2u);
    for (const auto& [index, rule] : {std::pair{0, "evenodd"}, std::pair{1, "nonzero"}}) {
        const json& ring = art[index];
        SCOPED_TRACE(rule);
        EXPECT_EQ(ring["kind"], "compound");
        EXPECT_EQ(ring["fillRule"], rule);
        EXPECT_EQ(ring["name"], index == 0 ? "even-odd" : "non-zero");
        ASSERT_EQ(ring["children"].size(), 2u);
        EXPECT_EQ(ring["children"][0]["kind"], "path");
        EXPECT_EQ(ring["children"][0]["segments"].size(), 2u);  // the inner one, added last, on top
        EXPECT_EQ(ring["children"][1]["segments"].size(), 3u);
    }
}

// Opaque art in the dump: its kind and the element it holds, in its place, never as a path or group.
TEST_F(ScriptTest, TheDumpShowsOpaqueArtWithItsElement) {
    emu::Host host(options_);
    host.NewDocument(host::kDocumentRgb, 200, 100);
    emu::Document& document = *host.CurrentDocument();
    emu::Art* layer = document.Layers()[0]->group;
    auto kept = std::make_unique<emu::ArtKept>();
    kept->xml = "<use href=\"#a\" x=\"1\"/>";
    // Ownership of the kept element passes to the document with the move, so `kept` must not be
    // used after this line.
    ASSERT_NE(document.NewOpaqueArt(layer, std::move(kept)), nullptr);
    // The path added on top pushes the opaque art to index 1, which shows that it takes part in
    // the stacking order like other art.
    document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, layer);
    const json art = json::parse(emu::DumpSession(host))["document"]["layers"][0]["art"];
    ASSERT_EQ(art.size(), 2u);
    EXPECT_EQ(art[0]["kind"], "path");
    EXPECT_EQ(art[1]["kind"], "opaque");
    // The dump gives the element's name, "use", taken from the stored XML "<use href=...>", and
    // not its attributes.
    EXPECT_EQ(art[1]["element"], "use");
    EXPECT_FALSE(art[1].contains("children"));
    EXPECT_FALSE(art[1].contains("segments"));
}

// The panel in the dump: every item with its type and rectangle, lists with their entries, and
// what the draw procedures record (ProbePlugin.cpp), each in its own pixels.
TEST_F(ScriptTest, TheDumpShowsThePanelsItemsListsAndDrawings) {
    emu::Session session(options_);
    session.Launch();
    ASSERT_EQ(Run(session, "panel choose 12 1"), "");
    const json panel = json::parse(emu::DumpSession(session.Core()))["panel"];
    ASSERT_TRUE(panel.is_object());
    EXPECT_EQ(panel["drawing"], json::parse(R"([{"kind": "clear", "rectangle": [0, 0, 90, 120],
                                                "colour": [56797, 56797, 56797]}])"));
    const json& items = panel["items"];
    for (const auto& [number, item] : items.items()) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(item["rectangle"].is_array());
        EXPECT_EQ(item["rectangle"].size(), 4u);
        // rfind with start position 0 can match at the very beginning and nowhere else, so a
        // result of 0 means that the type starts with "ADM ".
        EXPECT_EQ(item["type"].get<std::string>().rfind("ADM ", 0), 0u);
    }
    const json& field = items["10"];
    EXPECT_EQ(field["type"], "ADM Text Edit Type");
    // Rectangles are written as top, left, bottom, right: this field is 20 pixels high and 75
    // wide.
    EXPECT_EQ(field["rectangle"], json::array({5, 5, 25, 80}));
    EXPECT_FALSE(field.contains("entries"));
    EXPECT_FALSE(field.contains("drawing"));  // the host's standard drawing

    ASSERT_EQ(items["12"]["entries"].size(), 3u);
    // "panel choose 12 1" took the second entry, as lists count from 0. The "number" shown is a
    // separate value, here 0, and must not be taken for the place in the list.
    EXPECT_EQ(items["12"]["entries"][1], json::parse(R"({"number": 0, "text": "Medium", "checked": false,
                                                       "selected": true, "enabled": true, "separator": false})"));
    const json& menu = items["-5"]["entries"];
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0]["text"], "One");
    EXPECT_EQ(menu[0]["number"], 1);
    // The separator takes a place in the numbering, so the entry after it is number 3, the one
    // that "panel menu 3" chooses.
    EXPECT_EQ(menu[1]["separator"], true);

    EXPECT_EQ(items["13"]["drawing"], json::parse(R"([
        {"kind": "picture", "points": [[1, 1]], "id": 1, "variant": "plain"},
        {"kind": "sunkenRect", "rectangle": [0, 0, 16, 16]},
        {"kind": "invertRect", "rectangle": [1, 1, 15, 15]}])"));
    // Item 14 differs from item 13 in its frame, raised and not sunken; its coordinates start at
    // 0, 0 again, since each item draws in its own pixels and not in the panel's.
    EXPECT_EQ(items["14"]["drawing"][1], json::parse(R"({"kind": "raisedRect", "rectangle": [0, 0, 16, 16]})"));
    EXPECT_EQ(items["15"]["drawing"], json::parse(R"([
        {"kind": "fillRect", "rectangle": [0, 0, 16, 33], "colour": [0, 30000, 50000]},
        {"kind": "icon", "points": [[20, 2]], "id": 1012}])"));
    // A hidden item is still in the dump with its drawing, so what it would show can be checked
    // without making it visible.
    EXPECT_EQ(items["18"]["visible"], false);
    EXPECT_EQ(items["18"]["drawing"][0]["colour"], json::array({65535, 0, 0}));
}

// `dialog dump`, a dialog line: the whole dump, written while the labels tool's preferences
// dialog is in front, with that dialog shown as the panel is; no dialog in the dump after it.
TEST_F(ScriptTest, ADialogDumpShowsTheModalDialogInFront) {
    options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
    emu::Session session(options_);
    session.Launch();
    // The dump line has to stand before the click on item 2, which closes the dialog; after that
    // there would be no dialog for it to show.
    ASSERT_EQ(Run(session, "tool select \"Zidede Tool\"\ntool options\ndialog dump x.json\ndialog click 2\n"), "");
    EXPECT_EQ(session.Core().Dialogs().FrontModal(), nullptr);
    const json d = json::parse(Read(folder_ / "x.json"));
    std::vector<std::string> members;
    // The plain json type sorts its members by name, so the order in which they were written can
    // be seen only through ordered_json.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(Read(folder_ / "x.json"));
    for (auto member = ordered.begin(); member != ordered.end(); ++member) members.push_back(member.key());
    EXPECT_EQ(members, (std::vector<std::string>{"format", "version", "document", "selection", "host", "panel",
                                                 "dialog", "preferences"}));
    EXPECT_EQ(d["host"]["selectedTool"], "Zidede Tool");
    EXPECT_TRUE(d["panel"].is_object());
    const json& dialog = d["dialog"];
    ASSERT_TRUE(dialog.is_object());
    EXPECT_EQ(dialog["name"], "bidon");
    EXPECT_EQ(dialog["visible"], true);
    EXPECT_EQ(dialog["rectangle"].size(), 4u);
    EXPECT_TRUE(dialog["drawing"].is_array());
    ASSERT_FALSE(dialog["items"].empty());
    int drawn = 0;
    for (const auto& [number, item] : dialog["items"].items()) {
        SCOPED_TRACE(number);
        ASSERT_EQ(item["rectangle"].size(), 4u);
        EXPECT_LT(item["rectangle"][0], item["rectangle"][2]);
        EXPECT_EQ(item["type"].get<std::string>().rfind("ADM ", 0), 0u);
        // Not every item has a "drawing", and one may be empty, so the items that drew something
        // are counted and at least one is asked for.
        if (item.contains("drawing")) drawn += !item["drawing"].empty();
    }
    EXPECT_GT(drawn, 0);
    EXPECT_TRUE(json::parse(emu::DumpSession(session.Core()))["dialog"].is_null());

    // A dump that cannot be written fails the line that opened the dialog, naming its own.
    const std::string error = Run(session, "tool options\ndialog dump missing/x.json\ndialog click 2\n");
    EXPECT_EQ(error.rfind("1: modal dialog \"bidon\": line 2: ", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

// `dialog hover` and `dialog click` at an item pixel reach the item's tracker there: in the labels
// tool's colours dialog, the second arrowhead's preview shows its hollow-or-solid cursor below
// pixel row 21 (the drag cursor at its centre), and a press in the margins preview sets both
// default margins from the pixel, (186 − h) ÷ 2 and (46 − v) ÷ 2, which OK stores.
TEST_F(ScriptTest, DialogHoversAndClicksAtAPixelReachTheItemsTrackerThere) {
    options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
    emu::Session session(options_);
    session.Launch();
    // The order matters: the hover is at row 25, below row 21, and the dump must follow it at
    // once, while its cursor is still the current one. The press at (100, 20) then gives (186 −
    // 100) ÷ 2 = 43 and (46 − 20) ÷ 2 = 13, and the click on item 1, OK, stores them.
    ASSERT_EQ(Run(session,
                  "tool select \"Zidede Tool\"\n"
                  "panel click 21\n"
                  "dialog hover 114 10 25\n"
                  "dialog dump hover.json\n"
                  "dialog click 113 100 20\n"
                  "dialog click 1\n"),
              "");
    const json hover = json::parse(Read(folder_ / "hover.json"));
    ASSERT_TRUE(hover["dialog"].is_object());
    // The expected cursor is worked out from the preview's own value in the same dump, so the test
    // holds whichever head the settings start with.
    const bool hollow = hover["dialog"]["items"]["114"]["value"] != 0;
    EXPECT_EQ(hover["host"]["cursor"]["id"], hollow ? 1204 : 1203);
    double horizontal = 0, vertical = 0;
    ASSERT_EQ(session.Core().Preferences().GetReal("QEVEtiquette", "MargeHorizTexte", &horizontal), host::kNoErr);
    ASSERT_EQ(session.Core().Preferences().GetReal("QEVEtiquette", "MargeVertiTexte", &vertical), host::kNoErr);
    EXPECT_EQ(horizontal, 43);
    EXPECT_EQ(vertical, 13);
}

// The arrows editor from a script: a predefined arrow, the add-or-delete tool hovering over and
// pressing on its first segment, a point chosen by number and its Y typed, then OK, which stores
// the edited outline.
TEST_F(ScriptTest, ADialogScriptEditsTheCustomisedArrowhead) {
    options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
    emu::Session session(options_);
    session.Launch();
    // Predefined arrow 1: its first segment runs straight from (0, 0) to (10, -5), drawn from
    // pixel (130, 130) to (330, 30); (230, 80) lies on it.
    ASSERT_EQ(Run(session,
                  "tool select \"Zidede Tool\"\n"
                  "panel menu 10\n"
                  "dialog click 18\n"
                  "dialog click 9\n"
                  "dialog hover 12 230 80\n"
                  "dialog dump hover.json\n"
                  "dialog click 12 230 80\n"
                  "dialog click 8\n"
                  "dialog text 26 \"1\"\n"
                  "dialog text 11 \"-3\"\n"
                  "dialog dump typed.json\n"
                  "dialog click 1\n"),
              "");
    // This dump was made between the hover and the press, so the cursor is already the one for
    // adding while the outline still has 6 points: hovering changes nothing in it.
    const json hover = json::parse(Read(folder_ / "hover.json"));
    ASSERT_TRUE(hover["dialog"].is_object());
    EXPECT_EQ(hover["host"]["cursor"]["id"], 1200);  // over a curve: a point can be added
    EXPECT_EQ(hover["dialog"]["items"]["31"]["text"], "6 points.");
    // This one was made after the press and the typing: the press added one point. From the two
    // pixel pairs above, one unit is 20 pixels, so the press at (230, 80) fell on (5, -2.5),
    // halfway along the segment; the typed Y then moves the point to -3.
    const json typed = json::parse(Read(folder_ / "typed.json"));
    EXPECT_EQ(typed["dialog"]["items"]["31"]["text"], "7 points.");
    EXPECT_EQ(typed["dialog"]["items"]["26"]["value"], 1);
    EXPECT_EQ(typed["dialog"]["items"]["11"]["value"], -3);

    emu::PreferenceStore& store = session.Core().Preferences();
    std::int32_t count = 0;
    ASSERT_EQ(store.GetInteger("QEVEtiquette", "NbPtsFlEdit", &count), host::kNoErr);
    // The stored count has to agree with the 7 points seen in the dialog, as it is what tells how
    // many point keys are in use.
    EXPECT_EQ(count, 7);
    // Stored as the coordinate plus 6: the new point 1 at (5, -3), its mirror, point 6, at (10, 3).
    const std::pair<const char*, double> stored[] = {
        {"PtFlEditX1", 5 + 6}, {"PtFlEditY1", -3 + 6}, {"PtFlEditX6", 10 + 6}, {"PtFlEditY6", 3 + 6}};
    // With the 6 added, the four values are 11, 3, 16 and 9. Point 6 mirrors point 1 in Y alone, 3
    // against -3; their X values differ.
    for (const auto& [key, value] : stored) {
        double read = 0;
        ASSERT_EQ(store.GetReal("QEVEtiquette", key, &read), host::kNoErr) << key;
        // The comparison leaves room for rounding, since the coordinates may pass through numbers
        // of less precision than the double read here.
        EXPECT_NEAR(read, value, 1e-5) << key;
    }
}

TEST_F(ScriptTest, RestartRunsTheShutdownSequenceAndKeepsTheDocument) {
    emu::Session session(options_);
    session.Launch();
    ASSERT_EQ(Run(session, "draw line 0 0 100 0\nmenu \"ProbeB…\"\nrestart"), "");
    // Taken after the script has run, so that all checks below look at the host as it is after the
    // relaunch.
    emu::Host& host = session.Core();
    // A fresh launch: its journal starts with the startup messages.
    EXPECT_EQ(host.Recorded().messages.front().selector, "Startup");
    ASSERT_NE(host.CurrentDocument(), nullptr);
    // The layer's group still has art in it: the line drawn before the restart.
    EXPECT_NE(host.CurrentDocument()->Layers()[0]->group->top, nullptr);
    std::int32_t chosen = 0;
    EXPECT_EQ(host.Preferences().GetInteger("ProbeB", "AboutChosen", &chosen), host::kNoErr);
    // The value was stored by the menu command before the restart and is read after it, so it came
    // through the shutdown and the new launch.
    EXPECT_EQ(chosen, 1);
}

// A menu item is named by the text a person sees when the menu opens; the panel's menu refuses
// on the inert panel, naming its entry.
TEST_F(ScriptTest, MenuItemsAreNamedAsAPersonSeesThem) {
    options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
    const struct {
        const char* script;
        std::string error;
    } cases[] = {
        {"menu \"Hide QEV•Zidede\"\nmenu \"Show QEV•Zidede\"\nmenu \"Hide QEV•Zidede\"\n", ""},
        {"menu \"Hide QEV•Zidede\"\n", "test.script:1: no menu item \"Hide QEV•Zidede\""},  // hidden since
        {"menu \"Show QEV•Zidede\"\n", ""},
        {"panel menu 13", "test.script:1: the panel's menu entry 13 is disabled, or the panel is hidden or inactive"},
    };
    // Each row is a launch of its own, but they share one preference file, so their order matters:
    // the first leaves the panel hidden, the second therefore finds no "Hide" item, and the third
    // shows the panel again for the fourth.
    for (const auto& c : cases) EXPECT_EQ(RunScript(c.script), c.error) << c.script;
}

// A gray level above 100 is a stored state (the colours dialog keeps the numbers through a
// switch between RGB and gray): two launches read it back as stored, with nothing reported.
TEST_F(ScriptTest, GrayLevelsAbove100SurviveARestart) {
    options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
    // Both levels are outside the range of a percentage but within 0 to 255, the range of an 8-bit
    // RGB channel.
    for (const double level : {140.0, 245.0}) {
        // Opening the stream replaces what the previous round left in the file, and the temporary
        // is closed at the end of the statement, before the run reads it. Keys not given here are
        // simply absent.
        std::ofstream(options_.preferencesFile)
            << R"({"format": "zidede-host preferences", "version": 1, "entries": {"QEVEtiquette": {)"
            << R"("PanneauVisible": {"boolean": true}, "RVBTexte": {"boolean": false}, "RVBC": {"boolean": false},)"
            << R"("RougeGrisTexte": {"real": )" << level << R"(}, "RougeGrisC": {"real": )" << level << "}}}}";
        emu::Outputs outputs;
        outputs.dump = folder_ / "dump.json";
        // The run launches once by itself and the script's "restart" launches again, so the values
        // are read, stored and read once more before the dump.
        ASSERT_EQ(RunScript("restart\n", outputs), "");
        const json d = json::parse(Read(outputs.dump));
        EXPECT_TRUE(d["host"]["warnings"].empty()) << d["host"]["warnings"];
        std::map<std::string, json> stored;
        for (const json& entry : d["preferences"]) stored[entry["key"].get<std::string>()] = entry["value"];
        // Asking the map for a key that is not stored gives a null value, which equals neither a
        // number nor false, so a lost key fails these checks as well as a changed one.
        for (const char* key : {"RougeGrisTexte", "RougeGrisC"}) EXPECT_EQ(stored[key], level) << key;
        for (const char* key : {"RVBTexte", "RVBC"}) EXPECT_EQ(stored[key], false) << key;
    }
}

TEST_F(ScriptTest, ThePlugInsSettingsComeBackAfterARestart) {
    options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
    const fs::path dump = folder_ / "dump.json";
    emu::Outputs outputs;
    outputs.dump = dump;
    ASSERT_EQ(RunScript("menu \"Hide QEV•Zidede\"\nrestart\n", outputs), "");
    const json d = json::parse(Read(dump));
    // Keyed by prefix and key together, because the checks below concern two prefixes, and the
    // same key could stand under both.
    std::map<std::string, json> entries;
    for (const json& entry : d["preferences"])
        entries[entry["prefix"].get<std::string>() + "/" + entry["key"].get<std::string>()] = entry;
    // count is used because it does not add the key, as the map's [] would; these two keys must be
    // absent altogether, not just empty.
    EXPECT_EQ(entries.count("QEVEtiquette/TexteAvant"), 0u);
    EXPECT_EQ(entries.count("QEVEtiquette/TexteApres"), 0u);
    // Checked before the value is read, so that a missing key is reported as missing and not as a
    // wrong value.
    ASSERT_EQ(entries.count("QEVEtiquette/PanneauVisible"), 1u);
    EXPECT_EQ(entries["QEVEtiquette/PanneauVisible"]["value"], false);  // hidden before the restart
    ASSERT_EQ(entries.count("Rededozuru/kADM_DPDockCodeStr"), 1u);
    EXPECT_EQ(entries["Rededozuru/kADM_DPDockCodeStr"]["kind"], "integer");
    ASSERT_TRUE(d["panel"].is_object());
    EXPECT_EQ(d["panel"]["visible"], false);  // and still hidden after it
}

}  // namespace
