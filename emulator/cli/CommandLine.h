// zidede-host's command line: its commands and options with their help, parsed into one record.
// The help text is also the man page's source.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/Outputs.h"

namespace emu {

// The script name that reads the script from standard input.
inline constexpr const char* kStandardInput = "-";

enum class HostCommand { Run, Demo, List };

// What the command line asks for. Options the command line leaves out keep these values.
struct Invocation {
    HostCommand command = HostCommand::Run;
    std::string script;                            // run: the script file, or kStandardInput
    std::filesystem::path open;                    // run: the SVG to open; empty: a new document
    Outputs outputs;                               // run: what to write when the script ends
    std::filesystem::path out = ".";               // demo: the folder it writes into
    std::string listing;                           // list: one of kListings
    std::optional<std::filesystem::path> prefs;    // the preference file; none: the command's own
    std::optional<std::filesystem::path> plugins;  // the plug-ins folder; none: DefaultPluginsFolder
};

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // a script or input error
inline constexpr int kExitUsage = 2;   // a usage error

// Parses the arguments into *invocation and answers nothing when a command is to run. Otherwise
// answers the exit status, having printed the help or the version on `out` (kExitDone) or one
// usage error line on `errors` (kExitUsage): an unknown option is named, with the option of the
// command it is nearest to when one is near. `help [COMMAND]` prints what `[COMMAND] --help` does.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Invocation* invocation, std::ostream& out,
                                    std::ostream& errors);

}  // namespace emu
