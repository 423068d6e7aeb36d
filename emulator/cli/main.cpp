// zidede-host: runs sessions of the plug-in headless and writes what came out.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Demo.h"
#include "cli/Outputs.h"
#include "cli/Session.h"

namespace {

constexpr const char* kUsage =
    "usage: zidede-host run SCRIPT [--open FILE.svg] [--save FILE.svg] [--png FILE.png] [--png-scale S]\n"
    "                   [--pdf FILE.pdf] [--dump FILE.json] [--prefs FILE] [--plugins DIR]\n"
    "       zidede-host demo [--out DIR] [--prefs FILE] [--plugins DIR]\n"
    "       zidede-host --help | --version\n"
    "Exit status: 0 done, 1 a script or input error, 2 a usage error.\n";

struct Arguments {
    std::string command;
    std::string script;
    std::string open;
    std::string out = ".";
    bool prefsGiven = false;
    emu::Outputs outputs;
    emu::HostOptions host;
};

bool Usage(const std::string& problem) {
    std::cerr << "zidede-host: " << problem << '\n' << kUsage;
    return false;
}

bool Parse(int argc, char** argv, Arguments& a) {
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) return Usage("no command");
    a.command = words[0];
    if (a.command == "--help" || a.command == "--version") return words.size() == 1 || Usage("too many arguments");
    if (a.command != "run" && a.command != "demo") return Usage("unknown command \"" + a.command + "\"");
    std::size_t i = 1;
    if (a.command == "run") {
        if (i >= words.size() || words[i].starts_with("--")) return Usage("run needs a script");
        a.script = words[i++];
    }
    for (; i < words.size(); ++i) {
        const std::string& option = words[i];
        if (i + 1 >= words.size()) return Usage(option + " needs a value");
        const std::string& value = words[++i];
        const bool run = a.command == "run";
        if (option == "--plugins")
            a.host.pluginsDir = value;
        else if (option == "--prefs")
            a.host.preferencesFile = value, a.prefsGiven = true;
        else if (option == "--out" && !run)
            a.out = value;
        else if (option == "--open" && run)
            a.open = value;
        else if (option == "--save" && run)
            a.outputs.svg = value;
        else if (option == "--png" && run)
            a.outputs.png = value;
        else if (option == "--pdf" && run)
            a.outputs.pdf = value;
        else if (option == "--dump" && run)
            a.outputs.dump = value;
        else if (option == "--png-scale" && run) {
            std::istringstream in(value);
            if (!(in >> a.outputs.pngScale) || !in.eof() || !(a.outputs.pngScale > 0 && a.outputs.pngScale <= 16))
                return Usage("--png-scale takes a number above 0, at most 16");
        } else {
            return Usage("unknown option \"" + option + "\" for " + a.command);
        }
    }
    return true;
}

int Run(const Arguments& a) {
    std::ifstream in(a.script, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        std::cerr << "zidede-host: " << a.script << ": cannot read the script\n";
        return 1;
    }
    std::string error;
    if (!emu::RunScript(text.str(), a.script, a.open, a.host, a.outputs, &error)) {
        std::cerr << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) return 2;
    if (arguments.command == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (arguments.command == "--version") {
        std::cout << "zidede-host " ZIDEDE_VERSION "\n";
        return 0;
    }
    if (arguments.command == "run") return Run(arguments);
    std::string error;
    if (!emu::RunDemo(arguments.out, arguments.prefsGiven ? &arguments.host.preferencesFile : nullptr,
                      arguments.host.pluginsDir, std::cout, &error)) {
        std::cerr << error << '\n';
        return 1;
    }
    return 0;
}
