// zidede-host as a process: its help, usage errors, exit statuses, scripts from files and from
// standard input, the error lines, and where it finds its plug-ins.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run left behind. The starting -1 is a status that no test expects, so it cannot pass
// for a success or a known failure.
struct Outcome {
    int status = -1;
    std::string out, errors;
};

// Runs the program as a separate process, once per Host call. Each test gets a fixture of its own,
// hence a folder of its own, but the runs inside one test share that folder, its preferences file
// and its script names.
class CommandLineTest : public ::testing::Test {
protected:
    // Gives the whole file as one string, zero bytes included. A file that cannot be opened gives
    // an empty string and no failure, so tests check the exit status or the file's presence where
    // that difference matters.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs `zidede-host ARGUMENTS` through the shell (so that ARGUMENTS may redirect its input),
    // after `environment` (variables, or a shell command ending in "&&").
    Outcome Host(const std::string& arguments, const std::string& environment = "") {
        // The same two files are overwritten by each call, which is why their contents are copied
        // into the Outcome before returning.
        const fs::path out = folder_ / "stdout.txt", errors = folder_ / "stderr.txt";
        // A `NAME=value` in front becomes a variable of this one command, while `ulimit ... &&` or
        // `cd ... &&` acts on the shell that then starts it. The redirections belong to the
        // program alone. Nothing is quoted here, so a case whose text means something to the shell
        // brings its own quotes.
        const std::string line =
            environment + " " + ZIDEDE_HOST_PROGRAM + " " + arguments + " >" + out.string() + " 2>" + errors.string();
        const int status = std::system(line.c_str());
        // A shell ended by a signal gives -1; a shell that outlives the program's signal exits
        // with 128 plus its number. Neither can be mistaken for the 0, 1 or 2 the tests look for.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(errors)};
    }
    // The leading space lets it be appended straight to a script path. Preferences go to the
    // test's folder, so the user's are left alone, and a setting saved by one run is read by the
    // next one in the same test.
    std::string Common() const {
        return " --plugins " + std::string(ZIDEDE_PLUGINS_DIR) + " --prefs " + (folder_ / "p.json").string();
    }
    // Writes the text over any earlier script of the same name, so a path returned before then
    // designates the new text. The stream is a temporary, closed at the end of its statement: the
    // file is complete before a run reads it.
    fs::path Script(const std::string& text, const std::string& name = "session.script") {
        const fs::path script = folder_ / name;
        std::ofstream(script) << text;
        return script;
    }

    // Must stay above folder_, whose initialiser reads it: members are built in the order they are
    // declared.
    zidede::testing::TempFolder temp_{"commandline"};
    fs::path folder_ = temp_.path();
};

TEST_F(CommandLineTest, TheHelpDescribesEveryCommandAndOptionWithItsDefault) {
    // Asserted and not just expected, because the comparisons below would say nothing useful about
    // an empty help.
    const Outcome help = Host("--help");
    ASSERT_EQ(help.status, 0) << help.errors;
    EXPECT_EQ(Host("-h").out, help.out);
    // Fragments searched for anywhere in the text, in no order. Those with an equals sign, such as
    // `S=2`, pin the default as well as the option's name.
    const char* const described[] = {"run [OPTIONS] SCRIPT:",
                                     "demo [OPTIONS]:",
                                     "list [OPTIONS] WHAT:",
                                     "--open FILE.svg",
                                     "--save FILE.svg",
                                     "--png FILE.png",
                                     "--png-scale S=2",
                                     "--png-dpi DPI",
                                     "--png-width W",
                                     "--png-height H",
                                     "--png-background COLOR=none",
                                     "help [OPTIONS] [COMMAND]:",
                                     "--pdf FILE.pdf",
                                     "--dump FILE.json",
                                     "--out DIR=.",
                                     "$XDG_CONFIG_HOME/zidede-host/preferences.json",
                                     "isolates the run",
                                     "$ZIDEDE_PLUGINS",
                                     "reads it from standard input",
                                     "fresh preferences in a",
                                     "list writes no file",
                                     "/share/doc/zidede-host)",
                                     "--version",
                                     "scripting.md",
                                     "Exit status: 0 done, 1 a script or input error, 2 a usage error."};
    for (const char* text : described) EXPECT_NE(help.out.find(text), std::string::npos) << text;
    // Laid out for a terminal: no line wider than 80 columns.
    std::istringstream lines(help.out);
    // The size is in bytes, so a character encoded in several bytes counts more than once and the
    // limit is stricter than 80 columns.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;

    // Each command's own help is recognised by something that belongs to it, through both the long
    // and the short flag.
    const struct {
        const char* command;
        const char* shows;
    } commands[] = {
        {"run --help", "--png-scale S=2"}, {"demo --help", "--out DIR=."}, {"list -h", "menus, tools or panel"}};
    for (const auto& c : commands) {
        const Outcome outcome = Host(c.command);
        EXPECT_EQ(outcome.status, 0) << c.command;
        EXPECT_NE(outcome.out.find(c.shows), std::string::npos) << c.command << '\n' << outcome.out;
    }
    // The version macro must expand to a string literal, since it is joined to its neighbours by
    // the compiler.
    EXPECT_EQ(Host("--version").out, "zidede-host " ZIDEDE_VERSION "\n");
    // `help [COMMAND]` is `[COMMAND] --help`.
    EXPECT_EQ(Host("help").out, help.out);
    EXPECT_EQ(Host("help run").out, Host("run --help").out);
    EXPECT_EQ(Host("help list").status, 0);
}

