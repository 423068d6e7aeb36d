// The host against modules that would take it down: damaged files and things named like modules
// are skipped with a line each, exceptions out of PluginMain are reported and answered, and a
// crash inside a plug-in's code names the plug-in and the message (in a child process).
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include "core/Host.h"
#include "support/TestFiles.h"

namespace {

using namespace host;
namespace fs = std::filesystem;
using zidede::testing::ReadBytes;
using zidede::testing::WriteBytes;

// Runs a real host over a plug-ins folder and checks the lines it writes, the plug-ins it starts
// and how the process ends. Each test fills the folder before it constructs the host, then calls
// Launch and, where shutdown matters, Quit. Tests that the host survives read errors_, the stream
// handed over by Options(). Tests that end in a signal run the host through InChild and judge the
// wait status and the text from the pipe instead, since nothing the child changes in memory comes
// back.
const fs::path kProbe = fs::path(ZIDEDE_TEST_PLUGINS_DIR) / "probe_b.so";
const fs::path kFaulty = ZIDEDE_FAULTY_PLUGINS_DIR;
using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
// InChild resets these in the child, because fork keeps the handlers the parent has installed.
constexpr int kReportedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// How a child process ended and what it wrote on standard error.
struct ChildEnd {
    int status = 0;
    std::string errors;
};

// Runs `body` in a child process as in a plain one: the reported signals at their default actions
// (whatever the test runner installed), no core file, standard error on a pipe read here.
ChildEnd InChild(const std::function<void()>& body) {
    // The read end is ends[0] and the write end ends[1].
    int ends[2];
    if (pipe(ends) != 0) ADD_FAILURE() << "no pipe";
    // The child gets a copy of the whole process, so `body` may use what it captured by reference,
    // but changes it makes stay in the child.
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        // Descriptor 2 is now the child's one write end, so the pipe closes when the child ends.
        close(ends[1]);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        for (const int number : kReportedSignals) std::signal(number, SIG_DFL);
        body();
        // Skips exit handlers and the flushing of stream buffers copied from the parent. A body
        // that returns gives status 0, which the tests for a signal then reject.
        _exit(0);
    }
    // Without this the parent would hold a write end itself and the read loop below would never
    // see the end of the data.
    close(ends[1]);
    ChildEnd end;
    char buffer[256];
    // Reads to the end before waiting: a child that filled the pipe would block in its write, and
    // a parent already in waitpid would wait for ever.
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) end.errors.append(buffer, got);
    close(ends[0]);
    // The raw status, to be taken apart with WIFSIGNALED, WTERMSIG and the like.
    waitpid(child, &end.status, 0);
    return end;
}

class ModuleLoadingTest : public ::testing::Test {
protected:
    emu::HostOptions Options() {
        emu::HostOptions options;
        options.pluginsDir = plugins_;
        options.preferencesFile = temp_ / "preferences.json";
        // The host gets a pointer, so errors_ must outlive it; hosts here are locals of a test
        // body and go before the fixture does.
        options.errors = &errors_;
        return options;
    }

