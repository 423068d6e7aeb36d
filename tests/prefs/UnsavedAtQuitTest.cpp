// The host over a preference file that cannot be written: the failure is reported once, the
// write retried after each message and at quit, and a quit that still cannot write says the
// changes are lost.
#include <gtest/gtest.h>

#include <sstream>

#include "core/Host.h"
#include "support/TestFiles.h"

namespace emu {
namespace {

namespace fs = std::filesystem;

host::ErrCode QuietMain(const char*, const char*, void*) { return host::kNoErr; }

// A host whose preference file lies under a regular file, where no folder can be made (for root
// too), with a plug-in attached; one change was made during a message, which failed to write it.
class UnsavedAtQuit : public ::testing::Test {
protected:
    void SetUp() override {
        zidede::testing::WriteBytes(blocker_, "a regular file");
        HostOptions options;
        options.preferencesFile = file_;
        options.errors = &errors_;
        host_ = std::make_unique<Host>(options);
        LoadedPlugin& plugin = host_->AttachInProcess("quiet", &QuietMain, folder_ / "none");
        ASSERT_EQ(host_->Preferences().PutInteger("P", "n", 1), host::kNoErr);
        host_->SendInterface(plugin, host::kCallerInterface, host::kSelectorStartup);
        ASSERT_TRUE(host_->Preferences().Unsaved());
        ASSERT_EQ(Warnings().size(), 1u) << errors_.str();
        EXPECT_TRUE(Warnings()[0].starts_with("cannot write preferences file \"" + file_.string() + "\""))
            << errors_.str();
    }
    const std::vector<std::string>& Warnings() { return host_->Recorded().warnings; }

    zidede::testing::TempFolder folder_{"prefs"};
    fs::path blocker_ = folder_ / "sub";
    fs::path file_ = blocker_ / "preferences.json";
    std::ostringstream errors_;
    std::unique_ptr<Host> host_;
};

TEST_F(UnsavedAtQuit, AStoreStillUnwritableAtQuitIsReportedLost) {
    host_->Quit();
    EXPECT_TRUE(host_->Preferences().Unsaved());
    ASSERT_EQ(Warnings().size(), 2u) << errors_.str();  // the same failure is not told twice
    EXPECT_EQ(Warnings()[1], "preferences not saved: this session's changes to \"" + file_.string() + "\" are lost");
}

TEST_F(UnsavedAtQuit, TheQuitRetriesTheWrite) {
    fs::remove(blocker_);
    host_->Quit();
    EXPECT_FALSE(host_->Preferences().Unsaved());
    EXPECT_EQ(Warnings().size(), 1u) << errors_.str();
    EXPECT_NE(zidede::testing::ReadBytes(file_).find("\"integer\": 1"), std::string::npos);
}

}  // namespace
}  // namespace emu
