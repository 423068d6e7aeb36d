// Session scripts: one command a line, words separated by spaces, double quotes around words
// with spaces ("\"" and "\\" inside), '#' starts a comment. See docs/scripting.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace emu {

struct ScriptLine {
    int number = 0;  // from 1
    std::vector<std::string> words;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Splits a script into its lines of words, skipping blank and comment lines. False on an
// unterminated quote or a bad escape, with the error's line.
bool SplitScript(std::string_view text, std::vector<ScriptLine>* lines, ScriptError* error);

}  // namespace emu
