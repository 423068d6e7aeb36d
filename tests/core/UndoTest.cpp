// The host's undo history: a step per committed change or gesture, undo and redo refused
// mid-gesture and during a plug-in's message, the saved state, the bounded history.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/Host.h"
#include "support/DocumentDescription.h"
#include "support/TestFiles.h"

namespace {

using zidede::testing::Describe;

class UndoTest : public ::testing::Test {
protected:
    UndoTest() {
        emu::HostOptions options;
        options.preferencesFile = folder_.path() / "preferences.json";
        options.errors = &errors_;
        host_ = std::make_unique<emu::Host>(options);
        host_->Launch();
    }

    emu::Document& Doc() { return *host_->CurrentDocument(); }
    // A line on top of the current layer, `at` up the page.
    void DrawLine(float at) {
        emu::Art* path = Doc().NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, Doc().CurrentLayer()->group);
        Doc().SetSegments(*path, {{{0, at}, {0, at}, {0, at}, true}, {{9, at}, {9, at}, {9, at}, true}});
    }

    zidede::testing::TempFolder folder_{"undo"};
    std::ostringstream errors_;
    std::unique_ptr<emu::Host> host_;
};

TEST_F(UndoTest, EachCommittedChangeIsOneStepUndoneAndRedone) {
    emu::Host& host = *host_;
    const std::string empty = Describe(Doc());
    EXPECT_FALSE(host.CanUndo());
    EXPECT_FALSE(host.Undo());
    DrawLine(10);
    EXPECT_TRUE(host.CanUndo());  // what is not committed yet is undone too
    host.CommitStep();
    const std::string one = Describe(Doc());
    host.CommitStep();  // nothing changed: no step
    DrawLine(20);
    Doc().Layers()[0]->title = "Renamed";
    host.CommitStep();
    const std::string two = Describe(Doc());
    EXPECT_EQ(host.History().UndoSteps(), 2u);

    ASSERT_TRUE(host.Undo());
    EXPECT_EQ(Describe(Doc()), one);
    EXPECT_TRUE(host.CanRedo());
    ASSERT_TRUE(host.Undo());
    EXPECT_EQ(Describe(Doc()), empty);
    EXPECT_FALSE(host.Undo());
    ASSERT_TRUE(host.Redo());
    ASSERT_TRUE(host.Redo());
    EXPECT_EQ(Describe(Doc()), two);
    EXPECT_FALSE(host.Redo());

    // A change after an undo drops the steps to redo.
    ASSERT_TRUE(host.Undo());
    DrawLine(30);
    EXPECT_FALSE(host.Redo());  // it commits the new line first
    EXPECT_EQ(host.History().UndoSteps(), 2u);
    EXPECT_EQ(host.History().RedoSteps(), 0u);
}

// From the press to the release is one step; undo and redo wait for the release.
TEST_F(UndoTest, AGestureIsOneStep) {
    emu::Host& host = *host_;
    ASSERT_EQ(host.SelectTool("Pen Tool"), host::kNoErr);  // a tool of the host's that changes nothing
    const std::string before = Describe(Doc());
    host.MouseDown({0, 0}, 0);
    DrawLine(10);
    host.CommitStep();
    EXPECT_FALSE(host.CanUndo());
    EXPECT_FALSE(host.Undo());
    EXPECT_FALSE(host.Redo());
    host.MouseDrag({5, 5}, 0);
    DrawLine(20);
    EXPECT_EQ(host.History().UndoSteps(), 0u);
    host.MouseUp({9, 9}, 0);
    EXPECT_EQ(host.History().UndoSteps(), 1u);
    ASSERT_TRUE(host.Undo());
    EXPECT_EQ(Describe(Doc()), before);
}

// What a plug-in's message calls back into the host: undo, redo and commit are refused while it
// runs, so that the plug-in never sees its art change under it.
emu::Host* gHost = nullptr;
bool gUndone = false, gRedone = false, gCouldUndo = false;
host::ErrCode UndoingMain(const char*, const char*, void*) {
    gUndone = gHost->Undo();
    gRedone = gHost->Redo();
    gCouldUndo = gHost->CanUndo();
    gHost->CommitStep();
    return host::kNoErr;
}

TEST_F(UndoTest, NothingIsUndoneWhileAPlugInHandlesAMessage) {
    emu::Host& host = *host_;
    emu::LoadedPlugin& plugin = host.AttachInProcess("undoing", UndoingMain, folder_.path() / "none");
    DrawLine(10);
    host.CommitStep();
    DrawLine(20);
    host.CommitStep();
    ASSERT_TRUE(host.Undo());
    const std::string undone = Describe(Doc());
    gHost = &host;
    DrawLine(30);
    EXPECT_EQ(host.SendInterface(plugin, "test", "undo"), host::kNoErr);
    EXPECT_FALSE(gUndone);
    EXPECT_FALSE(gRedone);
    EXPECT_FALSE(gCouldUndo);
    EXPECT_EQ(host.History().UndoSteps(), 1u);  // the commit inside the message did nothing
    EXPECT_EQ(host.History().RedoSteps(), 1u);
    ASSERT_TRUE(host.Undo());  // the third line is committed, then undone
    EXPECT_EQ(Describe(Doc()), undone);
    gHost = nullptr;
}

TEST_F(UndoTest, UndoingBackToTheSavedStateMakesTheDocumentUnmodified) {
    emu::Host& host = *host_;
    EXPECT_FALSE(host.DocumentModified());
    DrawLine(10);
    EXPECT_TRUE(host.DocumentModified());  // before it is committed too
    host.CommitStep();
    host.MarkDocumentSaved();
    EXPECT_FALSE(host.DocumentModified());
    DrawLine(20);
    host.CommitStep();
    EXPECT_TRUE(host.DocumentModified());
    ASSERT_TRUE(host.Undo());
    EXPECT_FALSE(host.DocumentModified());
    ASSERT_TRUE(host.Undo());
    EXPECT_TRUE(host.DocumentModified());
    ASSERT_TRUE(host.Redo());
    EXPECT_FALSE(host.DocumentModified());
    ASSERT_TRUE(host.Redo());
    EXPECT_TRUE(host.DocumentModified());

    // A new or a given document starts a history of its own, unmodified.
    host.NewDocument();
    EXPECT_FALSE(host.DocumentModified());
    EXPECT_FALSE(host.CanUndo());
    DrawLine(10);
    host.CommitStep();
    auto given = std::make_unique<emu::Document>(host.Layout(), host::kDocumentCmyk, 100, 100);
    host.SetDocument(std::move(given));
    EXPECT_FALSE(host.DocumentModified());
    EXPECT_FALSE(host.Undo());
}

TEST_F(UndoTest, TheHistoryKeepsItsLastStepsTheOldestGoingFirst) {
    emu::Host& host = *host_;
    constexpr std::size_t kMore = 5;
    std::string oldestKept;
    for (std::size_t i = 0; i < emu::UndoHistory::kMaxSteps + kMore; ++i) {
        DrawLine(static_cast<float>(i));
        host.CommitStep();
        if (i + 1 == kMore) oldestKept = Describe(Doc());
    }
    EXPECT_EQ(host.History().UndoSteps(), emu::UndoHistory::kMaxSteps);
    while (host.Undo()) {
    }
    EXPECT_EQ(Describe(Doc()), oldestKept);
    EXPECT_EQ(host.History().RedoSteps(), emu::UndoHistory::kMaxSteps);
}

}  // namespace
