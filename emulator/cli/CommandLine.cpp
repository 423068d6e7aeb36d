#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <sstream>

#include "base/SafeText.h"
#include "base/StreamDiagnostics.h"
#include "cli/Listing.h"
#include "core/PluginsFolder.h"

namespace emu {

namespace {

constexpr double kLargestPngScale = 16;
// The help's layout: option names in a column this wide, every line at most kHelpWidth wide.
constexpr std::size_t kHelpColumn = 26;
constexpr std::size_t kHelpWidth = 80;
// The indentation of a command's lines in the program's help.
constexpr std::size_t kCommandIndent = 2;

constexpr const char* kDescription =
    "zidede-host runs sessions of the labels tool plug-in headless: it loads the plug-in, replays a "
    "session script of mouse, panel and dialog actions on a document, and writes the document as SVG, "
    "PNG and PDF and the whole session as a JSON dump.";

constexpr const char* kFooter =
    "Exit status: 0 done, 1 a script or input error, 2 a usage error.\n"
    "The script language (scripting.md), what a script can name (items.md), the dump (dump.md), the "
    "preference file (preferences.md) and the SVG kept (svg.md) are described in the documentation "
    "installed with the program (share/doc/zidede) and in the manual page zidede-host(1).";

constexpr const char* kPrefsHelp =
    "The preference file, read at the start and written after each change (default: "
    "$XDG_CONFIG_HOME/zidede-host/preferences.json, else ~/.config/zidede-host/preferences.json). "
    "Naming a file of its own isolates the run: only that file is read and written, and the user's own "
    "preferences are left untouched.";

std::string PluginsHelp() {
    return std::string(
               "The folder of plug-in modules (default: $ZIDEDE_PLUGINS when set, else the plug-ins "
               "installed with the program: plugins beside it in a build folder, ") +
           kInstalledPluginsFolder + " from its folder once installed).";
}

// `text` with its lines broken at spaces so that none is wider than `width` (a longer word stays
// whole); its own line breaks are kept.
std::string Wrapped(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t lineStart = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (!wrapped.empty()) wrapped += '\n';
        lineStart = wrapped.size();
        std::istringstream words(paragraph);
        for (std::string word; words >> word;) {
            const bool first = wrapped.size() == lineStart;
            if (!first && wrapped.size() - lineStart + 1 + word.size() > width) {
                wrapped += '\n';
                lineStart = wrapped.size();
            } else if (!first) {
                wrapped += ' ';
            }
            wrapped += word;
        }
    }
    return wrapped;
}

// CLI11's layout with descriptions, the program's and each command's, wrapped to kHelpWidth.
class WrappingFormatter final : public CLI::Formatter {
public:
    std::string make_option_desc(const CLI::Option* option) const override {
        return Wrapped(Formatter::make_option_desc(option), kHelpWidth - kHelpColumn - kCommandIndent);
    }
    std::string make_description(const CLI::App* app) const override {
        const std::size_t indent = app->get_parent() != nullptr ? kCommandIndent : 0;
        return Wrapped(Formatter::make_description(app), kHelpWidth - indent) + "\n";
    }
    std::string make_footer(const CLI::App* app) const override {
        return Wrapped(Formatter::make_footer(app), kHelpWidth) + "\n";
    }
    // The program's own help lists its commands, then each with its arguments and options under a
    // heading line of its usage ending in ':', the layout the manual page is made from.
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        if (mode != CLI::AppFormatMode::All || app->get_parent() != nullptr)
            return Formatter::make_help(app, name, mode);
        std::string help = make_description(app) + make_usage(app, name) + make_groups(app, mode) + "\nCommands:\n";
        const std::vector<const CLI::App*> commands = app->get_subcommands({});
        for (const CLI::App* command : commands) help += make_subcommand(command);
        for (const CLI::App* command : commands) {
            const std::string usage = make_usage(command, name + " " + command->get_name());
            help += "\n" + usage.substr(usage.find(':') + 2, usage.size() - usage.find(':') - 3) + ":\n";
            const std::string description = Wrapped(command->get_description(), kHelpWidth - kCommandIndent);
            help +=
                std::string(kCommandIndent, ' ') + CLI::detail::find_and_replace(description, "\n", "\n  ") + "\n\n";
            for (const CLI::Option* option : command->get_options({}))
                if (!option->get_group().empty()) help += make_option(option, option->get_positional());
        }
        return help + "\n" + make_footer(app);
    }
    // A command's line in the program's list: its name and the first sentence of its description.
    std::string make_subcommand(const CLI::App* command) const override {
        const std::string description = command->get_description();
        const std::size_t end = description.find(". ");
        const std::string first = end == std::string::npos ? description : description.substr(0, end + 1);
        std::ostringstream line;
        CLI::detail::format_help(line, command->get_name(), Wrapped(first, kHelpWidth - get_column_width()),
                                 get_column_width());
        return line.str();
    }
};

// The options every command has.
void AddHostOptions(CLI::App& command, Invocation* invocation) {
    command.add_option("--prefs", invocation->prefs, kPrefsHelp)->type_name("FILE");
    command.add_option("--plugins", invocation->plugins, PluginsHelp())->type_name("DIR");
}