// The commonest mistakes are told for what they are, in one line.
TEST_F(CommandLineTest, TheCommonestMistakesSayWhatIsWrong) {
    const fs::path missing = folder_ / "nosuch.zs";
    // The name `s` needs no file behind it: status 2, and not the 1 of an unreadable script, shows
    // that the arguments are judged before the script is opened. A value joined with an equals
    // sign is left out of the message, as `--png-scael=3` shows.
    const struct {
        std::string arguments;
        int status;
        std::string line;
    } cases[] = {
        {"run " + missing.string(), 1,
         "zidede-host: " + missing.string() + ": cannot read the script (No such file or directory)"},
        {"run " + folder_.string(), 1, "zidede-host: " + folder_.string() + ": not a regular file"},
        {"--verison", 2, "zidede-host: unknown option \"--verison\"; did you mean --version? (see zidede-host --help)"},
        {"run s --pgn x.png", 2,
         "zidede-host: unknown option \"--pgn\"; did you mean --png? (see zidede-host run --help)"},
        {"run s --png-scael=3", 2,
         "zidede-host: unknown option \"--png-scael\"; did you mean --png-scale? (see zidede-host run --help)"},
        {"run s --frobnicate", 2, "zidede-host: unknown option \"--frobnicate\" (see zidede-host run --help)"},
        {"list menus -q", 2, "zidede-host: unknown option \"-q\" (see zidede-host list --help)"},
        {"help frobnicate", 2, "zidede-host: unknown command \"frobnicate\" (see zidede-host --help)"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Host(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        // Full equality, newline included, also rules out a second line such as a usage summary.
        EXPECT_EQ(outcome.errors, c.line + "\n") << c.arguments;
    }
}

TEST_F(CommandLineTest, AUsageErrorIsOneLineAndStatus2) {
    // The numbers sit just outside what is taken: 0 and 17 for a scale up to 16, 0 for widths that
    // start at 1, 16385 for heights that end at 16384, and 2.5 where a whole number is needed.
    // Where `says` stops early, the rest of the wording is left open.
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {"", "zidede-host: A subcommand is required"},
        {"frobnicate", "zidede-host: unknown command \"frobnicate\""},
        {"run", "zidede-host: SCRIPT is required"},
        {"run s --save a.svg --save b.svg", "zidede-host: --save: "},
        {"run s --png-scale 0", "zidede-host: --png-scale: takes a number above 0, at most 16"},
        {"run s --png-scale 17", "zidede-host: --png-scale: takes a number above 0, at most 16"},
        {"run s --png-dpi 0", "zidede-host: --png-dpi: takes a number above 0, at most 1152"},
        {"run s --png-width 0", "zidede-host: --png-width: takes a whole number from 1 to 16384"},
        {"run s --png-height 16385", "zidede-host: --png-height: takes a whole number from 1 to 16384"},
        {"run s --png-width 2.5", "zidede-host: --png-width: takes a whole number from 1 to 16384"},
        {"run s --png-width 10 --png-scale 3", "zidede-host: --png-scale excludes --png-width"},
        {"run s --png-dpi 72 --png-height 10", "zidede-host: --png-dpi excludes --png-height"},
        {"run s --png-background blurple", "zidede-host: --png-background: takes a CSS colour or none, not "},
        {"run s --png - --dump -", "zidede-host: at most one of --save, --png, --pdf and --dump may write to "},
        {"help run extra", "zidede-host: "},
        {"run s --out x", "zidede-host: "},
        {"list fonts", "zidede-host: WHAT: is menus, tools or panel, not \"fonts\""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Host(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        // rfind with position 0 can match at the start alone, so this tests a prefix without
        // searching the rest.
        EXPECT_EQ(outcome.errors.rfind(c.says, 0), 0u) << c.arguments << '\n' << outcome.errors;
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
    }
}

// Exit statuses, the error lines with the program's name, and outputs written only on success.
TEST_F(CommandLineTest, TheProgramRunsAScriptEndToEnd) {
    // The ellipse is drawn first and the text second; the dump check below depends on that order.
    const fs::path script = Script("draw ellipse 100 100 50 30\ndraw text 20 20 \"End to end\"\n");
    const std::string outputs = " --save " + (folder_ / "out.svg").string() + " --png " +
                                (folder_ / "out.png").string() + " --pdf " + (folder_ / "out.pdf").string() +
                                " --dump " + (folder_ / "out.json").string();
    const Outcome done = Host("run " + script.string() + Common() + outputs);
    EXPECT_EQ(done.status, 0) << done.errors;
    // More than 100 bytes is a rough sign that something was really written; the contents of the
    // dump alone are looked at more closely.
    for (const char* name : {"out.svg", "out.png", "out.pdf", "out.json"})
        EXPECT_GT(fs::file_size(folder_ / name), 100u) << name;
    // The text was drawn last and yet is art[0], so the dump lists the latest art first.
    EXPECT_EQ(json::parse(Read(folder_ / "out.json"))["document"]["layers"][0]["art"][0]["contents"], "End to end");

    // Replaces session.script, which `script` still names, with an ellipse that lacks its fourth
    // number.
    Script("draw ellipse 100 100 50\n");
    // The successful run made this file; left in place, it would make the check for no output
    // fail.
    fs::remove(folder_ / "out.json");
    const Outcome mistake = Host("run " + script.string() + Common() + outputs);
    EXPECT_EQ(mistake.status, 1);
    EXPECT_EQ(mistake.errors, "zidede-host: " + script.string() + ":1: a number is missing\n");
    EXPECT_FALSE(fs::exists(folder_ / "out.json"));

    // A hostile SVG to open: one line with the program's name, exit status 1, nothing written.
    Script("draw line 0 0 1 1\n");
    // The script itself is valid here, so the failure can come from the drawing alone, and the
    // message must start with the drawing's path and not the script's.
    const std::string hostile = std::string(ZIDEDE_TEST_DATA) + "/svg/billion-laughs.svg";
    const Outcome refused = Host("run " + script.string() + " --open " + hostile + Common() + outputs);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors.rfind("zidede-host: " + hostile + ":", 0), 0u) << refused.errors;
    EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1) << refused.errors;
    EXPECT_FALSE(fs::exists(folder_ / "out.json"));

    const Outcome missing = Host("run " + (folder_ / "none.script").string() + Common());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors, "zidede-host: " + (folder_ / "none.script").string() +
                                  ": cannot read the script (No such file or directory)\n");
}

