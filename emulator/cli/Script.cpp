/*
 * Cuts a script into numbered lines and each line into words, in one pass without backtracking.
 * The outer function counts lines and attaches the number to an error; the inner one knows only
 * its own line and reports a bare message.
 */
#include "cli/Script.h"

namespace emu {

namespace {

bool SplitLine(std::string_view line, std::vector<std::string>* words, std::string* error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            // The end of the line is tested inside the loop, because reaching it before the
            // closing quote is an error. Two quotes with nothing between them give an empty word.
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
                    // Skips the backslash so that the escaped character is added as text; an
                    // escaped quote thus does not close the word.
                    ++i;
                }
                word += line[i];
            }
            ++i;
            // `"a" b` and `"a"#note` pass, `"a"b` is refused.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                *error = "a quoted word must be followed by a space";
                return false;
            }
            words->push_back(std::move(word));
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                if (line[i] == '"') {
                    *error = "a quote inside a word";
                    return false;
                }
                ++i;
            }
            words->emplace_back(line.substr(start, i - start));
        }
    }
    return true;
}

}  // namespace

bool SplitScript(std::string_view text, std::vector<ScriptLine>* lines, ScriptError* error) {
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ScriptLine parsed{number, {}};
        std::string message;
        if (!SplitLine(line, &parsed.words, &message)) {
            *error = {number, message};
            return false;
        }
        if (!parsed.words.empty()) lines->push_back(std::move(parsed));
        if (end == std::string_view::npos) break;
    }
    return true;
}

}  // namespace emu
