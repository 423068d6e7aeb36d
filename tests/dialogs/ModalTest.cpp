/*
 * Tests modal dialogs, whose Modal call returns only after the dialog has ended. Each test
 * therefore queues its clicks and typing on the driver first, and the manager carries them out
 * while the call is on the stack. They reach the item procedures below, which log what they get
 * and, for most items, pass it on to the default handling that ends the dialog. Item 5 of the
 * outer dialog opens an inner modal from within its own procedure, and both draw on the same
 * queue. The tests compare the returned item, the log and the manager's errors.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DialogTestSupport.h"

namespace emu::testing {
namespace {

using Action = DialogAction;

class ModalTest : public DialogTest {
protected:
    ModalTest() { manager.SetModalDriver(&driver); }

    // Shorthand for the static procedures, which have no fixture object of their own.
    static DialogManager& M() { return current()->manager; }

    static std::string DialogName(host::ItemHandle item) {
        host::DialogHandle dialog = nullptr;
        M().Items().GetDialog(item, &dialog);
        // Inspect may find no dialog, in which case the name becomes "?".
        auto state = M().Inspect(dialog);
        return state ? state->name : "?";
    }

    // "dialog item kind", then the default handling (which ends the dialog on 1 and 2).
    static void ModalNotify(host::ItemHandle item, host::DialogNotifier notifier) {
        std::int32_t number = 0;
        M().Items().GetID(item, &number);
        // Logged before the default handling, which may end the dialog whose name is being read.
        Log().push_back(DialogName(item) + " " + std::to_string(number) + " " + ShortKind(M().Notifiers(), notifier));
        M().Items().DefaultNotify(item, notifier);
    }

    // Static, unlike the fixture's Add, so that Init procedures can call it. All items may share
    // one rectangle because the queued actions name items by number, not by position.
    static host::ItemHandle Make(host::DialogHandle dialog, std::int32_t number, const char* type,
                                 host::ItemNotifyProc notify = ModalNotify) {
        host::ItemHandle item = nullptr;
        M().Items().Create(dialog, number, type, {0, 0, 20, 60}, &item);
        M().Items().SetNotifyProc(item, notify);
        return item;
    }

    // Gives a dialog its OK and Cancel buttons, items 1 and 2. OuterInit calls it too, so both
    // dialogs end the same way.
    static host::ErrCode InnerInit(host::DialogHandle dialog) {
        Make(dialog, host::kDialogOkItem, host::kTextPushButtonType);
        Make(dialog, host::kDialogCancelItem, host::kTextPushButtonType);
        return host::kNoErr;
    }

    // Item 5 of the outer dialog opens the inner one, as the preferences open the colours.
    static void OpenInner(host::ItemHandle item, host::DialogNotifier notifier) {
        // Other kinds of notification must not open a second inner dialog. This procedure does not
        // log the click itself, so no "outer 5" line appears in the expected logs.
        if (!M().Notifiers().IsNotifierType(notifier, host::kUserChangedNotifier)) return;
        std::int32_t hit = 0;
        host::PluginRef plugin = nullptr;
        host::DialogHandle dialog = nullptr;
        M().Items().GetDialog(item, &dialog);
        // Taken from the item's dialog, so the inner modal belongs to the same plug-in as the
        // outer one.
        M().Dialogs().GetPluginRef(dialog, &plugin);
        // Blocks until the inner dialog ends, with the outer Modal call still waiting further down
        // the stack. The line logged after it marks the return to the outer dialog.
        EXPECT_EQ(M().Dialogs().Modal(plugin, "inner", 200, host::kModalDialogStyle, InnerInit, nullptr, 0, &hit),
                  host::kNoErr);
        Log().push_back("inner ended " + std::to_string(hit));
    }

    static host::ErrCode OuterInit(host::DialogHandle dialog) {
        InnerInit(dialog);
        Make(dialog, 5, host::kTextPushButtonType, OpenInner);
        // The field that tests type into. Its logging procedure shows each notification that
        // typing causes.
        Make(dialog, 6, host::kSpinEditType);
        Log().push_back("init");
        return host::kNoErr;
    }

    // Runs the outer dialog to its end and returns the item that ended it. The start value of -1
    // shows when Modal wrote no item.
    std::int32_t RunOuter(host::ErrCode expected = host::kNoErr) {
        std::int32_t hit = -1;
        EXPECT_EQ(manager.Dialogs().Modal(plugin, "outer", 100, host::kModalDialogStyle, OuterInit, nullptr, 0, &hit),
                  expected);
        return hit;
    }

    ScriptedModalDriver driver;
};

TEST_F(ModalTest, QueuedActionsRunWhileTheModalCallIsOnTheStack) {
    host::DialogHandle panel = Floating("panel");
    // A rival OK button in a floating dialog. Had it received the click, its LoggingNotify would
    // have added a line without a dialog name, and the log comparison would fail.
    Add(panel, host::kDialogOkItem, host::kTextPushButtonType);
    driver.Queue(Action::TypeText(6, "4"));
    driver.Queue(Action::Click(host::kDialogOkItem).In("panel"));  // the modal is in front: it gets the click
    EXPECT_EQ(RunOuter(), host::kDialogOkItem);
    // One typed text gives three notifications in a fixed order: selection, intermediate, then
    // user.
    EXPECT_EQ(Log(), (std::vector<std::string>{"init", "outer 6 selection", "outer 6 intermediate", "outer 6 user",
                                               "outer 1 user"}));
    EXPECT_TRUE(manager.Errors().empty());
    EXPECT_EQ(manager.FrontModal(), nullptr);
    EXPECT_EQ(manager.FindDialog("outer"), nullptr);
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST_F(ModalTest, ANestedModalTakesTheNextQueuedActions) {
    // This click does not finish until the inner modal has ended, so the next queued action falls
    // to the inner dialog.
    driver.Queue(Action::Click(5));
    driver.Queue(Action::Click(host::kDialogOkItem));      // the inner dialog's OK
    driver.Queue(Action::Click(host::kDialogCancelItem));  // then the outer dialog's Cancel
    EXPECT_EQ(RunOuter(), host::kDialogCancelItem);
    EXPECT_EQ(Log(), (std::vector<std::string>{"init", "inner 1 user", "inner ended 1", "outer 2 user"}));
    EXPECT_TRUE(manager.Errors().empty());
}

TEST_F(ModalTest, AModalLeftOpenIsCancelledThroughItsCancelItemAndReported) {
    // Typing does not end the dialog, so the queue runs dry with it still open. The manager then
    // cancels it instead of waiting forever.
    driver.Queue(Action::TypeText(6, "4"));
    EXPECT_EQ(RunOuter(), host::kDialogCancelItem);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back(), "outer 2 user");  // the plug-in's Cancel handling ran
    ASSERT_EQ(manager.Errors().size(), 1u);
    EXPECT_NE(manager.Errors()[0].find("\"outer\""), std::string::npos);
    EXPECT_NE(manager.Errors()[0].find("cancelled"), std::string::npos);
}

TEST_F(ModalTest, ModalsLeftOpenAtTwoLevelsAreEachReported) {
    // The queue is empty once the inner dialog is open. The inner one is cancelled first, since
    // the outer cannot go on before it returns, and then the outer meets the same empty queue. The
    // errors keep that order.
    driver.Queue(Action::Click(5));
    EXPECT_EQ(RunOuter(), host::kDialogCancelItem);
    EXPECT_EQ(Log(), (std::vector<std::string>{"init", "inner 2 user", "inner ended 2", "outer 2 user"}));
    ASSERT_EQ(manager.Errors().size(), 2u);
    EXPECT_NE(manager.Errors()[0].find("\"inner\""), std::string::npos);
    EXPECT_NE(manager.Errors()[1].find("\"outer\""), std::string::npos);
}

TEST_F(ModalTest, WithoutADriverTheModalIsCancelledAtOnce) {
    // Takes away the driver set by the fixture. It then counts as an empty queue: the Init
    // procedure still runs, then Cancel, and one error is reported.
    manager.SetModalDriver(nullptr);
    EXPECT_EQ(RunOuter(), host::kDialogCancelItem);
    EXPECT_EQ(Log(), (std::vector<std::string>{"init", "outer 2 user"}));
    EXPECT_EQ(manager.Errors().size(), 1u);
}

TEST_F(ModalTest, AFailedActionIsReportedAndTheNextOneRuns) {
    // The dialog has no item 99. The failure is reported with the action and its error code, and
    // the dialog stays open for the next action.
    driver.Queue(Action::Click(99));
    driver.Queue(Action::Close());  // the close box cancels
    EXPECT_EQ(RunOuter(), host::kDialogCancelItem);
    // Only the bad click is an error. Ending through the close box is a normal end, though it also
    // returns Cancel.
    ASSERT_EQ(manager.Errors().size(), 1u);
    EXPECT_NE(manager.Errors()[0].find("click 99"), std::string::npos);
    EXPECT_NE(manager.Errors()[0].find("NTFD"), std::string::npos);
}

// Observers look at the dialog in front in their turn among the actions; a failing one is
// reported and the next step runs.
TEST_F(ModalTest, ObserversLookAtTheDialogInFrontInTheirTurn) {
    std::vector<std::string> seen;
    const auto look = [&](bool succeed) {
        // The flag is captured by value, because the observer runs long after look has returned.
        // The vector is captured by reference and outlives the modal call.
        return [&seen, succeed](DialogManager& m, host::DialogHandle dialog, std::string* error) {
            const auto state = m.Inspect(dialog);
            // The inner dialog has no item 6, so the search can fail and the entry then ends in
            // "-".
            const auto field = std::find_if(state->items.begin(), state->items.end(),
                                            [](const ItemState& item) { return item.number == 6; });
            seen.push_back(state->name + " " + (field != state->items.end() ? field->text : "-"));
            *error = "no look";
            // The message is set in either case but counts only with false, so three observers
            // leave one error.
            return succeed;
        };
    };
    driver.QueueObserver(look(true));
    driver.Queue(Action::TypeText(6, "4"));
    driver.QueueObserver(look(false));
    driver.Queue(Action::Click(5));
    driver.QueueObserver(look(true));  // the inner dialog, now in front
    // The first OK ends the inner dialog, the second the outer one.
    driver.Queue(Action::Click(host::kDialogOkItem));
    driver.Queue(Action::Click(host::kDialogOkItem));
    EXPECT_EQ(RunOuter(), host::kDialogOkItem);
    // The field reads 0 before the typing and 4 after it, which shows that observers and actions
    // share one order.
    EXPECT_EQ(seen, (std::vector<std::string>{"outer 0", "outer 4", "inner -"}));
    EXPECT_EQ(manager.Errors(), std::vector<std::string>{"modal dialog \"outer\": no look"});
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST_F(ModalTest, AFailingInitLeavesNoDialog) {
    // Captures nothing, so it converts to the plain Init procedure that Modal takes.
    auto failing = [](host::DialogHandle) -> host::ErrCode { return host::kOutOfMemoryErr; };
    std::int32_t hit = -1;
    EXPECT_EQ(manager.Dialogs().Modal(plugin, "outer", 100, host::kModalDialogStyle, failing, nullptr, 0, &hit),
              host::kOutOfMemoryErr);
    // A failed call leaves the caller's item untouched.
    EXPECT_EQ(hit, -1);
    EXPECT_TRUE(manager.AllDialogs().empty());
    // Window 999 is not in the fake environment's table, so the call fails before any dialog is
    // shown.
    EXPECT_EQ(manager.Dialogs().Modal(plugin, "outer", 999, host::kModalDialogStyle, nullptr, nullptr, 0, &hit),
              host::kNotFoundErr);  // no such window resource
}

// Chooses how EndsOrDestroys ends the dialog. It is global because the procedure's arguments have
// no room for it.
bool gDestroy = false;

void EndsOrDestroys(host::ItemHandle item, host::DialogNotifier) {
    DialogManager& m = DialogTest::current()->manager;
    host::DialogHandle dialog = nullptr;
    m.Items().GetDialog(item, &dialog);
    // EndModal names the item to return, here 6. Destroy names none, and the Modal call then
    // reports Cancel.
    if (gDestroy)
        m.Dialogs().Destroy(dialog);
    else
        m.Dialogs().EndModal(dialog, 6, false);
}

host::ErrCode EndingInit(host::DialogHandle dialog) {
    DialogManager& m = DialogTest::current()->manager;
    host::ItemHandle item = nullptr;
    // The only item made here, without OK or Cancel, so the dialog ends through the procedure
    // above and not through the default handling.
    m.Items().Create(dialog, 6, host::kTextPushButtonType, {0, 0, 20, 60}, &item);
    m.Items().SetNotifyProc(item, EndsOrDestroys);
    return host::kNoErr;
}

TEST_F(ModalTest, EndModalAndDestroyEndARunningModal) {
    // The second round reuses the name "m", which also needs the first dialog to be gone.
    for (bool viaDestroy : {false, true}) {
        gDestroy = viaDestroy;
        driver.Queue(Action::Click(6));
        std::int32_t hit = -1;
        EXPECT_EQ(manager.Dialogs().Modal(plugin, "m", 100, host::kModalDialogStyle, EndingInit, nullptr, 0, &hit),
                  host::kNoErr);
        EXPECT_EQ(hit, viaDestroy ? host::kDialogCancelItem : 6);
    }
    // Neither way of ending counts as a modal left open, so nothing is reported.
    EXPECT_TRUE(manager.Errors().empty());
    EXPECT_TRUE(manager.AllDialogs().empty());
}

}  // namespace
}  // namespace emu::testing
