// What the tests share to run a script's lines in a session of the command line host.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/Script.h"
#include "cli/Session.h"

namespace zidede::testing {

// Runs `script` in the launched `session`, its relative file names taken from `folder`; the error
// as "LINE: message", empty when every line ran through.
inline std::string RunScript(emu::Session& session, const std::string& script, const std::filesystem::path& folder) {
    std::vector<emu::ScriptLine> lines;
    emu::ScriptError error;
    if (!emu::SplitScript(script, &lines, &error) || !session.Run(lines, {"test.script", folder}, &error))
        return std::to_string(error.line) + ": " + error.message;
    return "";
}

}  // namespace zidede::testing