    // Copies a built module into the plug-ins folder, as `as` when given.
    fs::path Add(const fs::path& module, const std::string& as = {}) {
        const fs::path copy = plugins_ / (as.empty() ? module.filename().string() : as);
        // Throws if the name is already there, so tests that loop over cases empty the folder
        // first.
        fs::copy_file(module, copy);
        return copy;
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(errors_.str());
        // The newline at the end adds no empty line: "a\nb\n" gives two lines.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Names come in the order of host.Plugins(), and the expected lists depend on that order.
    static std::vector<std::string> Started(const emu::Host& host) {
        std::vector<std::string> names;
        for (const auto& plugin : host.Plugins())
            if (plugin->started) names.push_back(plugin->name);
        return names;
    }

    zidede::testing::TempFolder temp_{"modules"};
    // Initialised from temp_, so it must stay declared after it.
    fs::path plugins_ = temp_ / "plugins";
    std::ostringstream errors_;

    void SetUp() override { fs::create_directories(plugins_); }
};

// The probe's bytes with its ELF header changed by `change`.
std::string WithHeader(std::string bytes, const std::function<void(Header&)>& change) {
    // Copied out and back because a string's bytes need not be aligned for a Header. `bytes` is
    // the function's own copy, so the caller's probe stays whole, but it must hold at least a full
    // header.
    Header header;
    std::memcpy(&header, bytes.data(), sizeof header);
    change(header);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

constexpr std::size_t kCutInHeader = 40;      // of its 64 bytes
// Flipping the lowest bit gives a different number whatever the build's machine is: on x86-64, 62
// becomes 63.
constexpr std::uint16_t kAnotherMachine = 1;  // flipped in the machine number
constexpr mode_t kOwnerReadWrite = 0600;

// Where the last of the bytes the loader maps from ends.
std::size_t SegmentsEnd(const std::string& bytes) {
    Header header;
    std::memcpy(&header, bytes.data(), sizeof header);
    // The furthest p_offset + p_filesz over the program headers, which need not be in file order.
    // Segments of 1000 bytes at 0 and 512 bytes at 4096 give 4608. The size in memory is not used,
    // since zero-filled data takes no room in the file.
    std::size_t end = 0;
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment;
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

TEST_F(ModuleLoadingTest, DamagedFilesAndThingsNamedLikeModulesAreSkippedWithALineEachAndTheOthersLoad) {
    const std::string probe = ReadBytes(kProbe);
    // WithHeader and SegmentsEnd copy a whole header without checking the length.
    ASSERT_GT(probe.size(), sizeof(Header));
    // With no section header table to check, a cut file can be caught by its segments alone.
    const std::string noSections = WithHeader(probe, [](Header& h) { h.e_shoff = h.e_shnum = 0; });
    // The probe is built like this test, so flipping its class or byte order makes it wrong for
    // the width and order that the host expects.
    const std::string bits = sizeof(void*) == 8 ? "not a 64-bit module" : "not a 32-bit module";
    const std::string order =
        std::endian::native == std::endian::little ? "not a little-endian module" : "not a big-endian module";
    // Returns a maker that owns its copy of the bytes and writes them when the case is set up.
    const auto file = [](std::string bytes) { return [bytes](const fs::path& path) { WriteBytes(path, bytes); }; };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    // Each reason is the start of the text after the path, so offsets that vary with the build are
    // left out. The XOR swaps two values whichever is there: ELFCLASS32 ^ ELFCLASS64 is 1 ^ 2 = 3,
    // which turns 1 into 2 and 2 into 1. The cut by one byte relies on the section header table
    // being last in the file.
    const std::vector<Case> cases = {
        {"folder.so", [](const fs::path& p) { fs::create_directory(p); }, "a folder, not a module"},
        {"fifo.so", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), kOwnerReadWrite), 0); },
         "not a regular file (a FIFO)"},
        {"dangling.so", [](const fs::path& p) { fs::create_symlink("nowhere.so", p); }, "a link to nothing"},
        {"text.so", file("not a module"), "not an ELF file"},
        {"cut_in_header.so", file(probe.substr(0, kCutInHeader)), "truncated: 40 bytes, shorter than an ELF header"},
        {"cut_in_half.so", file(probe.substr(0, probe.size() / 2)), "truncated: its section header table ends at"},
        {"cut_by_a_byte.so", file(probe.substr(0, probe.size() - 1)), "truncated: its section header table ends at"},
        // Without section headers (as stripped of them), a byte short of its segments.
        {"cut_segment.so", file(noSections.substr(0, SegmentsEnd(noSections) - 1)), "truncated: a segment ends at"},
        {"class.so", file(WithHeader(probe, [](Header& h) { h.e_ident[EI_CLASS] ^= ELFCLASS32 ^ ELFCLASS64; })), bits},
        {"encoding.so", file(WithHeader(probe, [](Header& h) { h.e_ident[EI_DATA] ^= ELFDATA2LSB ^ ELFDATA2MSB; })),
         order},
        {"type.so", file(WithHeader(probe, [](Header& h) { h.e_type = ET_EXEC; })), "not a shared object (ELF type 2)"},
        {"machine.so", file(WithHeader(probe, [](Header& h) { h.e_machine ^= kAnotherMachine; })),
         "built for another machine"},
        {"data_main.so", [](const fs::path& p) { fs::copy_file(kFaulty / "data_main.so", p); },
         "PluginMain is not a function"},
    };
    for (const Case& c : cases) c.make(plugins_ / c.name);
    Add(kProbe);

    emu::Host host(Options());
    host.Launch();
    EXPECT_EQ(Started(host), (std::vector<std::string>{"probe_b"}));
    const std::vector<std::string> lines = Lines();
    // As many lines as bad entries: none is reported twice, and the good probe adds no line.
    EXPECT_EQ(lines.size(), cases.size()) << errors_.str();
    for (const Case& c : cases) {
        const std::string start = "zidede-host: " + (plugins_ / c.name).string() + ": " + c.reason;
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(start) && line.ends_with(", skipped");
        });
        EXPECT_TRUE(found) << start << "\n" << errors_.str();
    }
}