TEST_F(CommandLineTest, AScriptComesFromStandardInputAndAnEmptyOneIsASession) {
    const fs::path dump = folder_ / "d.json";
    // `input` holds all that follows `run`, redirection included. The scripts have distinct names
    // because the whole table is built before the first run: under one name, each case would read
    // the text written last.
    const struct {
        std::string input;
        std::size_t art;
    } cases[] = {
        {"-" + Common() + " --dump " + dump.string() + " <" + Script("draw line 0 0 100 100\n", "a").string(), 1},
        {"-" + Common() + " --dump " + dump.string() + " </dev/null", 0},
        {Script("", "empty").string() + Common() + " --dump " + dump.string(), 0},
        {Script("# only a comment\n\n", "comment").string() + Common() + " --dump " + dump.string(), 0},
    };
    for (const auto& c : cases) {
        // Removed each time, so that a run that writes nothing cannot pass on the dump of the case
        // before.
        fs::remove(dump);
        const Outcome outcome = Host("run " + c.input);
        ASSERT_EQ(outcome.status, 0) << c.input << '\n' << outcome.errors;
        // Even an empty session has a document with one layer to look into; what differs is the
        // number of objects in it.
        EXPECT_EQ(json::parse(Read(dump))["document"]["layers"][0]["art"].size(), c.art) << c.input;
    }
    const Outcome mistake = Host("run -" + Common() + " <" + Script("draw line 0 0\n").string());
    EXPECT_EQ(mistake.status, 1);
    // Standard input has no path, so the message puts <stdin> where the script's name would be and
    // still counts lines from 1.
    EXPECT_EQ(mistake.errors, "zidede-host: <stdin>:1: a number is missing\n");
}

