// Splitting session scripts into their lines of words: what each line holds, the faults, the
// byte-order mark, and lines kept compactly.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Outputs.h"
#include "cli/Script.h"
#include "support/TestFiles.h"

namespace {

using Words = std::vector<std::string>;

// Holds a line's number and words as plain values, so that an expected line can be written as a
// literal such as {3, {"c", "d"}} and whole vectors compare with ==.
struct Split {
    int number;
    Words words;
    bool operator==(const Split&) const = default;
};

std::vector<Split> Lines(const std::vector<emu::ScriptLine>& lines) {
    std::vector<Split> split;
    for (const emu::ScriptLine& line : lines) split.push_back({line.Number(), line.Words()});
    return split;
}

// GoogleTest finds this function by argument-dependent lookup, so it must stay in Split's
// namespace; a failed comparison then shows each line as its number and words, not as raw bytes.
void PrintTo(const Split& line, std::ostream* out) {
    *out << line.number << ": " << testing::PrintToString(line.words);
}

TEST(ScriptLinesTest, EachLineWithWordsKeepsItsNumberAndWords) {
    // The literals with a byte-order mark are broken before a letter from a to f because a hex
    // escape takes in every hex digit after it: in one piece, \xBF and the d of "draw" would be
    // one escape, too large for a char. No break is needed before x.
    const struct {
        std::string text;
        std::vector<Split> lines;
    } cases[] = {
        {"", {}},
        {"\n\n# only a comment\n   \t\r\n", {}},
        {"draw line 0 0 1 1", {{1, {"draw", "line", "0", "0", "1", "1"}}}},
        {"a b\n\n  c\t d # e f\n", {{1, {"a", "b"}}, {3, {"c", "d"}}}},
        {"a\r\nb\r\n", {{1, {"a"}}, {2, {"b"}}}},
        {"draw text 0 0 \"two words\" \"\"\n", {{1, {"draw", "text", "0", "0", "two words", ""}}}},
        {"x \"q\\\"uote \\\\\"#c", {{1, {"x", "q\"uote \\"}}}},
        // A byte-order mark before the first line is skipped; anywhere else it is the word's.
        {"\xEF\xBB\xBF"
         "draw line 0 0 1 1",
         {{1, {"draw", "line", "0", "0", "1", "1"}}}},
        {"\xEF\xBB\xBF\n\xEF\xBB\xBFx", {{2, {"\xEF\xBB\xBFx"}}}},
        {"a \xEF\xBB\xBF"
         "b",
         {{1,
           {"a",
            "\xEF\xBB\xBF"
            "b"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        std::vector<emu::ScriptLine> lines;
        emu::ScriptError error;
        ASSERT_TRUE(emu::SplitScript(c.text, &lines, &error)) << error.message;
        EXPECT_EQ(Lines(lines), c.lines);
    }
}

TEST(ScriptLinesTest, AFaultNamesItsLineAndKeepsNoLine) {
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"a\n\nb \"open", 3, "unterminated quote"},
        {"\xEF\xBB\xBF"
         "a \"x\\n\"",
         1, "bad escape in quotes (only \\\" and \\\\)"},
        {"a\nb\"c", 2, "a quote inside a word"},
        {"a \"b\"c", 1, "a quoted word must be followed by a space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        std::vector<emu::ScriptLine> lines{emu::ScriptLine("kept", 1)};
        emu::ScriptError error;
        EXPECT_FALSE(emu::SplitScript(c.text, &lines, &error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(Lines(lines), (std::vector<Split>{{1, {"kept"}}}));
    }
}

// A long script costs little more than its text: a line is where it stands, in one block of
// the lines' number.
TEST(ScriptLinesTest, LinesAreKeptCompactly) {
    // With 8-byte pointers this allows 16 bytes a line: enough for a place in the text and small
    // numbers, but not for a std::string or a vector of words in the common standard libraries.
    static_assert(sizeof(emu::ScriptLine) <= 2 * sizeof(void*));
    std::string text;
    constexpr int kLines = 1000;
    for (int i = 0; i < kLines; ++i) text += "mouse move " + std::to_string(i) + " 2\n# a comment\n";
    std::vector<emu::ScriptLine> lines;
    emu::ScriptError error;
    ASSERT_TRUE(emu::SplitScript(text, &lines, &error));
    ASSERT_EQ(lines.size(), std::size_t{kLines});
    // Growth by doubling would leave spare room, 1024 places for 1000 lines, so the vector has to
    // get its exact size.
    EXPECT_EQ(lines.capacity(), lines.size());
    EXPECT_EQ(lines.back().Number(), 2 * kLines - 1);
    EXPECT_EQ(lines.back().Words(), (Words{"mouse", "move", std::to_string(kLines - 1), "2"}));
    // The same address shows that the line points into the script's text and holds no copy, so the
    // text must outlive the lines.
    EXPECT_EQ(lines.back().Text().data(), text.data() + text.rfind("mouse"));
}

// A script saved with a byte-order mark (as some editors write UTF-8) runs as without it.
TEST(ScriptLinesTest, AScriptStartingWithAByteOrderMarkRuns) {
    zidede::testing::TempFolder temp("script-mark");
    std::ostringstream errors;
    emu::HostOptions options;
    options.pluginsDir = ZIDEDE_TEST_PLUGINS_DIR;
    options.preferencesFile = temp.path() / "preferences.json";
    options.errors = &errors;
    // Asking for an SVG makes the run prove more than that it parsed: the file must exist at the
    // end.
    emu::Outputs outputs;
    outputs.svg = temp.path() / "out.svg";
    std::string error;
    EXPECT_TRUE(
        emu::RunScript("\xEF\xBB\xBF"
                       "draw line 0 0 10 10\n",
                       "test.script", {}, options, outputs, &error))
        << error;
    EXPECT_TRUE(std::filesystem::exists(outputs.svg));
}

}  // namespace
