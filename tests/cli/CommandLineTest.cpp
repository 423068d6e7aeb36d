// zidede-host as a process: its help, usage errors, exit statuses, scripts from files and from
// standard input, the error lines, and where it finds its plug-ins.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
    int status = -1;
    std::string out, errors;
};

class CommandLineTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs `zidede-host ARGUMENTS` through the shell (so that ARGUMENTS may redirect its input),
    // after `environment` (variables, or a shell command ending in "&&").
    Outcome Host(const std::string& arguments, const std::string& environment = "") {
        const fs::path out = folder_ / "stdout.txt", errors = folder_ / "stderr.txt";
        const std::string line =
            environment + " " + ZIDEDE_HOST_PROGRAM + " " + arguments + " >" + out.string() + " 2>" + errors.string();
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(errors)};
    }
    std::string Common() const {
        return " --plugins " + std::string(ZIDEDE_PLUGINS_DIR) + " --prefs " + (folder_ / "p.json").string();
    }
    fs::path Script(const std::string& text, const std::string& name = "session.script") {
        const fs::path script = folder_ / name;
        std::ofstream(script) << text;
        return script;
    }

    zidede::testing::TempFolder temp_{"commandline"};
    fs::path folder_ = temp_.path();
};

TEST_F(CommandLineTest, TheHelpDescribesEveryCommandAndOptionWithItsDefault) {
    const Outcome help = Host("--help");
    ASSERT_EQ(help.status, 0) << help.errors;
    EXPECT_EQ(Host("-h").out, help.out);
    const char* const described[] = {"run [OPTIONS] SCRIPT:",
                                     "demo [OPTIONS]:",
                                     "list [OPTIONS] WHAT:",
                                     "--open FILE.svg",
                                     "--save FILE.svg",
                                     "--png FILE.png",
                                     "--png-scale S=2",
                                     "--pdf FILE.pdf",
                                     "--dump FILE.json",
                                     "--out DIR=.",
                                     "$XDG_CONFIG_HOME/zidede-host/preferences.json",
                                     "isolates the run",
                                     "$ZIDEDE_PLUGINS",
                                     "reads it from standard input",
                                     "demo-preferences.json in the out folder",
                                     "--version",
                                     "scripting.md",
                                     "Exit status: 0 done, 1 a script or input error, 2 a usage error."};
    for (const char* text : described) EXPECT_NE(help.out.find(text), std::string::npos) << text;
    // Laid out for a terminal: no line wider than 80 columns.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;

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
    EXPECT_EQ(Host("--version").out, "zidede-host " ZIDEDE_VERSION "\n");
}

TEST_F(CommandLineTest, AUsageErrorIsOneLineAndStatus2) {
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
        {"run s --out x", "zidede-host: "},
        {"list fonts", "zidede-host: WHAT: is menus, tools or panel, not \"fonts\""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Host(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_EQ(outcome.errors.rfind(c.says, 0), 0u) << c.arguments << '\n' << outcome.errors;
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
    }
}

// Exit statuses, the error lines with the program's name, and outputs written only on success.
TEST_F(CommandLineTest, TheProgramRunsAScriptEndToEnd) {
    const fs::path script = Script("draw ellipse 100 100 50 30\ndraw text 20 20 \"End to end\"\n");
    const std::string outputs = " --save " + (folder_ / "out.svg").string() + " --png " +
                                (folder_ / "out.png").string() + " --pdf " + (folder_ / "out.pdf").string() +
                                " --dump " + (folder_ / "out.json").string();
    const Outcome done = Host("run " + script.string() + Common() + outputs);
    EXPECT_EQ(done.status, 0) << done.errors;
    for (const char* name : {"out.svg", "out.png", "out.pdf", "out.json"})
        EXPECT_GT(fs::file_size(folder_ / name), 100u) << name;
    EXPECT_EQ(json::parse(Read(folder_ / "out.json"))["document"]["layers"][0]["art"][0]["contents"], "End to end");

    Script("draw ellipse 100 100 50\n");
    fs::remove(folder_ / "out.json");
    const Outcome mistake = Host("run " + script.string() + Common() + outputs);
    EXPECT_EQ(mistake.status, 1);
    EXPECT_EQ(mistake.errors, "zidede-host: " + script.string() + ":1: a number is missing\n");
    EXPECT_FALSE(fs::exists(folder_ / "out.json"));

    // A hostile SVG to open: one line with the program's name, exit status 1, nothing written.
    Script("draw line 0 0 1 1\n");
    const std::string hostile = std::string(ZIDEDE_TEST_DATA) + "/svg/billion-laughs.svg";
    const Outcome refused = Host("run " + script.string() + " --open " + hostile + Common() + outputs);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors.rfind("zidede-host: " + hostile + ":", 0), 0u) << refused.errors;
    EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1) << refused.errors;
    EXPECT_FALSE(fs::exists(folder_ / "out.json"));

    const Outcome missing = Host("run " + (folder_ / "none.script").string() + Common());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors, "zidede-host: " + (folder_ / "none.script").string() + ": cannot read the script\n");
}

