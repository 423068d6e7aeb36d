// Replacing a file whole: what a stopped save left is cleared, the file's permission bits are
// kept, and only a regular file is replaced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "io/AtomicFile.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using zidede::testing::Listing;
using zidede::testing::ReadBytes;
using zidede::testing::TempFolder;
using zidede::testing::WriteBytes;

constexpr uid_t kOtherUser = 65534;  // nobody

mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

TEST(AtomicFileTest, ClearsWhatAStoppedSaveOfTheSameFileLeftAndNothingElse) {
    const TempFolder temp("atomic");
    const fs::path target = temp / "doc.svg";
    WriteBytes(target, "old");
    WriteBytes(temp / ".doc.svg.tmp-0123456789abcdef", "stopped save");  // removed
    WriteBytes(temp / ".doc.svg.tmp-1f", "stopped save");                // removed
    // Look-alikes that are not a save's of this file, or not ours to remove.
    WriteBytes(temp / ".doc.svg.tmp-notHex", "kept");
    WriteBytes(temp / ".doc.svg.tmp-0123456789abcdef0", "kept");  // 17 digits
    WriteBytes(temp / "doc.svg.tmp-1f", "kept");
    WriteBytes(temp / ".other.svg.tmp-1f", "kept");
    fs::create_directory(temp / ".doc.svg.tmp-2f");
    fs::create_symlink(temp / "doc.svg.tmp-1f", temp / ".doc.svg.tmp-3f");
    std::vector<std::string> kept = {".doc.svg.tmp-0123456789abcdef0",
                                     ".doc.svg.tmp-2f",
                                     ".doc.svg.tmp-3f",
                                     ".doc.svg.tmp-notHex",
                                     ".other.svg.tmp-1f",
                                     "doc.svg",
                                     "doc.svg.tmp-1f"};
    if (::geteuid() == 0) {  // only root can give a file away
        WriteBytes(temp / ".doc.svg.tmp-4f", "someone else's");
        ASSERT_EQ(::chown((temp / ".doc.svg.tmp-4f").c_str(), kOtherUser, kOtherUser), 0);
        kept.insert(kept.begin() + 3, ".doc.svg.tmp-4f");
    }

    std::string error;
    ASSERT_TRUE(emu::WriteFileAtomically(target, "new", &error)) << error;
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(Listing(temp.path()), kept);
    EXPECT_EQ(ReadBytes(temp / "doc.svg.tmp-1f"), "kept");

    // A save that fails leaves the file and nothing beside it.
    EXPECT_FALSE(emu::ReplaceFile(
        target,
        [](int, std::string* why) {
            *why = "no";
            return false;
        },
        &error));
    EXPECT_EQ(error, "no");
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(Listing(temp.path()), kept);
}

TEST(AtomicFileTest, KeepsThePermissionBitsOfTheFileItReplaces) {
    const TempFolder temp("atomic");
    std::string error;
    for (const mode_t mode : {0600, 0640, 0751, 0444}) {
        const fs::path target = temp / ("mode-" + std::to_string(mode));
        WriteBytes(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(emu::WriteFileAtomically(target, "new", &error)) << error;
        EXPECT_EQ(ReadBytes(target), "new");
        EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
    }

    // A link is replaced by a file with the bits of the file it named, which stays as it was.
    const fs::path named = temp / "named";
    WriteBytes(named, "named");
    ASSERT_EQ(::chmod(named.c_str(), 0600), 0);
    fs::create_symlink(named, temp / "link");
    ASSERT_TRUE(emu::WriteFileAtomically(temp / "link", "new", &error)) << error;
    EXPECT_FALSE(fs::is_symlink(temp / "link"));
    EXPECT_EQ(ModeOf(temp / "link"), 0600u);
    EXPECT_EQ(ReadBytes(named), "named");

    // A new file gets the bits a new file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(emu::WriteFileAtomically(temp / "new", "new", &error)) << error;
    EXPECT_EQ(ModeOf(temp / "new"), 0666u & ~mask);
}

TEST(AtomicFileTest, ReplacesOnlyARegularFile) {
    const TempFolder temp("atomic");
    fs::create_directories(temp / "folder" / "inside");
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"folder", "it is a folder"}, Case{"pipe", "not a regular file"}}) {
        const fs::path target = temp / c.name;
        std::string error;
        EXPECT_FALSE(emu::WriteFileAtomically(target, "new", &error)) << c.name;
        EXPECT_EQ(error, "cannot write " + target.string() + " (" + c.why + ")");
    }
    EXPECT_TRUE(fs::is_directory(temp / "folder" / "inside"));
    EXPECT_TRUE(fs::is_fifo(temp / "pipe"));

    // A FIFO made while the file is being written is not replaced either.
    const fs::path late = temp / "late";
    std::string error;
    EXPECT_FALSE(emu::ReplaceFile(
        late, [&](int, std::string*) { return ::mkfifo(late.c_str(), 0600) == 0; }, &error));
    EXPECT_EQ(error, "cannot write " + late.string() + " (not a regular file)");
    EXPECT_TRUE(fs::is_fifo(late));
    EXPECT_THAT(Listing(temp.path()), ElementsAre("folder", "late", "pipe"));
}

// Writes more than `limit` bytes over `target` with the file size limit at `limit` and SIGXFSZ as
// by default (it would end the process); ends the process with 0 when the write failed with the
// one line `expected` (told on standard error), else 1.
[[noreturn]] void WritePastTheLimit(const fs::path& target, rlim_t limit, const std::string& expected) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limited{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) std::_Exit(2);
    std::string error;
    const bool written = emu::WriteFileAtomically(target, std::string(4 * limit, 'x'), &error);
    std::cerr << error << std::endl;
    std::_Exit(!written && error == expected ? 0 : 1);
}

// Past the file size limit a write fails as on a full disk, whatever the process does with
// SIGXFSZ: the old file whole, no temporary file left, one line. Run in a child, whose limit and
// signals are its own.
TEST(AtomicFileTest, AWritePastTheFileSizeLimitFailsAsOnAFullDisk) {
    constexpr rlim_t kLimit = 1024;
    const TempFolder temp("atomic");
    const fs::path target = temp / "doc.svg";
    WriteBytes(target, "old");
    const std::string expected = "cannot write " + target.string() + " (" + std::strerror(EFBIG) + ")";
    EXPECT_EXIT(WritePastTheLimit(target, kLimit, expected), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_THAT(Listing(temp.path()), ElementsAre("doc.svg"));
}

}  // namespace
