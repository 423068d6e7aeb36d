// Session scripts: one command a line, words separated by spaces, double quotes around words
// with spaces ("\"" and "\\" inside), '#' starts a comment; a UTF-8 byte-order mark before the
// first line is skipped. See docs/scripting.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace emu {

// A line of a script that holds words, kept compactly: where it stands in the script's text and
// its number, not a copy of its words. The text it was split from must outlive it.
class ScriptLine {
public:
    ScriptLine(std::string_view text, int number)
        : text_(text.data()), size_(static_cast<std::uint32_t>(text.size())), number_(number) {}

    int Number() const { return number_; }  // from 1
    std::string_view Text() const { return {text_, size_}; }
    // The line's words, quotes taken off; empty when it does not split (SplitScript made only
    // lines that do).
    std::vector<std::string> Words() const;

private:
    const char* text_;
    std::uint32_t size_;
    std::int32_t number_;
};

// One line's words, as the command table reads them.
struct LineWords {
    int number = 0;  // from 1
    std::vector<std::string> words;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The longest line a script may have, in bytes.
inline constexpr std::size_t kMaxScriptLine = UINT32_MAX;

// Appends the lines of `text` that hold words to *lines (blank and comment lines are skipped),
// each pointing into `text`, which must outlive them; every line is split once to check it. False
// on an unterminated quote, a bad escape, a quote inside a word or a line past kMaxScriptLine,
// with the error's line, and *lines left as it was.
bool SplitScript(std::string_view text, std::vector<ScriptLine>* lines, ScriptError* error);

}  // namespace emu