TEST_F(CommandLineTest, AScriptComesFromStandardInputAndAnEmptyOneIsASession) {
    const fs::path dump = folder_ / "d.json";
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
        fs::remove(dump);
        const Outcome outcome = Host("run " + c.input);
        ASSERT_EQ(outcome.status, 0) << c.input << '\n' << outcome.errors;
        EXPECT_EQ(json::parse(Read(dump))["document"]["layers"][0]["art"].size(), c.art) << c.input;
    }
    const Outcome mistake = Host("run -" + Common() + " <" + Script("draw line 0 0\n").string());
    EXPECT_EQ(mistake.status, 1);
    EXPECT_EQ(mistake.errors, "zidede-host: <stdin>:1: a number is missing\n");
}

// A drawing with an attribute the reader cannot parse opens, with one warning line naming the
// drawing's line, whether --open or the script's `document open` reads it.
TEST_F(CommandLineTest, AnAttributeThatDoesNotParseIsOneWarningLine) {
    const fs::path drawing = folder_ / "drawing.svg";
    std::ofstream(drawing) << "<svg xmlns='http://www.w3.org/2000/svg'>\n"
                              "<rect width='5' height='5' transform='matrix(1,0,0.09,1,0,0'/>\n</svg>\n";
    const std::string warning = "bad transform \"matrix(1,0,0.09,1,0,0\", ignored\n";
    const fs::path dump = folder_ / "d.json";
    const Outcome opened =
        Host("run " + Script("").string() + Common() + " --open " + drawing.string() + " --dump " + dump.string());
    EXPECT_EQ(opened.status, 0) << opened.errors;
    EXPECT_EQ(opened.errors, "zidede-host: " + drawing.string() + ":2: warning: " + warning);
    EXPECT_EQ(json::parse(Read(dump))["document"]["layers"][0]["art"].size(), 1u);

    const fs::path script = Script("document open drawing.svg\n");
    const Outcome scripted = Host("run " + script.string() + Common());
    EXPECT_EQ(scripted.status, 0) << scripted.errors;
    EXPECT_EQ(scripted.errors, "zidede-host: " + script.string() + ":1: warning: drawing.svg:2: " + warning);
}

// Error lines quote a short excerpt of what they name and never pass a control sequence to the
// terminal.
TEST_F(CommandLineTest, AnErrorLineIsBoundedAndSafeForATerminal) {
    const Outcome huge =
        Host("run " + Script("draw line 0 0 1 " + std::string(1 << 20, '9') + "x\n").string() + Common());
    EXPECT_EQ(huge.status, 1);
    EXPECT_LT(huge.errors.size(), 200u) << huge.errors.size();
    EXPECT_NE(huge.errors.find("…\" is not a number"), std::string::npos) << huge.errors;

    const Outcome escape = Host("run " + Script("frobnicate\x1b]0;owned\x07\n").string() + Common());
    EXPECT_EQ(escape.status, 1);
    EXPECT_EQ(escape.errors.find('\x1b'), std::string::npos);
    EXPECT_NE(escape.errors.find("unknown command \"frobnicate\\e]0;owned\\x07\""), std::string::npos) << escape.errors;
}