// A drawing with an attribute the reader cannot parse opens, with one warning line naming the
// drawing's line, whether --open or the script's `document open` reads it.
TEST_F(CommandLineTest, AnAttributeThatDoesNotParseIsOneWarningLine) {
    const fs::path drawing = folder_ / "drawing.svg";
    // The matrix lacks its closing parenthesis. It stands on the second line of the drawing, the
    // number both warnings must give.
    std::ofstream(drawing) << "<svg xmlns='http://www.w3.org/2000/svg'>\n"
                              "<rect width='5' height='5' transform='matrix(1,0,0.09,1,0,0'/>\n</svg>\n";
    const std::string warning = "bad transform \"matrix(1,0,0.09,1,0,0\", ignored\n";
    const fs::path dump = folder_ / "d.json";
    const Outcome opened =
        Host("run " + Script("").string() + Common() + " --open " + drawing.string() + " --dump " + dump.string());
    EXPECT_EQ(opened.status, 0) << opened.errors;
    EXPECT_EQ(opened.errors, "zidede-host: " + drawing.string() + ":2: warning: " + warning);
    // The rectangle is still there: the attribute is dropped, not the element that bears it.
    EXPECT_EQ(json::parse(Read(dump))["document"]["layers"][0]["art"].size(), 1u);

    // The name is relative to the script's folder, since this run is not started from there.
    const fs::path script = Script("document open drawing.svg\n");
    const Outcome scripted = Host("run " + script.string() + Common());
    EXPECT_EQ(scripted.status, 0) << scripted.errors;
    // Two positions are given, first the script's line that opened the drawing, then the drawing's
    // own line.
    EXPECT_EQ(scripted.errors, "zidede-host: " + script.string() + ":1: warning: drawing.svg:2: " + warning);
}

// Error lines quote a short excerpt of what they name and never pass a control sequence to the
// terminal.
TEST_F(CommandLineTest, AnErrorLineIsBoundedAndSafeForATerminal) {
    // The line holds the script's name, however long the temporary folder's is, and a bounded rest.
    constexpr std::size_t kBeyondTheName = 150;
    // 1 << 20 is 1,048,576 nines, and the final x keeps them from being a number. Quoted whole,
    // the word would make a message of over a million characters.
    const fs::path script = Script("draw line 0 0 1 " + std::string(1 << 20, '9') + "x\n");
    const Outcome huge = Host("run " + script.string() + Common());
    EXPECT_EQ(huge.status, 1);
    EXPECT_LT(huge.errors.size(), script.string().size() + kBeyondTheName) << huge.errors.size();
    // The ellipsis stands inside the closing quote, where the excerpt was cut.
    EXPECT_NE(huge.errors.find("…\" is not a number"), std::string::npos) << huge.errors;

    // Escape, `]0;`, a text and the bell character make up the sequence with which many terminals
    // set their window title.
    const Outcome escape = Host("run " + Script("frobnicate\x1b]0;owned\x07\n").string() + Common());
    EXPECT_EQ(escape.status, 1);
    EXPECT_EQ(escape.errors.find('\x1b'), std::string::npos);
    // The control characters come out as visible text, \e for escape and \x07 for the bell, so the
    // word can still be recognised.
    EXPECT_NE(escape.errors.find("unknown command \"frobnicate\\e]0;owned\\x07\""), std::string::npos) << escape.errors;
}

