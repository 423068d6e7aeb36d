/*
 * Exercises the C++ dialog base class against the emulated dialog manager, both as a floating
 * panel and as a modal box. Create, Modal and PopupModal call back the overridden Init while the
 * dialog exists, and the test classes record there what they saw, because a modal's dialog is gone
 * once the call returns. A queued driver plays the user for the modal runs, and the tests compare
 * handles, error codes and the manager's own view of the dialogs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DialogTestSupport.h"
#include "framework/BaseADMDialog.h"

namespace emu::testing {
namespace {

// A panel as the plug-in writes one: Init builds the items, the rest is the framework's.
class Panel : public host::BaseADMDialog {
public:
    Panel(host::PluginRef plugin, DialogManager& manager, host::ErrCode initResult = host::kNoErr)
        : BaseADMDialog(plugin, &manager.Dialogs()), manager_(manager), initResult_(initResult) {
        // Create calls Init before it returns. In the constructor body the object already is a
        // Panel and its members are initialised, so the override below runs and can use manager_
        // and initResult_.
        created = Create("Rededozuru", 100, host::kTabbedFloatingDialogStyle, 0);
    }
    ~Panel() override = default;

    host::ErrCode Init() override {
        // The base class goes first and its error wins over initResult_, which only decides the
        // outcome when the base succeeded.
        host::ErrCode error = BaseADMDialog::Init();
        seenInInit = GetDialog();
        host::ItemHandle item = nullptr;
        // Rectangles are top, left, bottom, right: this item is 19 pixels high and 74 wide.
        manager_.Items().Create(GetDialog(), 16, host::kSpinEditPopupType, {79, 25, 98, 99}, &item);
        return error != host::kNoErr ? error : initResult_;
    }
    void Notify(host::DialogNotifier notifier) override {
        // Counts, then passes on, since the base class does the default handling that hides the
        // dialog on a close.
        ++notifications;
        BaseADMDialog::Notify(notifier);
    }

    host::ErrCode created = host::kCantHappenErr;
    host::DialogHandle seenInInit = nullptr;
    int notifications = 0;

private:
    DialogManager& manager_;
    host::ErrCode initResult_;
};

class ModalBox : public host::BaseADMDialog {
public:
    using BaseADMDialog::BaseADMDialog;
    host::ErrCode Init() override {
        // The inherited constructors store no manager, so Init reaches it through the running
        // fixture.
        auto& items = DialogTest::current()->manager.Items();
        host::ItemHandle item = nullptr;
        items.Create(GetDialog(), host::kDialogOkItem, host::kTextPushButtonType, {0, 0, 20, 60}, &item);
        items.Create(GetDialog(), host::kDialogCancelItem, host::kTextPushButtonType, {0, 70, 20, 130}, &item);
        // Read here because the dialog no longer exists when Modal returns.
        style = DialogTest::current()->manager.Inspect(GetDialog())->style;
        return host::kNoErr;
    }
    std::int32_t style = -1;
};

using BaseADMDialogTest = DialogTest;

TEST_F(BaseADMDialogTest, CreateRunsInitAndTheDestructorDestroysTheDialog) {
    // Held by pointer so that the test can destroy the panel midway and then try its old handles.
    auto panel = std::make_unique<Panel>(plugin, manager);
    ASSERT_EQ(panel->created, host::kNoErr);
    host::DialogHandle dialog = panel->GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(panel->seenInInit, dialog);
    EXPECT_EQ(manager.FindDialog("Rededozuru"), dialog);
    host::ItemHandle item = nullptr;
    EXPECT_EQ(manager.Dialogs().GetItem(dialog, 16, &item), host::kNoErr);

    // Docking and tab icons are kept for the host to show.
    ASSERT_EQ(manager.Groups().SetDialogGroupInfo(dialog, "SDK Dialogs", 7168), host::kNoErr);
    char group[32] = "";
    std::int32_t code = 0;
    ASSERT_EQ(manager.Groups().GetDialogGroupInfo(dialog, group, sizeof group, &code), host::kNoErr);
    EXPECT_STREQ(group, "SDK Dialogs");
    EXPECT_EQ(code, 7168);
    // The icon is only stored and compared, so a made-up handle value will do.
    auto icon = reinterpret_cast<host::IconHandle>(std::uintptr_t{0x1010});
    manager.Dialogs().SetTabIcons(dialog, icon, nullptr);
    EXPECT_EQ(manager.Inspect(dialog)->tabIcon, icon);

    // The framework's Draw, Track and Notify keep the host's defaults.
    EXPECT_EQ(manager.Render(dialog).at(0).op, DrawOp::Clear);
    ASSERT_EQ(manager.Perform(DialogAction::Close().In("Rededozuru")), host::kNoErr);
    EXPECT_EQ(panel->notifications, 1);
    bool visible = true;
    manager.Dialogs().IsVisible(dialog, &visible);
    EXPECT_FALSE(visible);

    // Unlike the close above, which only hid the dialog, this destroys it, and its item with it:
    // both handles turn stale.
    panel.reset();
    EXPECT_EQ(manager.Dialogs().IsVisible(dialog, &visible), host::kStaleHandleErr);
    EXPECT_EQ(manager.Items().Show(item, true), host::kStaleHandleErr);
}

TEST_F(BaseADMDialogTest, AFailingInitLeavesNoDialog) {
    Panel panel(plugin, manager, host::kOutOfMemoryErr);
    EXPECT_EQ(panel.created, host::kOutOfMemoryErr);
    EXPECT_EQ(panel.GetDialog(), nullptr);
    EXPECT_TRUE(manager.AllDialogs().empty());
}

TEST_F(BaseADMDialogTest, ModalAndPopupModalReturnTheEndingItem) {
    ScriptedModalDriver driver;
    manager.SetModalDriver(&driver);
    ModalBox box(plugin, &manager.Dialogs());
    // Queued before the call, since Modal does not return until something ends the dialog.
    driver.Queue(DialogAction::Click(host::kDialogOkItem));
    std::int32_t hit = 0;
    ASSERT_EQ(box.Modal("bidon", 200, 0, &hit), host::kNoErr);
    EXPECT_EQ(hit, host::kDialogOkItem);
    EXPECT_EQ(box.style, host::kModalDialogStyle);
    // The handle is cleared at the end, and the same box can run again below.
    EXPECT_EQ(box.GetDialog(), nullptr);

    driver.Queue(DialogAction::Click(host::kDialogCancelItem));
    ASSERT_EQ(box.PopupModal("bidon", 200, 0, &hit), host::kNoErr);
    EXPECT_EQ(hit, host::kDialogCancelItem);
    EXPECT_EQ(box.style, host::kPopupDialogStyle);
    EXPECT_TRUE(manager.AllDialogs().empty());
    EXPECT_TRUE(manager.Errors().empty());
}

}  // namespace
}  // namespace emu::testing
