/*
 * Splits a script into lines and lines into words. One word splitter serves both SplitScript,
 * which checks the whole text before it stores anything, and ScriptLine::Words, which splits a
 * stored line again on demand. Stored lines are views into the script's text, so that text has to
 * stay alive and unchanged between the two.
 */
#include "cli/Script.h"

#include <utility>

namespace emu {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Counting '\r' as blank lets lines that end in "\r\n" split like those that end in "\n".
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Calls `word` with each word of `line`, quotes taken off; false with *error at the first fault.
template <typename Word>
bool SplitLine(std::string_view line, Word word, std::string* error) {
    // Quoted words reach the callback as std::string, since escapes change their text, and plain
    // ones as views into the line. The callback must therefore accept both.
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (Blank(c)) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string quoted;
            // An empty pair of quotes still yields a word, an empty one.
            for (++i;; ++i) {
                if (i >= line.size()) {
                    *error = "unterminated quote";
                    return false;
                }
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                        *error = "bad escape in quotes (only \\\" and \\\\)";
                        return false;
                    }
                    // Skips the backslash, so the escaped character is appended below without
                    // being read as a closing quote.
                    ++i;
                }
                quoted += line[i];
            }
            ++i;
            if (i < line.size() && !Blank(line[i]) && line[i] != '#') {
                *error = "a quoted word must be followed by a space";
                return false;
            }
            word(std::move(quoted));
        } else {
            const std::size_t start = i;
            // A '#' ends a word even without a space before it: `a#b` gives the word `a` and a
            // comment.
            while (i < line.size() && !Blank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    *error = "a quote inside a word";
                    return false;
                }
                ++i;
            }
            word(line.substr(start, i - start));
        }
    }
    return true;
}

// Calls `visit` with each line of `text` and its number, from 1, up to the last (an empty text
// is one empty line); stops when `visit` answers false, and answers false then.
template <typename Visit>
bool EachLine(std::string_view text, Visit visit) {
    for (int number = 1;; ++number) {
        const std::size_t end = text.find('\n');
        if (!visit(text.substr(0, end), number)) return false;
        if (end == std::string_view::npos || end + 1 == text.size()) return true;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

std::vector<std::string> ScriptLine::Words() const {
    std::vector<std::string> words;
    std::string error;
    // Words found before a fault are already in the list, so it is cleared rather than returned in
    // part.
    if (!SplitLine(
            Text(), [&](auto&& word) { words.emplace_back(std::forward<decltype(word)>(word)); }, &error))
        words.clear();
    return words;
}

bool SplitScript(std::string_view text, std::vector<ScriptLine>* lines, ScriptError* error) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // Checked and counted first, so that the lines are kept in one block of their size.
    std::size_t count = 0;
    const bool checked = EachLine(text, [&](std::string_view line, int number) {
        std::string message;
        bool words = false;
        if (line.size() > kMaxScriptLine) message = "a line longer than " + std::to_string(kMaxScriptLine) + " bytes";
        if (message.empty() && SplitLine(
                                   line, [&](auto&&) { words = true; }, &message)) {
            // Counts lines, not words, to match what the second pass appends.
            count += words ? 1 : 0;
            return true;
        }
        *error = {number, message};
        return false;
    });
    if (!checked) return false;
    lines->reserve(lines->size() + count);
    EachLine(text, [&](std::string_view line, int number) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A first character that is neither blank nor '#' begins a word, so this picks the same
        // lines as the count without splitting them again.
        if (first != std::string_view::npos && line[first] != '#') lines->emplace_back(line, number);
        return true;
    });
    return true;
}

}  // namespace emu