// Preferences that cannot be saved fail the run in its exit status, and what it made is written.
TEST_F(CommandLineTest, PreferencesThatCannotBeSavedFailTheRun) {
    std::ofstream(folder_ / "regular") << "a file, not a folder";
    const std::string prefs =
        " --plugins " + std::string(ZIDEDE_PLUGINS_DIR) + " --prefs " + (folder_ / "regular" / "p.json").string();
    const Outcome run =
        Host("run " + Script("draw line 0 0 1 1\n").string() + prefs + " --dump " + (folder_ / "d.json").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("zidede-host: preferences not saved: "), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::exists(folder_ / "d.json"));
    EXPECT_EQ(Host("list tools" + prefs).status, 1);
}

// Out of memory is one line and exit status 1, never an abort: a drawing far too big for the
// address space the run is given.
TEST_F(CommandLineTest, OutOfMemoryIsOneLineAndStatus1) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit this test sets";
#endif
    constexpr int kPaths = 400'000;
    constexpr int kAddressSpaceKiB = 100'000;  // the host starts in less than 60 MB
    {
        std::ofstream svg(folder_ / "big.svg");
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"800\">\n";
        for (int i = 0; i < kPaths; ++i) svg << "<path d=\"M " << i % 600 << " 1 L 3 " << i % 800 << "\"/>\n";
        svg << "</svg>\n";
    }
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
    EXPECT_NE(menus.out.find("\nHide QEV•Zidede\n"), std::string::npos) << menus.out;
    EXPECT_EQ(Host("run " + Script("menu \"Hide QEV•Zidede\"\n").string() + Common()).status, 0);
    // The texts a person sees after the host's update request, as `menu` takes them.
    EXPECT_NE(Host("list menus" + Common()).out.find("\nShow QEV•Zidede\n"), std::string::npos);

    const Outcome tools = Host("list tools" + Common());
    EXPECT_NE(tools.out.find("Zidede Tool\t"), std::string::npos) << tools.out;
    const Outcome panel = Host("list panel" + Common());
    EXPECT_NE(panel.out.find("\n2\tpicture push button\t"), std::string::npos) << panel.out;
    EXPECT_NE(panel.out.find("\nmenu 13\tPreferences…\n"), std::string::npos) << panel.out;
    for (const Outcome* listing : {&menus, &tools, &panel}) EXPECT_EQ(listing->errors, "");
}

TEST_F(CommandLineTest, PluginsAreFoundBesideTheProgramOrThroughTheEnvironment) {
    const std::string prefs = " --prefs " + (folder_ / "p.json").string();
    // A build folder: `plugins` beside the program.
    EXPECT_NE(Host("list tools" + prefs).out.find("Zidede Tool\t"), std::string::npos);
    // The environment names another folder; --plugins names a third.
    const Outcome probes = Host("list tools" + prefs, std::string("ZIDEDE_PLUGINS=") + ZIDEDE_TEST_PLUGINS_DIR);
    EXPECT_NE(probes.out.find("ProbeA Tool\t"), std::string::npos) << probes.out;
    EXPECT_EQ(probes.out.find("Zidede Tool\t"), std::string::npos) << probes.out;
    const Outcome named = Host("list tools" + prefs + " --plugins " + ZIDEDE_PLUGINS_DIR,
                               std::string("ZIDEDE_PLUGINS=") + ZIDEDE_TEST_PLUGINS_DIR);
    EXPECT_NE(named.out.find("Zidede Tool\t"), std::string::npos) << named.out;
}

}  // namespace
