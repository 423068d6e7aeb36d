// zidede-host: the command line host.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Host.h"

namespace {

constexpr const char* kUsage =
    "usage: zidede-host demo [--out DIR] [--plugins DIR] [--prefs FILE]\n"
    "       zidede-host --help | --version\n";

struct Arguments {
    std::string command;
    std::string out = ".";
    emu::HostOptions host;
};

// Parses the arguments; prints the usage and answers false on a mistake.
bool Parse(int argc, char** argv, Arguments& arguments) {
    std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= words.size()) return false;
            into = words[++i];
            return true;
        };
        std::string text;
        if (word == "--out") {
            if (!value(arguments.out)) return false;
        } else if (word == "--plugins") {
            if (!value(text)) return false;
            arguments.host.pluginsDir = text;
        } else if (word == "--prefs") {
            if (!value(text)) return false;
            arguments.host.preferencesFile = text;
        } else if (arguments.command.empty() && (word == "demo" || word == "--help" || word == "--version")) {
            arguments.command = word;
        } else {
            std::cerr << "zidede-host: unknown argument \"" << word << "\"\n";
            return false;
        }
    }
    return !arguments.command.empty();
}

// Launches the host with the plug-ins, tells what they added (on standard output and in
// DIR/demo.txt), then quits.
int Demo(const Arguments& arguments) {
    emu::Host host(arguments.host);
    host.Launch();
    std::ostringstream report;
    for (const auto& plugin : host.Plugins())
        report << (plugin->started ? "loaded " : "skipped ") << plugin->file.string() << '\n';
    for (const emu::MenuItem& item : host.MenuItems())
        report << "menu item \"" << item.text << "\" in \"" << item.group << "\"\n";
    for (const emu::Tool& tool : host.Tools())
        if (tool.plugin) report << "tool \"" << tool.title << "\" (" << tool.tooltip << ")\n";
    for (const emu::Notifier& notifier : host.Notifiers())
        report << "notifier \"" << notifier.name << "\" for \"" << notifier.type << "\"\n";
    for (const emu::Annotator& annotator : host.Annotators())
        report << "annotator \"" << annotator.name << "\"" << (annotator.active ? "" : ", inactive") << '\n';
    host.Quit();
    std::cout << report.str();
    std::error_code error;
    std::filesystem::create_directories(arguments.out, error);
    const std::filesystem::path file = std::filesystem::path(arguments.out) / "demo.txt";
    std::ofstream(file) << report.str();
    std::cout << "wrote " << file.string() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::cerr << kUsage;
        return 2;
    }
    if (arguments.command == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (arguments.command == "--version") {
        std::cout << "zidede-host " ZIDEDE_VERSION "\n";
        return 0;
    }
    return Demo(arguments);
}