// A number above 0 and at most the largest scale, or the message that says so.
std::string CheckPngScale(const std::string& text) {
    double scale = 0;
    const std::string message = "takes a number above 0, at most 16";
    try {
        std::size_t used = 0;
        scale = std::stod(text, &used);
        if (used != text.size()) return message;
    } catch (const std::exception&) {
        return message;
    }
    return scale > 0 && scale <= kLargestPngScale ? std::string() : message;
}

void AddRun(CLI::App& app, Invocation* invocation) {
    CLI::App* run = app.add_subcommand("run", "Runs a session script, then writes what was asked for.");
    run->callback([invocation] { invocation->command = HostCommand::Run; });
    run->add_option("SCRIPT", invocation->script,
                    "The session script; - reads it from standard input. An empty script is a session that "
                    "does nothing. Relative file names in it are taken from its folder.")
        ->required()
        ->type_name("");
    run->add_option("--open", invocation->open,
                    "Opens this SVG drawing as the document before the first line (default: a new A4 RGB "
                    "document).")
        ->type_name("FILE.svg");
    Outputs& outputs = invocation->outputs;
    run->add_option("--save", outputs.svg, "Saves the document as SVG when the script has run.")->type_name("FILE.svg");
    run->add_option("--png", outputs.png, "Exports the document as PNG when the script has run.")
        ->type_name("FILE.png");
    run->add_option("--png-scale", outputs.pngScale, "Pixels per point of the PNG, above 0 and at most 16.")
        ->type_name("S")
        ->capture_default_str()
        ->check(CLI::Validator(CheckPngScale, "", "PNG scale"));
    run->add_option("--pdf", outputs.pdf, "Exports the document as PDF when the script has run.")
        ->type_name("FILE.pdf");
    run->add_option("--dump", outputs.dump,
                    "Writes the JSON dump of the document, the host, the panel and the preferences when the "
                    "script has run.")
        ->type_name("FILE.json");
    AddHostOptions(*run, invocation);
}

void AddDemo(CLI::App& app, Invocation* invocation) {
    CLI::App* demo = app.add_subcommand(
        "demo",
        "Labels a sample drawing and writes it in every format. The labels tool draws every kind of label "
        "on it as a person would; the drawing is written as SVG, PNG, PDF and a JSON dump, with pictures "
        "of the panel, the dialogs and the view.");
    demo->callback([invocation] { invocation->command = HostCommand::Demo; });
    demo->add_option("--out", invocation->out, "The folder the demo writes into, made when missing.")
        ->type_name("DIR")
        ->capture_default_str();
    demo->add_option("--prefs", invocation->prefs,
                     "The preference file (default: a fresh demo-preferences.json in the out folder, so that "
                     "the user's own preferences are never read or written).")
        ->type_name("FILE");
    demo->add_option("--plugins", invocation->plugins, PluginsHelp())->type_name("DIR");
}

void AddList(CLI::App& app, Invocation* invocation) {
    CLI::App* list =
        app.add_subcommand("list",
                           "Prints what a script can name. One line each: the menu items' texts (menus), the tools' "
                           "titles (tools), or the panel's items and its menu's entries (panel).");
    list->callback([invocation] { invocation->command = HostCommand::List; });
    const auto listing = [](const std::string& what) {
        for (std::string_view known : kListings)
            if (what == known) return std::string();
        return "is menus, tools or panel, not " + Quoted(what);
    };
    list->add_option("WHAT", invocation->listing, "menus, tools or panel.")
        ->required()
        ->type_name("")
        ->check(CLI::Validator(listing, ""));
    AddHostOptions(*list, invocation);
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, Invocation* invocation, std::ostream& out,
                                    std::ostream& errors) {
    CLI::App app(kDescription, "zidede-host");
    auto formatter = std::make_shared<WrappingFormatter>();
    formatter->column_width(kHelpColumn);
    formatter->label("SUBCOMMAND", "COMMAND");
    formatter->label("Positionals", "Arguments");
    app.formatter(formatter);
    app.require_subcommand(1, 1);
    app.set_version_flag("--version", "zidede-host " ZIDEDE_VERSION, "Prints the version and exits.");
    AddRun(app, invocation);
    AddDemo(app, invocation);
    AddList(app, invocation);
    for (CLI::App* command : app.get_subcommands({})) {
        command->group("Commands");
        command->set_help_flag("-h,--help", "Prints this help and exits.");
    }
    // The program's own help describes every command with its options.
    app.set_help_flag();
    app.set_help_all_flag("-h,--help", "Prints this help, every command with its options, and exits.");
    app.footer(kFooter);
    const auto named = [&](const CLI::App* command) { return command->check_name(argv[1]); };
    if (argc > 1 && argv[1][0] != '-' && app.get_subcommands(named).empty()) {
        errors << kProgramPrefix << "unknown command " << Quoted(argv[1]) << " (see zidede-host --help)\n";
        return kExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return app.exit(done, out, errors);
    } catch (const CLI::ParseError& mistake) {
        std::string where = "zidede-host";
        for (const CLI::App* command : app.get_subcommands()) where += " " + command->get_name();
        errors << kProgramPrefix << TerminalSafe(mistake.what()) << " (see " << where << " --help)\n";
        return kExitUsage;
    }
    return std::nullopt;
}

}  // namespace emu