// Preferences that cannot be saved fail the run in its exit status, and what it made is written.
TEST_F(CommandLineTest, PreferencesThatCannotBeSavedFailTheRun) {
    // A regular file stands where the preferences' folder should be, so nothing can be created
    // below it, whatever rights the user running the test has.
    std::ofstream(folder_ / "regular") << "a file, not a folder";
    const std::string prefs =
        " --plugins " + std::string(ZIDEDE_PLUGINS_DIR) + " --prefs " + (folder_ / "regular" / "p.json").string();
    const Outcome run =
        Host("run " + Script("draw line 0 0 1 1\n").string() + prefs + " --dump " + (folder_ / "d.json").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("zidede-host: preferences not saved: "), std::string::npos) << run.errors;
    // Unlike a script error, which leaves no output, this failure comes with status 1 and a
    // written dump.
    EXPECT_TRUE(fs::exists(folder_ / "d.json"));
    // A listing saves no preferences: nothing can fail it there.
    EXPECT_EQ(Host("list tools" + prefs).status, 0);
}

// Out of memory is one line and exit status 1, never an abort: a drawing far too big for the
// address space the run is given.
TEST_F(CommandLineTest, OutOfMemoryIsOneLineAndStatus1) {
#if defined(__SANITIZE_ADDRESS__)
    // Returns from the test at once: what follows is still compiled but does not run.
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit this test sets";
#endif
    constexpr int kPaths = 400'000;
    // ulimit -v counts in KiB, so this is 102.4 MB. With 60 MB taken at the start, about 42 MB are
    // left, some 106 bytes for each of the 400,000 paths. A change to either constant must keep
    // that share too small for a path.
    constexpr int kAddressSpaceKiB = 100'000;  // the host starts in less than 60 MB
    {
        // The inner block closes the stream, so the drawing is flushed to disk before the host
        // opens it.
        std::ofstream svg(folder_ / "big.svg");
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"800\">\n";
        // The remainders keep the coordinates within the page: path 601 is `M 1 1 L 3 601`.
        for (int i = 0; i < kPaths; ++i) svg << "<path d=\"M " << i % 600 << " 1 L 3 " << i % 800 << "\"/>\n";
        svg << "</svg>\n";
    }
    // The limit holds for the shell of this run and what it starts, not for the test process; with
    // && the host is not started if the limit cannot be set.
    const Outcome outcome = Host("run " + Script("").string() + Common() + " --open " + (folder_ / "big.svg").string() +
                                     " --dump " + (folder_ / "d.json").string(),
                                 "ulimit -v " + std::to_string(kAddressSpaceKiB) + " &&");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("out of memory"), std::string::npos) << outcome.errors;
    EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
    EXPECT_FALSE(fs::exists(folder_ / "d.json"));
}

TEST_F(CommandLineTest, ListPrintsWhatAScriptCanName) {
    const Outcome menus = Host("list menus" + Common());
    ASSERT_EQ(menus.status, 0) << menus.errors;
    // The newlines on both sides ask for a whole line, not for the words inside a longer item.
    EXPECT_NE(menus.out.find("\nHide QEV•Zidede\n"), std::string::npos) << menus.out;
    // This run saves the hidden panel in the preferences that Common() names, which is why the
    // next listing offers the opposite text. The order of these three runs matters.
    EXPECT_EQ(Host("run " + Script("menu \"Hide QEV•Zidede\"\n").string() + Common()).status, 0);
    // The texts a person sees after the host's update request, as `menu` takes them.
    EXPECT_NE(Host("list menus" + Common()).out.find("\nShow QEV•Zidede\n"), std::string::npos);

    const Outcome tools = Host("list tools" + Common());
    // The tab after the name marks the end of its column, so a longer name starting the same way
    // would not match.
    EXPECT_NE(tools.out.find("Zidede Tool\t"), std::string::npos) << tools.out;
    const Outcome panel = Host("list panel" + Common());
    // The newline before the 2 keeps item 12 or 22 from matching.
    EXPECT_NE(panel.out.find("\n2\tpicture push button\t"), std::string::npos) << panel.out;
    EXPECT_NE(panel.out.find("\nmenu 13\tPreferences…\n"), std::string::npos) << panel.out;
    for (const Outcome* listing : {&menus, &tools, &panel}) EXPECT_EQ(listing->errors, "");
}