TEST_F(ModuleLoadingTest, AnExceptionOutOfPluginMainIsReportedAnsweredCantAndTheHostGoesOn) {
    struct Case {
        const char* module;
        std::vector<std::string> started;
        std::vector<std::string> lines;  // the second after the plug-ins folder
    };
    const std::vector<Case> cases = {
        {"exception_at_startup",
         {"probe_b"},
         {"the plug-in exception_at_startup threw in SP Interface/Startup: no room for the probe (taken as 'CANT')",
          "/exception_at_startup.so: startup failed ('CANT'), skipped"}},
        {"exception_at_shutdown",
         {"exception_at_shutdown", "probe_b"},
         {"the plug-in exception_at_shutdown threw in SP Interface/Shutdown: an exception of unknown type (taken as "
          "'CANT')",
          "/exception_at_shutdown.so: shutdown failed ('CANT')"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        // Each case starts from an empty folder and an empty error text, or the lines of the case
        // before would be compared again.
        fs::remove_all(plugins_);
        fs::create_directories(plugins_);
        errors_.str("");
        const std::string module = std::string(c.module) + ".so";
        fs::create_symlink(kFaulty / module, plugins_ / module);  // links are followed
        Add(kProbe);                                              // after it, by name
        emu::Host host(Options());
        host.Launch();
        // Read before Quit: a plug-in that throws at shutdown has started normally.
        EXPECT_EQ(Started(host), c.started);
        host.Quit();
        const std::string folder = plugins_.string();
        // Compared after Quit, so lines from startup and shutdown are both in, and any extra line
        // fails the test.
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{"zidede-host: " + c.lines[0], "zidede-host: " + folder + c.lines[1]}));
        // The probe still hears its shutdown, last; the plug-in's last message is the one that threw.
        const auto& messages = host.Recorded().messages;
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().plugin + " " + messages.back().selector, "probe_b Shutdown");
        // Searching from the back finds the plug-in's last message.
        const auto thrown =
            std::find_if(messages.rbegin(), messages.rend(), [&](const auto& m) { return m.plugin == c.module; });
        ASSERT_NE(thrown, messages.rend());
        EXPECT_EQ(thrown->result, kCantHappenErr);
    }
}

TEST_F(ModuleLoadingTest, ACrashInsideAPluginNamesItAndTheMessageAndTheHostDiesOfTheSignal) {
    struct Case {
        const char* module;
        const char* message;
        int signal;
    };
    const Case cases[] = {
        {"crash_in_constructor", "dlopen", SIGSEGV},
        {"crash_at_startup", "SP Interface/Startup", SIGILL},
        {"crash_at_shutdown", "SP Interface/Shutdown", SIGABRT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        fs::remove_all(plugins_);
        fs::create_directories(plugins_);
        Add(kFaulty / (std::string(c.module) + ".so"));
        // What the host writes to errors_ stays in the child's copy, so the pipe carries just what
        // goes straight to standard error.
        const ChildEnd end = InChild([&] {
            emu::Host host(Options());
            host.Launch();
            host.Quit();
        });
        // WTERMSIG means something only for a process ended by a signal, hence the fatal check
        // first.
        ASSERT_TRUE(WIFSIGNALED(end.status)) << end.status << " " << end.errors;
        EXPECT_EQ(WTERMSIG(end.status), c.signal);
        // The whole text must match, as in "zidede-host: the plug-in crash_at_startup died in SP
        // Interface/Startup (signal 4)".
        EXPECT_EQ(end.errors, "zidede-host: the plug-in " + std::string(c.module) + " died in " + c.message +
                                  " (signal " + std::to_string(c.signal) + ")\n");
    }
}

TEST_F(ModuleLoadingTest, OutsideAPluginsCodeTheSignalIsNotReported) {
    Add(kProbe);
    const ChildEnd end = InChild([&] {
        emu::Host host(Options());
        host.Launch();
        // Raised by the test's own code while the host is alive and after Launch has returned, so
        // no plug-in is being called.
        raise(SIGSEGV);
    });
    ASSERT_TRUE(WIFSIGNALED(end.status)) << end.status;
    EXPECT_EQ(WTERMSIG(end.status), SIGSEGV);
    EXPECT_EQ(end.errors, "");
}

// As a sanitizer's: it runs after the report's line and decides how the process ends.
constexpr int kRunnerExit = 7;
constexpr char kRunnerLine[] = "the runner's handler\n";
void RunnersHandler(int) {
    // Uses write and _exit because both may be called in a signal handler. The array's closing
    // zero byte is left out, and a failed write ends with 1, which the test tells from
    // kRunnerExit.
    if (write(STDERR_FILENO, kRunnerLine, sizeof kRunnerLine - 1) < 0) _exit(1);
    _exit(kRunnerExit);
}

TEST_F(ModuleLoadingTest, AHandlerInstalledBeforeTheHostStillRunsAfterTheLine) {
    Add(kFaulty / "crash_at_shutdown.so");
    const ChildEnd end = InChild([&] {
        // Installed in the body because InChild has just reset SIGABRT, and before the host is
        // constructed so that the host finds it in place.
        std::signal(SIGABRT, RunnersHandler);
        emu::Host host(Options());
        host.Launch();
        host.Quit();
    });
    // A normal exit, not a signal: the handler's _exit ends the process before abort can.
    ASSERT_TRUE(WIFEXITED(end.status)) << end.status;
    EXPECT_EQ(WEXITSTATUS(end.status), kRunnerExit);
    EXPECT_EQ(end.errors, "zidede-host: the plug-in crash_at_shutdown died in SP Interface/Shutdown (signal " +
                              std::to_string(SIGABRT) + ")\n" + kRunnerLine);
}

}  // namespace
