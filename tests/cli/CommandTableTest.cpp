// The command table: the language it holds is the documented one, and its parsers fill their
// records as the language says.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "cli/CommandTable.h"
#include "support/TestFiles.h"

namespace {

using Words = std::vector<std::string>;

// The leading words of each command in the first column of the documentation's command table,
// one list for each alternative: "`mouse down\|drag\|up X Y [mods]`" gives "mouse down",
// "mouse drag" and "mouse up". Arguments (capitals, quotes, brackets) end the words.
std::vector<Words> DocumentedCommands() {
    const std::string docs = zidede::testing::ReadBytes(std::string(ZIDEDE_DOCS_DIR) + "/scripting.md");
    // The section runs from its heading to the next second-level heading. "### " does not match
    // "\n## ", so subsections stay inside. Without the heading, `start` is npos and `substr`
    // throws instead of yielding an empty table.
    const std::size_t start = docs.find("## Commands");
    const std::size_t end = docs.find("\n## ", start + 1);
    std::istringstream table(docs.substr(start, end - start));
    // `word` takes lower-case letters and hyphens, with alternatives joined by an escaped bar. It
    // is used with `regex_match`, so a token such as "X" or "[mods]" fails as a whole.
    const std::regex span("`([^`]*)`"), word("[a-z-]+(\\\\\\|[a-z-]+)*");
    std::vector<Words> commands;
    for (std::string row; std::getline(table, row);) {
        if (row.rfind("| `", 0) != 0) continue;
        const std::string cell = row.substr(0, row.find(" | ", 2));  // "\|" inside spans has no spaces
        for (auto s = std::sregex_iterator(cell.begin(), cell.end(), span); s != std::sregex_iterator(); ++s) {
            // Starts with one empty list, not with none: each word extends the lists already
            // there, so an empty vector would stay empty.
            std::vector<Words> expanded{{}};
            std::istringstream text((*s)[1].str());
            // Stops at the first token that is no command word, so lower-case words after an
            // argument are not taken into the name.
            for (std::string w; text >> w && std::regex_match(w, word);) {
                std::vector<Words> next;
                std::istringstream alternatives(std::regex_replace(w, std::regex("\\\\\\|"), " "));
                for (std::string alternative; alternatives >> alternative;)
                    for (Words words : expanded) {
                        words.push_back(alternative);
                        next.push_back(words);
                    }
                // The lists are now every earlier one joined with each alternative: {"mouse"} and
                // `down\|drag\|up` give three lists of two words.
                expanded = next;
            }
            commands.insert(commands.end(), expanded.begin(), expanded.end());
        }
    }
    return commands;
}

Words NameWords(std::string_view name) {
    std::istringstream text{std::string(name)};
    Words words;
    for (std::string w; text >> w;) words.push_back(w);
    return words;
}

// The size test has to come first: `std::equal` reads as many words as `prefix` holds and would
// run past the end of a shorter command.
bool StartsWith(const Words& words, const Words& prefix) {
    return prefix.size() <= words.size() && std::equal(prefix.begin(), prefix.end(), words.begin());
}

TEST(CommandTableTest, EveryDocumentedCommandHasOneRowAndEveryRowIsDocumented) {
    const std::vector<Words> documented = DocumentedCommands();
    // Guards against a change in the documentation's layout that leaves little or nothing to
    // parse; with an empty list the loop over the commands would check nothing.
    ASSERT_GT(documented.size(), 30u);
    const auto& table = emu::cmd::CommandTable();
    std::set<std::string_view> names;
    for (const auto& row : table) EXPECT_TRUE(names.insert(row.name).second) << row.name;
    for (const Words& command : documented) {
        std::size_t rows = 0;
        // Counts the rows whose name begins the command. Exactly one may match, so a name that is
        // the start of another fails too: "mouse" beside "mouse down" would count 2 for "mouse
        // down". Rows without a parser do not count.
        for (const auto& row : table) rows += row.parse && StartsWith(command, NameWords(row.name));
        EXPECT_EQ(rows, 1u) << testing::PrintToString(command);
    }
    for (const auto& row : table) {
        const bool listed = std::any_of(documented.begin(), documented.end(),
                                        [&](const Words& command) { return StartsWith(command, NameWords(row.name)); });
        // Holds both ways: a row with a parser must be documented, and a row without one must not
        // be.
        EXPECT_EQ(listed, row.parse != nullptr) << row.name;
    }
}

TEST(CommandTableTest, ParsersFillTheirRecordsWithTheLanguagesDefaults) {
    // Parses one line and hands back the command. It uses EXPECT because the ASSERT macros return
    // without a value and cannot stand in a lambda that returns a `Command`.
    auto parse = [](Words words) {
        emu::cmd::Command command;
        std::string error;
        EXPECT_TRUE(emu::cmd::ParseCommand({7, words}, &command, &error)) << error;
        EXPECT_EQ(command.line, 7);
        return command;
    };
    const auto page = std::get<emu::cmd::DocumentNew>(parse({"document", "new"}).args);
    EXPECT_EQ(page.colourModel, host::kDocumentRgb);
    EXPECT_EQ(page.width, 595);
    EXPECT_EQ(page.height, 842);

    const auto drag = std::get<emu::cmd::DragLine>(parse({"drag", "0", "0", "8", "4", "shift"}).args);
    EXPECT_EQ(drag.steps, 4);
    EXPECT_EQ(drag.modifiers.tool, host::kModifierShift);
    // The start is not among the points: four steps from (0, 0) to (8, 4) give (2, 1), (4, 2), (6,
    // 3) and (8, 4).
    const auto points = emu::cmd::DragPoints(drag);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FLOAT_EQ(points[0].x, 2);
    EXPECT_FLOAT_EQ(points[3].y, 4);

    // A dialog drag goes in item pixels, rounded, from its first point; it is a modal line.
    const emu::cmd::Command modal = parse({"dialog", "drag", "3", "0", "0", "5", "1", "steps", "2", "alt"});
    EXPECT_TRUE(modal.row->modal);
    const auto& action = std::get<emu::cmd::DialogLine>(modal.args).action;
    EXPECT_EQ(action.kind, emu::DialogAction::Kind::Drag);
    EXPECT_EQ(action.item, 3);
    EXPECT_EQ(action.modifiers, host::kTrackAltModifier);
    // Unlike `DragPoints`, the action includes the start: two steps give three points, (0, 0),
    // (2.5, 0.5) and (5, 1) before rounding.
    ASSERT_EQ(action.points.size(), 3u);
    EXPECT_EQ(action.points[1].h, 3);  // 2.5 rounds away from zero
    EXPECT_EQ(action.points[1].v, 1);
    EXPECT_EQ(action.points[2].h, 5);
}

// `click` and `hover` at an item pixel, on the panel and on the modal dialog: whole numbers in
// range, modifiers after them; a click without a pixel stays at the item's centre.
TEST(CommandTableTest, ClicksAndHoversAtAnItemPixelTakeWholeNumbers) {
    using Kind = emu::DialogAction::Kind;
    // The loop below reads the words by position: the first tells whether the line is modal and
    // the third is the item's number, so new cases must keep that order.
    const struct {
        Words words;
        Kind kind;
        std::vector<host::PixelPoint> points;  // none: the item's centre
        std::uint32_t modifiers;
    } good[] = {
        {{"dialog", "click", "12", "30", "40"}, Kind::Click, {{30, 40}}, 0},
        {{"dialog", "click", "12", "shift"}, Kind::Click, {}, host::kTrackShiftModifier},
        {{"panel", "click", "12"}, Kind::Click, {}, 0},
        {{"panel", "click", "0", "0", "16383", "alt", "cmd"},
         Kind::Click,
         {{0, 16383}},
         host::kTrackAltModifier | host::kTrackCommandModifier},
        {{"dialog", "hover", "12", "5", "7"}, Kind::Hover, {{5, 7}}, 0},
        {{"panel", "hover", "3", "16383", "0", "ctrl"}, Kind::Hover, {{16383, 0}}, host::kTrackControlModifier},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        emu::cmd::Command command;
        std::string error;
        ASSERT_TRUE(emu::cmd::ParseCommand({1, c.words}, &command, &error)) << error;
        EXPECT_EQ(command.row->modal, c.words[0] == "dialog");
        // Panel and dialog lines share this one record; only the row's `modal` flag tells them
        // apart here.
        const auto& line = std::get<emu::cmd::DialogLine>(command.args);
        EXPECT_EQ(line.item, std::stoi(c.words[2]));
        EXPECT_EQ(line.action.kind, c.kind);
        EXPECT_EQ(line.action.item, line.item);
        EXPECT_EQ(line.action.modifiers, c.modifiers);
        // Stops the test on a different count, since the loop below indexes both lists.
        ASSERT_EQ(line.action.points.size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(line.action.points[i].h, c.points[i].h);
            EXPECT_EQ(line.action.points[i].v, c.points[i].v);
        }
    }

    // The messages are compared in full, so rewording one in the parser means changing it here.
    // After a click's item, "30" begins a pixel and needs a second number, while "shift" is a
    // modifier. A hover has no centre form, so there "shift" is reported as a bad number.
    const struct {
        Words words;
        std::string error;
    } bad[] = {
        {{"dialog", "click", "12", "30"}, "a whole number is missing"},
        {{"dialog", "click", "12", "30.5", "40"}, "\"30.5\" is not a whole number from 0 to 16383"},
        {{"panel", "click", "12", "30", "-1"}, "\"-1\" is not a whole number from 0 to 16383"},
        {{"panel", "click", "12", "16384", "0"}, "\"16384\" is not a whole number from 0 to 16383"},
        {{"dialog", "click", "12", "3", "4", "5"}, "\"5\" is not a modifier (shift, alt, ctrl, cmd)"},
        {{"dialog", "hover", "12"}, "a whole number is missing"},
        {{"dialog", "hover", "12", "shift"}, "\"shift\" is not a whole number from 0 to 16383"},
        {{"panel", "hover", "12", "1e1", "3"}, "\"1e1\" is not a whole number from 0 to 16383"},
        {{"panel", "hover", "12", "3", "4", "hyper"}, "\"hyper\" is not a modifier (shift, alt, ctrl, cmd)"},
    };
    for (const auto& c : bad) {
        emu::cmd::Command command;
        std::string error;
        EXPECT_FALSE(emu::cmd::ParseCommand({1, c.words}, &command, &error)) << testing::PrintToString(c.words);
        EXPECT_EQ(error, c.error) << testing::PrintToString(c.words);
    }
}

}  // namespace