TEST_F(CommandLineTest, PluginsAreFoundBesideTheProgramOrThroughTheEnvironment) {
    // Common() is not used here because it names the plug-ins folder, and that choice is what is
    // being tested. The first run inherits the test's environment, in which ZIDEDE_PLUGINS must
    // not be set.
    const std::string prefs = " --prefs " + (folder_ / "p.json").string();
    // A build folder: `plugins` beside the program.
    EXPECT_NE(Host("list tools" + prefs).out.find("Zidede Tool\t"), std::string::npos);
    // The environment names another folder; --plugins names a third.
    const Outcome probes = Host("list tools" + prefs, std::string("ZIDEDE_PLUGINS=") + ZIDEDE_TEST_PLUGINS_DIR);
    EXPECT_NE(probes.out.find("ProbeA Tool\t"), std::string::npos) << probes.out;
    // The folder from the environment replaces the one beside the program; the two are not added
    // together.
    EXPECT_EQ(probes.out.find("Zidede Tool\t"), std::string::npos) << probes.out;
    // Both are given, and the option wins over the environment.
    const Outcome named = Host("list tools" + prefs + " --plugins " + ZIDEDE_PLUGINS_DIR,
                               std::string("ZIDEDE_PLUGINS=") + ZIDEDE_TEST_PLUGINS_DIR);
    EXPECT_NE(named.out.find("Zidede Tool\t"), std::string::npos) << named.out;
}

// `-` writes an output to standard output, the same bytes as to a file, and only once the run has
// succeeded; no file named "-" is made.
TEST_F(CommandLineTest, StandardOutputTakesAnyOneOutput) {
    const fs::path script = Script("draw ellipse 100 100 50 30\n");
    // The run starts inside the test's folder, so that a file wrongly named `-` would appear where
    // the check below looks for it.
    const std::string run = "cd " + folder_.string() + " && ";
    for (const char* option : {"--save", "--png", "--dump"}) {
        const fs::path file = folder_ / "output";
        ASSERT_EQ(Host("run " + script.string() + Common() + " " + option + " " + file.string()).status, 0) << option;
        const Outcome piped = Host("run " + script.string() + Common() + " " + option + " -", run);
        EXPECT_EQ(piped.status, 0) << option << piped.errors;
        EXPECT_EQ(piped.errors, "") << option;
        // The folder's file is read only now, after the piped run, and the two must agree byte for
        // byte.
        EXPECT_EQ(piped.out, Read(file)) << option;
        EXPECT_FALSE(fs::exists(folder_ / "-")) << option;
    }
    // A PDF is checked by its first and last marks instead of being compared: it records a date
    // and takes its title from the file's name, so two of them may differ.
    const Outcome pdf = Host("run " + script.string() + Common() + " --pdf -", run);
    EXPECT_EQ(pdf.status, 0) << pdf.errors;
    EXPECT_EQ(pdf.out.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.out.find("%%EOF"), std::string::npos);
    // A run that fails writes nothing there.
    const Outcome failed = Host("run " + Script("draw ellipse 100 100 50\n").string() + Common() + " --png -");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
}

// The PNG's size from a scale, a resolution, a width or a height (the page's aspect kept, the
// side given exact), and what lies under the page: nothing by default, or a colour.
TEST_F(CommandLineTest, ThePngIsSizedAndBackedAsItsOptionsSay) {
    const fs::path script = Script("draw rect 100 100 50 50\n");  // on the A4 page: 595 by 842 points
    const fs::path png = folder_ / "out.png";
    // Full alpha in the top byte of an ARGB pixel.
    constexpr std::uint32_t kOpaque = 0xff000000u;
    // The side that is not given follows the page's aspect and is rounded up: width 25 gives 842 *
    // 25 / 595 = 35.4, so 36. With both sides given the smaller scale wins: 300 by 300 gives 212
    // by 300, and 100 by 1000 gives 100 by 142. 144 dots per inch is twice the 72 points of an
    // inch, hence 1190 by 1684. The red colour is quoted because # would start a shell comment.
    const struct {
        std::string options;
        int width, height;
        std::uint32_t corner;  // the top left pixel, ARGB
    } cases[] = {
        {"--png-scale 1", 595, 842, 0},
        {"--png-dpi 144", 1190, 1684, 0},
        {"--png-width 25", 25, 36, 0},  // 25 / 595 points a pixel: a quotient whose product rounds up
        {"--png-height 27", 20, 27, 0},
        {"--png-width 300 --png-height 300", 212, 300, 0},
        {"--png-width 100 --png-height 1000", 100, 142, 0},
        {"--png-scale 1 --png-background white", 595, 842, 0xffffffffu},
        {"--png-scale 1 --png-background '#ff0000'", 595, 842, kOpaque | 0xff0000u},
        {"--png-scale 1 --png-background none", 595, 842, 0},
    };
    for (const auto& c : cases) {
        fs::remove(png);
        const Outcome outcome = Host("run " + script.string() + Common() + " --png " + png.string() + " " + c.options);
        ASSERT_EQ(outcome.status, 0) << c.options << '\n' << outcome.errors;
        cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
        // Must hold before the pixels are read, since a surface in error has no data to copy from.
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << c.options;
        EXPECT_EQ(cairo_image_surface_get_width(picture), c.width) << c.options;
        EXPECT_EQ(cairo_image_surface_get_height(picture), c.height) << c.options;
        std::uint32_t corner = 0;
        // Cairo stores such a pixel as one 32-bit number in the machine's byte order, so copying
        // four bytes gives ARGB directly. The rectangle starts at 100, 100 and leaves this corner
        // to the background.
        std::memcpy(&corner, cairo_image_surface_get_data(picture), sizeof corner);
        // In this format the top byte is unused and its value undefined; filling it in lets an
        // opaque picture be compared with the same constants.
        if (cairo_image_surface_get_format(picture) == CAIRO_FORMAT_RGB24) corner |= kOpaque;
        EXPECT_EQ(corner, c.corner) << c.options;
        // The surface belongs to the caller and is released on each turn of the loop.
        cairo_surface_destroy(picture);
    }
}

