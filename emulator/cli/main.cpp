// zidede-host: runs sessions of the plug-in headless and writes what came out.
#include <cerrno>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/SafeText.h"
#include "base/StreamDiagnostics.h"
#include "cli/CommandLine.h"
#include "cli/Demo.h"
#include "cli/Listing.h"
#include "cli/Outputs.h"
#include "core/PluginsFolder.h"
#include "cli/Session.h"
#include "text/FontNamesRecord.h"

namespace {

// How messages name the script read from standard input.
constexpr const char* kStandardInputName = "<stdin>";

int Failed(const std::string& error) {
    std::cerr << emu::kProgramPrefix << emu::TerminalSafe(error) << '\n';
    return emu::kExitFailed;
}

// The whole script, or false when it cannot be read; an empty file is an empty script.
bool ReadScript(std::istream& in, std::string* text) {
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The whole script of `file` (a pipe or a device too, as a shell's <(...) gives), or false with
// why it cannot be read.
bool ReadScriptFile(const std::string& file, std::string* text, std::string* why) {
    std::error_code failed;
    if (std::filesystem::is_directory(file, failed)) {
        *why = "not a regular file";
        return false;
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (in && ReadScript(in, text)) return true;
    *why = "cannot read the script (" + std::generic_category().message(errno != 0 ? errno : EIO) + ")";
    return false;
}

int Run(const emu::Invocation& invocation, const emu::HostOptions& options) {
    const bool standardInput = invocation.script == emu::kStandardInput;
    const std::string name = standardInput ? kStandardInputName : invocation.script;
    std::string text, why = "cannot read the script";
    const bool read = standardInput ? ReadScript(std::cin, &text) : ReadScriptFile(invocation.script, &text, &why);
    if (!read) return Failed(name + ": " + why);
    std::string error;
    if (!emu::RunScript(text, name, invocation.open, options, invocation.outputs, &error))
        return error.empty() ? emu::kExitFailed : Failed(error);
    return emu::kExitDone;
}

int List(const emu::Invocation& invocation, const emu::HostOptions& options) {
    return emu::ListWithoutWriting(options, invocation.listing, std::cout) ? emu::kExitDone : emu::kExitFailed;
}

// The whole program; its failures are lines, its exceptions the caller's.
int Main(int argc, char** argv) {
    emu::Invocation invocation;
    if (const std::optional<int> status = emu::ParseCommandLine(argc, argv, &invocation, std::cout, std::cerr))
        return *status;
    emu::HostOptions options;
    std::filesystem::path program = emu::RunningProgram();
    if (program.empty()) program = std::filesystem::absolute(argv[0]);
    options.pluginsDir = invocation.plugins ? *invocation.plugins : emu::DefaultPluginsFolder(program);
    // Named or found, a plug-ins folder that cannot be read fails the run; an empty one warns.
    if (const std::string problem = emu::PluginsFolderError(options.pluginsDir); !problem.empty())
        return Failed(problem);
    if (emu::HoldsNoPlugin(options.pluginsDir))
        std::cerr << emu::kProgramPrefix
                  << emu::TerminalSafe(options.pluginsDir.string() + ": warning: no plug-in in the plug-ins folder")
                  << '\n';
    if (invocation.prefs) options.preferencesFile = *invocation.prefs;
    options.fontNamesFile = emu::DefaultFontNamesFile();
    switch (invocation.command) {
        case emu::HostCommand::Run:
            return Run(invocation, options);
        case emu::HostCommand::List:
            return List(invocation, options);
        case emu::HostCommand::Demo:
            break;
    }
    std::string error;
    const std::filesystem::path* prefs = invocation.prefs ? &*invocation.prefs : nullptr;
    if (!emu::RunDemo(invocation.out, prefs, options.pluginsDir, std::cout, &error))
        return error.empty() ? emu::kExitFailed : Failed(error);
    return emu::kExitDone;
}

}  // namespace

// Out of memory, or any other exception, is one line and exit status 1, never an abort.
int main(int argc, char** argv) {
    // A write past the file size limit fails with EFBIG and is reported, as a full disk is.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return Main(argc, argv);
    } catch (const std::bad_alloc&) {
        return Failed("out of memory");
    } catch (const std::exception& fault) {
        return Failed(std::string("internal error: ") + fault.what());
    }
}
