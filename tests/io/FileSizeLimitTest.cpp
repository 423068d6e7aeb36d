// Writes that the file size limit (ulimit -f) stops, in the running host: each is reported as a
// full disk is (one line, exit status 1), the old file stays whole and no temporary file is left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "io/AtomicFile.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using zidede::testing::Listing;
using zidede::testing::ReadBytes;
using zidede::testing::WriteBytes;

constexpr rlim_t kLimit = 1024;  // bytes a file may reach: less than every output of the session
constexpr int kRectangles = 40;  // drawn by the session, so that its outputs pass kLimit
constexpr int kExitFailed = 1;
constexpr int kExecFailed = 127;  // the child could not start the host
constexpr const char* kOld = "old";
// A preference file the host reads and then writes anew, whole, past kLimit.
constexpr const char* kEmptyPreferences = R"({"entries": {}, "format": "zidede-host preferences", "version": 1})";

struct Outcome {
    bool exited = false;
    int status = -1;  // the exit status, when it exited
    std::string errors;
};

// Runs zidede-host with `arguments` in a child whose files may not grow past kLimit bytes, its
// standard error in `errors`.
Outcome Host(std::vector<std::string> arguments, const fs::path& errors, bool limited) {
    arguments.insert(arguments.begin(), ZIDEDE_HOST_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(kExecFailed);
        const rlimit limit{kLimit, kLimit};
        if (limited && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kExecFailed);
        ::execv(argv[0], argv.data());
        ::_exit(kExecFailed);
    }
    Outcome outcome;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return outcome;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.errors = ReadBytes(errors);
    return outcome;
}

TEST(FileSizeLimitTest, AWritePastTheLimitIsOneLineAndLeavesTheOldFileWhole) {
    struct Case {
        const char* what;
        const char* option;  // null: the preference file is the write
        const char* file;
    };
    const Case cases[] = {
        {"a save", "--save", "drawing.svg"},
        {"a dump", "--dump", "session.json"},
        {"a PDF", "--pdf", "drawing.pdf"},
        {"a PNG", "--png", "drawing.png"},
        {"the preferences", nullptr, "preferences.json"},
    };
    const std::string tooLarge = std::strerror(EFBIG);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zidede::testing::TempFolder temp("filesize");
        const fs::path script = temp / "session.script", errors = temp / "errors.txt";
        std::string text;
        for (int i = 0; i < kRectangles; ++i) text += "draw rect " + std::to_string(i) + " 10 100 100\n";
        WriteBytes(script, text);
        const fs::path prefs = temp / "preferences.json", target = temp / c.file;
        std::vector<std::string> arguments{"run", script.string(), "--prefs", prefs.string()};
        if (c.option != nullptr) {
            // The preferences written first, without a limit: the limited run has none to write.
            const Outcome unlimited = Host(arguments, errors, false);
            ASSERT_EQ(unlimited.status, 0) << unlimited.errors;
            WriteBytes(target, kOld);
            arguments.insert(arguments.end(), {c.option, target.string()});
        } else {
            WriteBytes(prefs, kEmptyPreferences);
        }
        WriteBytes(errors, "");
        const std::vector<std::string> before = Listing(temp.path());
        const std::string old = ReadBytes(target);

        const Outcome outcome = Host(arguments, errors, true);
        if (!outcome.exited) {
            ADD_FAILURE() << "killed, not reported";
            continue;
        }
        EXPECT_EQ(outcome.status, kExitFailed) << outcome.errors;
        const std::string firstLine = outcome.errors.substr(0, outcome.errors.find('\n') + 1);
        if (c.option != nullptr) {
            EXPECT_EQ(outcome.errors, firstLine) << "one line";
            EXPECT_EQ(firstLine, "zidede-host: " + target.string() + ": cannot write " + target.string() + " (" +
                                     tooLarge + ")\n");
        } else {
            // Reported once; the loss of the session's changes follows at quit, as for a full disk.
            EXPECT_EQ(firstLine, "zidede-host: cannot write preferences file \"" + prefs.string() +
                                     "\": write failed: " + tooLarge + "\n");
            EXPECT_EQ(outcome.errors.find("cannot write", firstLine.size()), std::string::npos) << outcome.errors;
        }
        EXPECT_EQ(ReadBytes(target), old);
        const std::vector<std::string> after = Listing(temp.path());
        EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const std::string& name) {
            return name.find(emu::kTemporaryInfix) != std::string::npos;
        })) << "a temporary file is left";
        std::vector<std::string> expected = before;
        if (c.option == nullptr) expected.push_back("preferences.json.lock");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected);
    }
}

}  // namespace