// A picture under one pixel a side, or past the largest PNG, fails the run in one line.
TEST_F(CommandLineTest, APngUnderOnePixelOrPastTheLargestIsRefused) {
    // The option values are all within their allowed ranges, so the error is status 1 and not a
    // usage error: it depends on the page. Width 16384 on a page of 1000000 by 10 makes it 0.16
    // pixels high, which is refused and not rounded up to 1. Scale 2 makes 10000 points 20000
    // pixels, and 1152 dots per inch is scale 16, so 10000 points become 160000.
    const struct {
        std::string script, options, says;
    } cases[] = {
        {"", "--png-scale 1e-300", "is under one pixel a side"},
        {"", "--png-height 1", "is under one pixel a side"},  // 0.7 pixels wide
        {"document new rgb 1000000 10\n", "--png-width 16384", "is under one pixel a side"},
        {"document new rgb 10000 100\n", "--png-scale 2", "is over 16384 a side"},
        {"document new rgb 100 10000\n", "--png-dpi 1152", "is over 16384 a side"},
    };
    const fs::path png = folder_ / "out.png";
    for (const auto& c : cases) {
        fs::remove(png);
        const Outcome outcome =
            Host("run " + Script(c.script).string() + Common() + " --png " + png.string() + " " + c.options);
        EXPECT_EQ(outcome.status, 1) << c.options;
        // The message starts with the picture's path, since it is the output that cannot be made
        // and not the script that is wrong.
        EXPECT_EQ(outcome.errors.rfind("zidede-host: " + png.string() + ": a PNG of ", 0), 0u) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
        EXPECT_FALSE(fs::exists(png)) << c.options;
    }
}

// With SOURCE_DATE_EPOCH two runs write the same PDF, which names its title, its maker and that
// date.
TEST_F(CommandLineTest, PdfsOfOneScriptAreTheSameUnderSourceDateEpoch) {
    const fs::path script = Script("draw ellipse 100 100 50 30\n");
    const fs::path pdf = folder_ / "drawing.pdf";
    // 86400 seconds is one day after the start of 1970, hence the 19700102000000Z looked for
    // below.
    const std::string epoch = "SOURCE_DATE_EPOCH=86400";
    ASSERT_EQ(Host("run " + script.string() + Common() + " --pdf " + pdf.string(), epoch).status, 0);
    const std::string first = Read(pdf);
    // With the first file gone, the comparison can succeed only if the second run writes its own.
    // Both runs use one name because the name becomes the title.
    fs::remove(pdf);
    ASSERT_EQ(Host("run " + script.string() + Common() + " --pdf " + pdf.string(), epoch).status, 0);
    EXPECT_EQ(Read(pdf), first);
    for (const char* entry : {"/Title (drawing.pdf)", "/Creator (zidede-host " ZIDEDE_VERSION ")", "19700102000000Z"})
        EXPECT_NE(first.find(entry), std::string::npos) << entry;

    // The drawing's own <title> is the PDF's.
    const fs::path drawing = folder_ / "titled.svg";
    // The entity in the title must reach the PDF as a plain ampersand.
    std::ofstream(drawing) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                              "<title>Fish &amp; chips</title><rect width='5' height='5'/></svg>\n";
    ASSERT_EQ(
        Host("run " + Script("").string() + Common() + " --open " + drawing.string() + " --pdf " + pdf.string()).status,
        0);
    EXPECT_NE(Read(pdf).find("/Title (Fish & chips)"), std::string::npos);
}

