/*
 * Turns the program's words into an Invocation, or into an exit status when help, the version or a
 * usage error ends the run first. ParseCommandLine builds one CLI11 app, and the Add functions
 * bind each command's options to fields of the invocation, which must therefore outlive the parse.
 * Unknown words are looked for before the parse, so that the message can name them and suggest an
 * option. Checks on single values run inside the parse and surface as its errors; rules between
 * options are tested after it.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/SafeText.h"
#include "base/StreamDiagnostics.h"
#include "cli/Listing.h"
#include "cli/PngSize.h"
#include "core/PluginsFolder.h"
#include "io/Render.h"
#include "io/svg/Colours.h"

namespace emu {

namespace {

// The help of --png-scale and --png-dpi spells these limits out as 16 and 1152 (16 times 72), so a
// change here needs those texts changed too.
constexpr double kLargestPngScale = 16;
constexpr double kLargestPngDpi = kLargestPngScale * kPointsPerInch;
// Narrowed to the type WholeUpTo takes. The help of --png-width writes this limit out as 16384.
constexpr std::int32_t kLargestPngSide = static_cast<std::int32_t>(kMaxImageSide);
// The PNG's background when none is named, and the word that names none (a transparent page).
constexpr const char* kNoBackground = "none";
// An unknown option is told the nearest known one within this many edits.
constexpr std::size_t kNearestEdits = 2;
// The options that size the PNG: a scale, a resolution, or a width and a height (one or both).
constexpr const char* kPngSizeOptions[] = {"--png-scale", "--png-dpi", "--png-width", "--png-height"};
// The command that prints the help, as --help does.
constexpr const char* kHelpCommand = "help";
// The help's layout: option names in a column this wide, every line at most kHelpWidth wide.
constexpr std::size_t kHelpColumn = 26;
constexpr std::size_t kHelpWidth = 80;
// The indentation of a command's lines in the program's help.
constexpr std::size_t kCommandIndent = 2;

constexpr const char* kDescription =
    "zidede-host runs sessions of the labels tool plug-in headless: it loads the plug-in, replays a "
    "session script of mouse, panel and dialog actions on a document, and writes the document as SVG, "
    "PNG and PDF and the whole session as a JSON dump.";

// The line break after the exit statuses survives in the help, because Wrapped keeps the breaks it
// is given. ZIDEDE_DOC_FOLDER must be a string literal, since it is joined to its neighbours at
// compile time.
constexpr const char* kFooter =
    "Exit status: 0 done, 1 a script or input error, 2 a usage error.\n"
    "The script language (scripting.md), what a script can name (items.md), the dump (dump.md), the "
    "preference file (preferences.md) and the SVG kept (svg.md) are described in the documentation "
    "installed with the program (" ZIDEDE_DOC_FOLDER ") and in the manual page zidede-host(1).";

constexpr const char* kPrefsHelp =
    "The preference file, read at the start and written after each change (default: "
    "$XDG_CONFIG_HOME/zidede-host/preferences.json, else ~/.config/zidede-host/preferences.json). "
    "Naming a file of its own isolates the run: only that file is read and written, and the user's own "
    "preferences are left untouched.";

constexpr const char* kListPrefsHelp =
    "The preference file the plug-ins start with (default: the user's own, as for run). It is only read: "
    "list writes no file.";

std::string PluginsHelp() {
    return std::string(
               "The folder of plug-in modules (default: $ZIDEDE_PLUGINS when set, else the plug-ins "
               "installed with the program: plugins beside it in a build folder, ") +
           kInstalledPluginsFolder + " from its folder once installed).";
}

// `text` with its lines broken at spaces so that none is wider than `width` (a longer word stays
// whole); its own line breaks are kept.
std::string Wrapped(const std::string& text, std::size_t width) {
    // Words are read with >>, so runs of spaces become one and a paragraph's indentation is lost.
    // A line break that ends the text is dropped too, which is why callers add their own.
    std::string wrapped;
    std::size_t lineStart = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (!wrapped.empty()) wrapped += '\n';
        lineStart = wrapped.size();
        std::istringstream words(paragraph);
        for (std::string word; words >> word;) {
            // The first word of a line gets neither a break nor a space before it, so a word wider
            // than the width stands alone without an empty line above it.
            const bool first = wrapped.size() == lineStart;
            // The 1 is the space that would precede the word. At width 10, "one two three" breaks
            // before "three": 7 characters are on the line and 7 + 1 + 5 is 13.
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
    // Leaves 80 - 26 - 2 = 52 characters for the text beside the option names.
    std::string make_option_desc(const CLI::Option* option) const override {
        return Wrapped(Formatter::make_option_desc(option), kHelpWidth - kHelpColumn - kCommandIndent);
    }
    // A command has a parent app and is wrapped to 78, the program itself to 80. The added break
    // replaces the final one that Wrapped drops.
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
        // Only the program's own --help arrives in mode All without a parent, being the help-all
        // flag. A command's --help takes CLI11's usual layout.
        if (mode != CLI::AppFormatMode::All || app->get_parent() != nullptr)
            return Formatter::make_help(app, name, mode);
        std::string help = make_description(app) + make_usage(app, name) + make_groups(app, mode) + "\nCommands:\n";
        // An empty filter gives every registered command. Calling get_subcommands with no argument
        // would give those met in the parse instead.
        const std::vector<const CLI::App*> commands = app->get_subcommands({});
        for (const CLI::App* command : commands) help += make_subcommand(command);
        for (const CLI::App* command : commands) {
            const std::string usage = make_usage(command, name + " " + command->get_name());
            // Keeps what follows "Usage: " and drops the final character, a line break. For
            // "Usage: a b\n" the colon is at 5 and the size is 11, so 3 characters are taken from
            // position 7: "a b". This relies on CLI11's form of the usage line.
            help += "\n" + usage.substr(usage.find(':') + 2, usage.size() - usage.find(':') - 3) + ":\n";
            const std::string description = Wrapped(command->get_description(), kHelpWidth - kCommandIndent);
            // The first line is indented by the string in front and the later ones by the
            // replacement, whose two spaces must stay equal to kCommandIndent.
            help +=
                std::string(kCommandIndent, ' ') + CLI::detail::find_and_replace(description, "\n", "\n  ") + "\n\n";
            // CLI11 hides an option by giving it an empty group, so such an option is left out
            // here as well.
            for (const CLI::Option* option : command->get_options({}))
                if (!option->get_group().empty()) help += make_option(option, option->get_positional());
        }
        return help + "\n" + make_footer(app);
    }
    // A command's line in the program's list: its name and the first sentence of its description.
    std::string make_subcommand(const CLI::App* command) const override {
        // A sentence ends at the first full stop followed by a space, so an abbreviation in a
        // command's first sentence would cut its line short. A description of one sentence has no
        // such place and is shown whole.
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
void AddHostOptions(CLI::App& command, Invocation* invocation, const char* prefsHelp = kPrefsHelp) {
    // Binds to the same two fields whichever command is given; as exactly one command is accepted,
    // they cannot compete. An option left out leaves its field as the caller set it.
    command.add_option("--prefs", invocation->prefs, prefsHelp)->type_name("FILE");
    command.add_option("--plugins", invocation->plugins, PluginsHelp())->type_name("DIR");
}

// The number `text` spells whole, or none.
std::optional<double> Number(const std::string& text) {
    // std::stod throws when the text starts with no number or when the number is beyond a double's
    // range, and both end as none. It stops at the first character it cannot use, so "12px" gives
    // 12 with 2 of 4 characters used and is refused.
    try {
        std::size_t used = 0;
        const double number = std::stod(text, &used);
        if (used == text.size()) return number;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Takes a number above 0 and at most `largest`.
CLI::Validator PositiveAtMost(double largest, const char* name) {
    // A stream writes the limit as 16, where std::to_string would write 16.000000.
    std::ostringstream message;
    message << "takes a number above 0, at most " << largest;
    return CLI::Validator(
        [largest, message = message.str()](const std::string& text) {
            // An empty string accepts the value and any other is the error. "nan" does parse as a
            // number but fails both comparisons, and "inf" exceeds the limit, so neither gets
            // through.
            const std::optional<double> number = Number(text);
            return number && *number > 0 && *number <= largest ? std::string() : message;
        },
        "", name);
}

// Takes a whole number from 1 to `largest`.
CLI::Validator WholeUpTo(std::int32_t largest, const char* name) {
    const std::string message = "takes a whole number from 1 to " + std::to_string(largest);
    return CLI::Validator(
        [largest, message](const std::string& text) {
            // Read as a double so that fractions and huge values are seen and refused rather than
            // cut to fit: 12.5 fails because its floor is 12.
            const std::optional<double> number = Number(text);
            return number && *number >= 1 && *number <= largest && std::floor(*number) == *number ? std::string()
                                                                                                  : message;
        },
        "", name);
}

// A background as --png-background names it: a CSS colour, or kNoBackground (none).
std::optional<std::optional<std::uint32_t>> Background(const std::string& text) {
    // The outer optional says whether the text was understood, the inner one holds the colour.
    // "none" gives a filled outer with an empty inner, while an unreadable colour gives an empty
    // outer.
    if (text == kNoBackground) return std::optional<std::uint32_t>();
    if (const std::optional<std::uint32_t> colour = svg::ParseColour(text)) return colour;
    return std::nullopt;
}

// Declares the run command. Its file and number options store straight into the invocation, and
// how they may be combined is left to ParseCommandLine.
void AddRun(CLI::App& app, Invocation* invocation) {
    CLI::App* run = app.add_subcommand("run", "Runs a session script, then writes what was asked for.");
    // CLI11 calls this once the command's words are parsed, and it is what records which command
    // was chosen.
    run->callback([invocation] { invocation->command = HostCommand::Run; });
    // A name without dashes makes this a positional argument. The empty type name keeps CLI11 from
    // printing a type of its own beside it.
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
    run->add_option("--save", outputs.svg,
                    "Saves the document as SVG when the script has run. - names standard output, here and "
                    "for --png, --pdf and --dump, for one of them at most.")
        ->type_name("FILE.svg");
    run->add_option("--png", outputs.png, "Exports the document as PNG when the script has run; - as --save.")
        ->type_name("FILE.png");
    // capture_default_str shows the value the field holds at this moment as the default, so the
    // invocation must carry its defaults before the options are declared. The names are taken by
    // position here and in the later check of combinations, so the order of kPngSizeOptions
    // matters.
    run->add_option(kPngSizeOptions[0], outputs.pngScale, "Pixels per point of the PNG, above 0 and at most 16.")
        ->type_name("S")
        ->capture_default_str()
        ->check(PositiveAtMost(kLargestPngScale, "PNG scale"));
    run->add_option(kPngSizeOptions[1], outputs.pngDpi,
                    "Dots per inch of the PNG in place of a scale (72 is a pixel a point), above 0 and at most "
                    "1152.")
        ->type_name("DPI")
        ->check(PositiveAtMost(kLargestPngDpi, "PNG resolution"));
    run->add_option(kPngSizeOptions[2], outputs.pngWidth,
                    "The PNG's width in pixels (1 to 16384) in place of a scale; the height follows the page's "
                    "aspect.")
        ->type_name("W")
        ->check(WholeUpTo(kLargestPngSide, "PNG width"));
    run->add_option(kPngSizeOptions[3], outputs.pngHeight,
                    "The PNG's height in pixels, as --png-width; given both, the picture is the largest of the "
                    "page's aspect within them.")
        ->type_name("H")
        ->check(WholeUpTo(kLargestPngSide, "PNG height"));
    // `outputs` refers into the invocation, so the capture stays valid after this function
    // returns. CLI11 runs the check before this function, so Background has a value whenever it is
    // dereferenced. The default string is for the help alone: without the option the field is not
    // written.
    run->add_option_function<std::string>(
           "--png-background", [&outputs](const std::string& text) { outputs.pngBackground = *Background(text); },
           "The colour under the page: a CSS colour (white, #ffffff, rgb(255,255,255)) or none, a transparent "
           "page, as SVG renderers leave it.")
        ->type_name("COLOR")
        ->default_str(kNoBackground)
        ->check(CLI::Validator(
            [](const std::string& text) {
                return Background(text) ? std::string() : "takes a CSS colour or none, not " + Quoted(text);
            },
            "", "PNG background"));
    run->add_option("--pdf", outputs.pdf, "Exports the document as PDF when the script has run; - as --save.")
        ->type_name("FILE.pdf");
    run->add_option("--dump", outputs.dump,
                    "Writes the JSON dump of the document, the host, the panel and the preferences when the "
                    "script has run; - as --save.")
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
    // Declared here and not through AddHostOptions, because without --prefs the demo starts from
    // fresh preferences and its help has to say so.
    demo->add_option("--prefs", invocation->prefs,
                     "The preference file (default: fresh preferences in a temporary folder, removed after the "
                     "run, so that the user's own preferences are never read or written and the out folder "
                     "holds only the demo's pictures and documents).")
        ->type_name("FILE");
    demo->add_option("--plugins", invocation->plugins, PluginsHelp())->type_name("DIR");
}

void AddList(CLI::App& app, Invocation* invocation) {
    CLI::App* list =
        app.add_subcommand("list",
                           "Prints what a script can name. One line each: the menu items' texts (menus), the tools' "
                           "titles (tools), or the panel's items and its menu's entries (panel).");
    list->callback([invocation] { invocation->command = HostCommand::List; });
    // CLI11 puts the argument's name before the message, hence its opening with a verb. The
    // accepted words come from kListings but the message spells them out, so a new listing must be
    // added to both.
    const auto listing = [](const std::string& what) {
        for (std::string_view known : kListings)
            if (what == known) return std::string();
        return "is menus, tools or panel, not " + Quoted(what);
    };
    list->add_option("WHAT", invocation->listing, "menus, tools or panel.")
        ->required()
        ->type_name("")
        ->check(CLI::Validator(listing, ""));
    AddHostOptions(*list, invocation, kListPrefsHelp);
}

// Registered so that the command is listed in the help and passes the test for unknown commands.
// ParseCommandLine rewrites `help` and `help COMMAND` before the parse, so the work is done by the
// --help flags.
void AddHelp(CLI::App& app) {
    CLI::App* help =
        app.add_subcommand(kHelpCommand, "Prints the help of the program, or of one command, as --help does.");
    // The word is accepted and dropped; no field of the invocation depends on it.
    help->add_option_function<std::string>(
            "COMMAND", [](const std::string&) {}, "run, demo or list.")
        ->type_name("");
}

// The edits (a character added, removed, replaced, or two swapped) that turn `a` into `b`.
std::size_t Edits(std::string_view a, std::string_view b) {
    // d[i][j] is the fewest edits between the first i characters of `a` and the first j of `b`.
    // Against an empty prefix that is the other's length, which fills the first row and column.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The three candidates remove a character, add one, or replace one, the last costing
            // nothing when the characters are equal.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Two neighbours in swapped order cost one edit in place of two replacements: "--pgn"
            // is 1 away from "--png".
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The line that names `word`, an option `command` does not know, with the nearest one it knows.
std::string UnknownOption(const CLI::App& command, std::string word) {
    // Drops a value attached with an equals sign, so "--pgn=a.png" is compared as "--pgn". Without
    // one, find gives npos and the word stays whole.
    word = word.substr(0, word.find('='));
    std::string nearest;
    // Starts one above the limit, so only names at most 2 edits away are taken. The strict
    // comparison below keeps the first of equally near names.
    std::size_t fewest = kNearestEdits + 1;
    for (const CLI::Option* option : command.get_options()) {
        // CLI11 keeps long names without their dashes. A positional argument has none and is never
        // suggested.
        for (const std::string& name : option->get_lnames()) {
            const std::size_t edits = Edits(word, "--" + name);
            if (edits < fewest) {
                fewest = edits;
                nearest = "--" + name;
            }
        }
    }
    std::string line = "unknown option " + Quoted(word);
    // The edits must also be fewer than the word's length, as otherwise a word of two characters
    // could be rewritten entirely and still count as near.
    if (!nearest.empty() && fewest < word.size()) line += "; did you mean " + nearest + "?";
    return line;
}

// True when `word` is a word of options: a dash and more.
bool OptionWord(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

}  // namespace

// Answers none when a command is to be run, else the status to exit with. Help and the version go
// to `out`, usage errors to `errors`. After a status the invocation may be partly filled and is
// not to be used.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Invocation* invocation, std::ostream& out,
                                    std::ostream& errors) {
    CLI::App app(kDescription, "zidede-host");
    auto formatter = std::make_shared<WrappingFormatter>();
    // The same width as make_option_desc reckons with; if the two differed, descriptions would be
    // wrapped for the wrong column.
    formatter->column_width(kHelpColumn);
    formatter->label("SUBCOMMAND", "COMMAND");
    formatter->label("Positionals", "Arguments");
    app.formatter(formatter);
    // At least one command and at most one.
    app.require_subcommand(1, 1);
    app.set_version_flag("--version", "zidede-host " ZIDEDE_VERSION, "Prints the version and exits.");
    AddRun(app, invocation);
    AddDemo(app, invocation);
    AddList(app, invocation);
    AddHelp(app);
    // Must follow the Add calls, since it reaches only the commands registered by then.
    for (CLI::App* command : app.get_subcommands({})) {
        command->group("Commands");
        command->set_help_flag("-h,--help", "Prints this help and exits.");
    }
    // The program's own help describes every command with its options.
    app.set_help_flag();
    // The call above removes CLI11's default help flag, which holds these same names; adding them
    // while it was there would throw. As the help-all flag it asks the formatter for mode All,
    // which make_help tests.
    app.set_help_all_flag("-h,--help", "Prints this help, every command with its options, and exits.");
    app.footer(kFooter);
    // `help [COMMAND]` is `[COMMAND] --help`.
    std::vector<const char*> words(argv, argv + argc);
    // At most one word may follow `help`: `help run` becomes `run --help` and a bare `help`
    // becomes `--help`. Longer lines go to the parser as they are.
    if (argc > 1 && std::string_view(argv[1]) == kHelpCommand && argc <= 3) {
        words.erase(words.begin() + 1);
        words.push_back("--help");
    }
    // The line can quote the user's own words, so it is escaped and bounded before it reaches the
    // terminal. The status is returned so that a caller can report and leave in one statement.
    const auto usage = [&](const std::string& line, const std::string& where) {
        errors << kProgramPrefix << TerminalSafe(line) << " (see " << where << " --help)\n";
        return kExitUsage;
    };
    // Tested ahead of the parse so that the message names the mistaken word. A lone "-" is no
    // option word and is reported as an unknown command.
    if (words.size() > 1 && !OptionWord(words[1])) {
        const auto named = [&](const CLI::App* command) { return command->check_name(words[1]); };
        if (app.get_subcommands(named).empty()) return usage("unknown command " + Quoted(words[1]), "zidede-host");
    }
    // The program's own options come before any command: another word of options is none of them.
    if (words.size() > 1 && OptionWord(words[1]) && app.get_option_no_throw(words[1]) == nullptr)
        return usage(UnknownOption(app, words[1]), "zidede-host");
    try {
        // The first word is the program's name, which the parser skips.
        app.parse(static_cast<int>(words.size()), words.data());
    } catch (const CLI::Success& done) {
        // Success derives from ParseError, so it has to be caught first. Help and the version
        // arrive this way; exit prints them and gives the status.
        return app.exit(done, out, errors);
    } catch (const CLI::ParseError& mistake) {
        std::string where = "zidede-host";
        const CLI::App* command = &app;
        // Without a filter this gives the commands the parse had reached, so the hint can point
        // to, say, `zidede-host run --help`.
        for (const CLI::App* selected : app.get_subcommands()) {
            where += " " + selected->get_name();
            command = selected;
        }
        // Words were left over. The first that looks like an option is reported, in the order
        // typed: `run s.txt --pgn a.png` leaves both "--pgn" and "a.png", and the message names
        // "--pgn" and suggests --png. When none looks like an option, CLI11's own message is used.
        if (dynamic_cast<const CLI::ExtrasError*>(&mistake) != nullptr) {
            const std::vector<std::string> extras = command->remaining();
            for (std::size_t i = 1; i < words.size(); ++i)
                if (OptionWord(words[i]) && std::find(extras.begin(), extras.end(), words[i]) != extras.end())
                    return usage(UnknownOption(*command, words[i]), where);
        }
        return usage(mistake.what(), where);
    }
    // One way of sizing the PNG: the width and the height together are one.
    if (const CLI::App* run = app.get_subcommand("run"); run->parsed()) {
        // Filled in the order of kPngSizeOptions, not of the command line, so the width comes
        // before the height however they were typed.
        std::vector<std::string> given;
        for (const char* name : kPngSizeOptions)
            if (run->get_option(name)->count() > 0) given.push_back(name);
        // --png-width with --png-height passes; --png-scale with --png-width fails. With three or
        // more given, the message names the first two.
        const bool sizes = given.size() == 2 && given[0] == kPngSizeOptions[2] && given[1] == kPngSizeOptions[3];
        if (given.size() > 1 && !sizes) return usage(given[0] + " excludes " + given[1], "zidede-host run");
    }
    const Outputs& outputs = invocation->outputs;
    // Each comparison adds 1 when true, giving the number of outputs sent to standard output. Two
    // there would run together in one stream.
    const int toStandardOutput = (outputs.svg == kStandardOutput) + (outputs.png == kStandardOutput) +
                                 (outputs.pdf == kStandardOutput) + (outputs.dump == kStandardOutput);
    if (toStandardOutput > 1)
        return usage("at most one of --save, --png, --pdf and --dump may write to standard output (-)",
                     "zidede-host run");
    return std::nullopt;
}

}  // namespace emu