// `list` reads the user's preferences and writes nothing: no preference file, lock or record.
TEST_F(CommandLineTest, ListWritesNothing) {
    const fs::path config = folder_ / "config", cache = folder_ / "cache";
    fs::create_directories(config);
    fs::create_directories(cache);
    // Both homes are moved into the test's folder and no --prefs is given, so the program uses its
    // default places without touching the user's.
    const std::string homes = "XDG_CONFIG_HOME=" + config.string() + " XDG_CACHE_HOME=" + cache.string();
    const std::string plugins = " --plugins " + std::string(ZIDEDE_PLUGINS_DIR);
    const Outcome menus = Host("list menus" + plugins, homes);
    ASSERT_EQ(menus.status, 0) << menus.errors;
    EXPECT_NE(menus.out.find("\nHide QEV•Zidede\n"), std::string::npos) << menus.out;
    // Comparing with an empty list makes a failure print the names of the files that appeared.
    EXPECT_EQ(zidede::testing::Listing(config), std::vector<std::string>{});
    EXPECT_EQ(zidede::testing::Listing(cache), std::vector<std::string>{});

    // A run that changes the user's preferences, then a listing that reads them and leaves them be.
    ASSERT_EQ(Host("run " + Script("menu \"Hide QEV•Zidede\"\n").string() + plugins, homes).status, 0);
    const fs::path preferences = config / "zidede-host" / "preferences.json";
    // Contents and file names are both recorded, so a rewritten file and a lock left beside it
    // would each be noticed.
    const std::string saved = Read(preferences);
    const std::vector<std::string> files = zidede::testing::Listing(preferences.parent_path());
    // The opposite text proves that the listing did read the saved preferences; without that,
    // leaving them unchanged would show little.
    EXPECT_NE(Host("list menus" + plugins, homes).out.find("\nShow QEV•Zidede\n"), std::string::npos);
    EXPECT_EQ(Read(preferences), saved);
    EXPECT_EQ(zidede::testing::Listing(preferences.parent_path()), files);
}

// A plug-ins folder that cannot be read fails every command, whether named or found; an empty
// one is one warning.
TEST_F(CommandLineTest, AMissingPluginsFolderFailsTheCommand) {
    const fs::path none = folder_ / "none";
    // One text serves all the cases: the message is the same whichever command runs and whether
    // the option or the environment named the folder.
    const std::string line =
        "zidede-host: " + none.string() + ": cannot read the plug-ins folder (No such file or directory)\n";
    const std::string prefs = " --prefs " + (folder_ / "p.json").string();
    const std::string script = Script("").string();
    // The folder `none` is not created anywhere in the test. For run and list it is named once by
    // the option and once by the environment.
    const struct {
        std::string arguments, environment;
    } cases[] = {
        {"run " + script + prefs + " --plugins " + none.string(), ""},
        {"run " + script + prefs, "ZIDEDE_PLUGINS=" + none.string()},
        {"list tools" + prefs + " --plugins " + none.string(), ""},
        {"list tools" + prefs, "ZIDEDE_PLUGINS=" + none.string()},
        {"demo --out " + (folder_ / "demo").string() + " --plugins " + none.string(), ""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Host(c.arguments, c.environment);
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_EQ(outcome.errors, line) << c.arguments;
    }
    // The plug-ins are looked for before demo makes its output folder, so a failed demo leaves
    // nothing behind.
    EXPECT_FALSE(fs::exists(folder_ / "demo"));

    const fs::path empty = folder_ / "empty";
    fs::create_directories(empty);
    // A folder that can be read but holds nothing is a valid choice: the listing succeeds with no
    // Zidede tool in it, and does not fall back on the plug-ins beside the program.
    const Outcome tools = Host("list tools" + prefs + " --plugins " + empty.string());
    EXPECT_EQ(tools.status, 0);
    EXPECT_EQ(tools.errors, "zidede-host: " + empty.string() + ": warning: no plug-in in the plug-ins folder\n");
    EXPECT_EQ(tools.out.find("Zidede Tool"), std::string::npos);
}

}  // namespace
