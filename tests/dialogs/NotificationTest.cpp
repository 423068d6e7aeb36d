/*
 * Performs user actions on a floating panel and checks which notifications the items' procedures
 * receive and what state the items end in. The fixture builds a fresh panel for each test, and Do
 * sends an action to it by the panel's name. LoggingNotify writes one line per notification into
 * the shared Log, so the order of kinds and the value already visible to the procedure can be
 * compared as text. Other tests set values directly through the manager's suites to check bounds,
 * radio groups, active list entries and error codes. The last one lets a procedure destroy its own
 * dialog in the middle of an action and checks that old handles are refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DialogTestSupport.h"

namespace emu::testing {
namespace {

using Action = DialogAction;

class NotificationTest : public DialogTest {
protected:
    // The item numbers and starting values here are what the expected logs spell out: changing the
    // spin field's range of 0 to 10 or its value of 5 changes the sequences below.
    NotificationTest() {
        panel = Floating("panel");
        auto& items = manager.Items();
        edit = Add(panel, 10, host::kTextEditType);
        items.SetText(edit, "ab");
        spin = Add(panel, 11, host::kSpinEditType);
        items.SetUnits(spin, host::kPointUnits);
        items.SetMinFloatValue(spin, 0);
        items.SetMaxFloatValue(spin, 10);
        items.SetFloatValue(spin, 5);
        check = Add(panel, 12, host::kTextCheckBoxType);
        // The numbers must stay consecutive, because a run of radio buttons with adjoining numbers
        // is one group.
        for (std::int32_t number : {13, 14, 15}) radios.push_back(Add(panel, number, host::kPictureRadioButtonType));
        slider = Add(panel, 16, host::kSliderType);
        list = Add(panel, 17, host::kPopupListType);
        AddEntries(list, {"Automatic", "Free Text"});
        spinPopup = Add(panel, 18, host::kSpinEditPopupType);
        items.SetUnits(spinPopup, host::kPointUnits);
        AddEntries(spinPopup, {"1 pt", "2 pt"});
        button = Add(panel, 19, host::kTextPushButtonType);
        // The menu item comes with the dialog, so it is fetched instead of added, and its logging
        // procedure is set here. Its log lines carry the number -5.
        manager.Dialogs().GetItem(panel, host::kDialogMenuItem, &menu);
        manager.Items().SetNotifyProc(menu, LoggingNotify);
        host::ListHandle menuList = nullptr;
        manager.Items().GetList(menu, &menuList);
        // Fills the menu's list from menu resource 128, which gives three entries with a separator
        // in the middle.
        manager.Lists().SetMenuID(menuList, 128, 1);
    }

    // Appends the texts in order, so the first one gets index 0 in a list that was empty. A failed
    // ASSERT leaves only this helper; the constructor or test that called it goes on.
    void AddEntries(host::ItemHandle item, std::initializer_list<const char*> texts) {
        host::ListHandle handle = nullptr;
        ASSERT_EQ(manager.Items().GetList(item, &handle), host::kNoErr);
        for (const char* text : texts) {
            host::EntryHandle entry = nullptr;
            ASSERT_EQ(manager.Lists().InsertEntry(handle, -1, &entry), host::kNoErr);
            manager.Entries().SetText(entry, text);
        }
    }

    // The dialog is found by name on each call, not by handle, so once the panel is destroyed this
    // answers kNotFoundErr and not a stale handle error.
    host::ErrCode Do(Action action) { return manager.Perform(action.In("panel")); }

    host::DialogHandle panel = nullptr;
    host::ItemHandle edit = nullptr, spin = nullptr, check = nullptr, slider = nullptr, list = nullptr;
    host::ItemHandle spinPopup = nullptr, button = nullptr, menu = nullptr;
    std::vector<host::ItemHandle> radios;
};

// One row of the sequence table: the actions run in turn on the same panel, and the log must match
// as a whole, so an extra notification fails the row just as a missing one does.
struct SequenceCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<std::string> log;  // "item kind value-seen-by-the-procedure"
};

TEST_F(NotificationTest, EachUserActionSendsTheKindsInOrderWithTheValueAlreadyUpdated) {
    // Typing sends a selection, an intermediate per character and then a user change. A number is
    // read only at the commit: "25" in the spin field logs 5 for both keystrokes, then 10, the
    // maximum. Text that is no number, "x", gets no user change. Passing false to TypeText leaves
    // the field uncommitted, so the following click on item 12 commits it first and "10 user 0"
    // comes before "12 user 1".
    const std::vector<SequenceCase> cases = {
        {"typing in a text field",
         {Action::TypeText(10, "12")},
         {"10 selection 0", "10 intermediate 0", "10 intermediate 0", "10 user 0"}},
        {"typing a number", {Action::TypeText(11, "7")}, {"11 selection 5", "11 intermediate 5", "11 user 7"}},
        {"typing past the maximum",
         {Action::TypeText(11, "25")},
         {"11 selection 5", "11 intermediate 5", "11 intermediate 5", "11 user 10"}},
        {"typing no number", {Action::TypeText(11, "x")}, {"11 selection 5", "11 intermediate 5"}},
        {"leaving a field commits it",
         {Action::TypeText(10, "1", false), Action::Click(12)},
         {"10 selection 0", "10 intermediate 0", "10 user 0", "12 user 1"}},
        {"check box", {Action::Click(12), Action::Click(12)}, {"12 user 1", "12 user 0"}},
        {"radio button", {Action::Click(14)}, {"14 user 1"}},
        {"push button", {Action::Click(19)}, {"19 user 0"}},
        {"click in a field", {Action::Click(10)}, {"10 selection 0"}},
        {"keystrokes, then Tab",
         {Action::EditText(11, "7", 1), Action::EditText(11, "7 pt", 4), Action::Commit(11)},
         {"11 intermediate 5", "11 intermediate 5", "11 user 7"}},
        {"a keystroke elsewhere commits a field",
         {Action::EditText(11, "2", 1), Action::EditText(10, "a", 1)},
         {"11 intermediate 5", "11 user 2", "10 intermediate 0"}},
        {"selecting text", {Action::SelectText(10, 0, 1), Action::SelectText(10, 0, 1)}, {"10 selection 0"}},
        {"slider", {Action::SetValue(16, 40)}, {"16 intermediate 40", "16 user 40"}},
        {"slider past its maximum", {Action::SetValue(16, 400)}, {"16 intermediate 100", "16 user 100"}},
        {"spin field value", {Action::SetValue(11, -3)}, {"11 user 0"}},
        {"spin arrows", {Action::Step(11, 2), Action::Step(11, 1, true)}, {"11 user 7", "11 user 10"}},
        {"popup list", {Action::ChooseEntry(17, 1)}, {"17 intermediate 1", "17 user 1"}},
        {"spin field popup", {Action::ChooseEntryNamed(18, "2 pt")}, {"18 intermediate 2", "18 user 2"}},
        {"panel menu", {Action::ChooseMenuEntry(2)}, {"-5 intermediate 2", "-5 user 2"}},
    };
    // The rows share one panel, and only these three items are put back before each; the slider,
    // radio buttons and lists keep what earlier rows left. The log is cleared before the setters
    // run, so the exact comparison also shows that values set by code notify nobody.
    for (const SequenceCase& c : cases) {
        Log().clear();
        manager.Items().SetText(edit, "ab");
        manager.Items().SetFloatValue(spin, 5);
        manager.Items().SetBooleanValue(check, false);
        for (const Action& action : c.actions) EXPECT_EQ(Do(action), host::kNoErr) << c.name;
        EXPECT_EQ(Log(), c.log) << c.name;
    }
}

TEST_F(NotificationTest, TypedTextAndChosenEntriesBecomeTheItemsState) {
    ASSERT_EQ(Do(Action::TypeText(10, "12")), host::kNoErr);
    EXPECT_EQ(Text(edit), "12");
    ASSERT_EQ(Do(Action::TypeText(11, "25")), host::kNoErr);
    // The commit holds 25 to the maximum and rewrites the text from the value, with its unit.
    EXPECT_EQ(Text(spin), "10 pt");
    ASSERT_EQ(Do(Action::TypeText(11, "3 mm")), host::kNoErr);  // another length unit is converted
    // 3 mm is 3 / 25.4 inch, and at 72 points to the inch that makes 8.503937 pt, within the
    // maximum of 10.
    EXPECT_NEAR(Value(spin), 8.503937f, 1e-4f);
    ASSERT_EQ(Do(Action::TypeText(11, "oops")), host::kNoErr);  // what does not read is undone
    // The text is rebuilt from the kept value and not from the "3 mm" typed before. It shows one
    // decimal, while the value keeps its full precision.
    EXPECT_EQ(Text(spin), "8.5 pt");
    EXPECT_NEAR(Value(spin), 8.503937f, 1e-4f);

    // A keystroke leaves the text and the caret as the person's field has them.
    ASSERT_EQ(Do(Action::EditText(10, "ça", 2)), host::kNoErr);
    EXPECT_EQ(Text(edit), "ça");
    const std::optional<DialogState> state = manager.Inspect(panel);
    ASSERT_TRUE(state);
    // Every item is checked, so this also shows that the spin field typed in earlier has lost the
    // focus.
    for (const ItemState& item : state->items) EXPECT_EQ(item.focus, item.number == 10) << item.number;
    host::PixelRect before{}, after{};
    manager.Dialogs().GetBoundsRect(panel, &before);
    // A move gives the new top left corner; the checks below require the width and height to stay
    // as they were.
    ASSERT_EQ(Do(Action::Move({300, 40})), host::kNoErr);
    manager.Dialogs().GetBoundsRect(panel, &after);
    EXPECT_EQ(after.left, 300);
    EXPECT_EQ(after.top, 40);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);

    ASSERT_EQ(Do(Action::ChooseEntry(18, 1)), host::kNoErr);
    // The number comes from the chosen entry's text, "2 pt", not from its index, which is 1.
    EXPECT_FLOAT_EQ(Value(spinPopup), 2);
    EXPECT_EQ(Text(spinPopup), "2 pt");
    ASSERT_EQ(Do(Action::ChooseEntry(17, 1)), host::kNoErr);
    EXPECT_EQ(Text(list), "Free Text");
    host::ListHandle listHandle = nullptr;
    host::EntryHandle active = nullptr;
    std::int32_t index = -1;
    manager.Items().GetList(list, &listHandle);
    ASSERT_EQ(manager.Lists().GetActiveEntry(listHandle, &active), host::kNoErr);
    ASSERT_EQ(manager.Entries().GetIndex(active, &index), host::kNoErr);
    EXPECT_EQ(index, 1);
}

TEST_F(NotificationTest, RadioGroupIsTheRunOfConsecutiveNumbersOfOneKind) {
    Add(panel, 20, host::kPictureRadioButtonType);  // 19 is a push button: another group
    host::ItemHandle far = nullptr;
    manager.Dialogs().GetItem(panel, 20, &far);
    manager.Items().SetBooleanValue(far, true);
    // Buttons 13 and 20 are both on before the click on 15. Items 16 to 19 are of other kinds and
    // end the run 13 to 15, so the click turns 13 off and leaves 20 on.
    manager.Items().SetBooleanValue(radios[0], true);
    ASSERT_EQ(Do(Action::Click(15)), host::kNoErr);
    bool on[4] = {};
    manager.Items().GetBooleanValue(radios[0], &on[0]);
    manager.Items().GetBooleanValue(radios[1], &on[1]);
    manager.Items().GetBooleanValue(radios[2], &on[2]);
    manager.Items().GetBooleanValue(far, &on[3]);
    EXPECT_FALSE(on[0]);
    EXPECT_FALSE(on[1]);
    EXPECT_TRUE(on[2]);
    EXPECT_TRUE(on[3]);
}

TEST_F(NotificationTest, ValuesSetFromOutsideAreHeldToTheBounds) {
    auto& items = manager.Items();
    items.SetFloatValue(spin, 25);
    EXPECT_FLOAT_EQ(Value(spin), 10);
    EXPECT_EQ(Text(spin), "10 pt");
    items.SetIntValue(spin, -4);
    EXPECT_FLOAT_EQ(Value(spin), 0);
    items.SetFloatValue(spin, 2.5f);
    items.SetMinFloatValue(spin, 3);  // a new minimum raises the value
    EXPECT_FLOAT_EQ(Value(spin), 3);
    // The minimum is 3 at this point, so a maximum of 1 pulls the minimum and the value down to 1
    // and the range never ends up reversed.
    items.SetMaxFloatValue(spin, 1);  // and a maximum below it lowers both
    float minimum = 0;
    items.GetMinFloatValue(spin, &minimum);
    EXPECT_FLOAT_EQ(minimum, 1);
    EXPECT_FLOAT_EQ(Value(spin), 1);
    // NaN compares false with both bounds and could not be held to them, so it is refused with an
    // error.
    EXPECT_EQ(items.SetFloatValue(spin, std::nanf("")), host::kBadParameterErr);

    // Integer and boolean views of one real value.
    items.SetMaxFloatValue(spin, 10);
    // This value fits only because the maximum was raised again just before; with the range still
    // 1 to 1 it would be held to 1.
    items.SetFloatValue(spin, 2.5f);
    std::int32_t integer = 0;
    bool boolean = false;
    items.GetIntValue(spin, &integer);
    items.GetBooleanValue(spin, &boolean);
    // 2.5 reads as 3, so the integer view rounds the half up and does not truncate. The boolean
    // view is true for this nonzero value.
    EXPECT_EQ(integer, 3);
    EXPECT_TRUE(boolean);

    // A text item shows its value once it has one; a text that is no number stays as set.
    host::ItemHandle page = Add(panel, 30, host::kTextStaticType);
    items.SetUnits(page, host::kNoUnits);
    items.SetIntValue(page, 3);
    EXPECT_EQ(Text(page), "3");
    host::ItemHandle slash = Add(panel, 31, host::kTextStaticType);
    items.SetUnits(slash, host::kNoUnits);
    items.SetText(slash, "/");
    EXPECT_EQ(Text(slash), "/");
}

TEST_F(NotificationTest, PopupListsFollowTheValue) {
    // The active entry is the one whose text matches the value: 1 selects "1 pt", while 1.5
    // matches neither entry and leaves none active.
    manager.Items().SetFloatValue(spinPopup, 1);
    host::ListHandle handle = nullptr;
    host::EntryHandle active = nullptr;
    manager.Items().GetList(spinPopup, &handle);
    manager.Lists().GetActiveEntry(handle, &active);
    char text[32] = "";
    manager.Entries().GetText(active, text, sizeof text);
    EXPECT_STREQ(text, "1 pt");
    manager.Items().SetFloatValue(spinPopup, 1.5f);
    manager.Lists().GetActiveEntry(handle, &active);
    EXPECT_EQ(active, nullptr);

    // For a plain pop-up list the value is the entry's index, so 1 selects the second text.
    manager.Items().SetIntValue(list, 1);
    EXPECT_EQ(Text(list), "Free Text");
}

TEST_F(NotificationTest, HiddenDisabledAndMissingTargetsSendNothing) {
    manager.Items().Enable(check, false);
    manager.Items().Show(button, false);
    host::ListHandle menuList = nullptr;
    host::EntryHandle entry = nullptr;
    manager.Items().GetList(menu, &menuList);
    // Indexes count from 0, as in ChooseMenuEntry, so this disables the third entry, whose own
    // number is 3.
    manager.Lists().IndexEntry(menuList, 2, &entry);
    manager.Entries().Enable(entry, false);

    EXPECT_EQ(Do(Action::Click(12)), kItemInactiveErr);
    EXPECT_EQ(Do(Action::Click(19)), kItemInactiveErr);
    EXPECT_EQ(Do(Action::ChooseMenuEntry(2)), kItemInactiveErr);
    EXPECT_EQ(Do(Action::ChooseMenuEntry(1)), kItemInactiveErr);  // a separator
    EXPECT_EQ(Do(Action::ChooseMenuEntry(9)), host::kNotFoundErr);
    EXPECT_EQ(Do(Action::Click(99)), host::kNotFoundErr);
    // A slider takes no typed text, which is reported as the wrong kind and not as an inactive
    // item.
    EXPECT_EQ(Do(Action::TypeText(16, "x")), host::kWrongKindErr);
    EXPECT_EQ(manager.Perform(Action::Click(10).In("nowhere")), host::kNotFoundErr);
    manager.Dialogs().Show(panel, false);
    // Item 10 is itself still enabled and visible; hiding its dialog is enough to make it
    // inactive.
    EXPECT_EQ(Do(Action::Click(10)), kItemInactiveErr);
    EXPECT_TRUE(Log().empty());
}

TEST_F(NotificationTest, MenuResourceEntriesAreNumberedAndKeepTheirSeparators) {
    auto state = manager.Inspect(panel);
    ASSERT_TRUE(state.has_value());
    // Points into the entries held by state, so state has to stay alive and unchanged while this
    // is used.
    const ItemState* menuState = nullptr;
    for (const ItemState& item : state->items)
        if (item.number == host::kDialogMenuItem) menuState = &item;
    ASSERT_NE(menuState, nullptr);
    ASSERT_EQ(menuState->entries.size(), 3u);
    EXPECT_EQ(menuState->entries[0].text, "Show options");
    EXPECT_EQ(menuState->entries[0].number, 1);
    EXPECT_TRUE(menuState->entries[1].separator);
    // The separator takes a number too: it is the second entry, so the one after it is 3 and not
    // 2.
    EXPECT_EQ(menuState->entries[2].number, 3);
    host::ListHandle menuList = nullptr;
    manager.Items().GetList(menu, &menuList);
    EXPECT_EQ(manager.Lists().SetMenuID(menuList, 999, 1), host::kNotFoundErr);
}

// Destroys the item it is called for, then every other item and the dialog.
void DestroyEverything(host::ItemHandle item, host::DialogNotifier notifier) {
    // A notify procedure receives just the item and the notifier, so the manager is reached
    // through the running test.
    DialogManager& m = DialogTest::current()->manager;
    host::DialogHandle dialog = nullptr;
    // The dialog has to be looked up before the item is destroyed, since the item's handle is
    // refused afterwards.
    m.Items().GetDialog(item, &dialog);
    Log().push_back(ShortKind(m.Notifiers(), notifier));
    m.Items().Destroy(item);
    EXPECT_EQ(m.Items().DefaultNotify(item, notifier), host::kStaleHandleErr);
    m.Dialogs().Destroy(dialog);
}

TEST_F(NotificationTest, ProceduresMayDestroyTheirItemAndDialogMidAction) {
    manager.Items().SetNotifyProc(edit, DestroyEverything);
    EXPECT_EQ(Do(Action::TypeText(10, "123")), host::kNoErr);
    // Typing "123" would normally go on with three intermediates and a user change. The first
    // notification destroys the item, so the rest are dropped, and the action still returns
    // kNoErr.
    EXPECT_EQ(Log(), std::vector<std::string>{"selection"});
    // Every handle of the dialog is stale now, and a foreign one never was anything.
    std::int32_t number = 0;
    bool visible = false;
    host::EntryHandle entry = nullptr;
    // A handle of another type, cast on purpose: it must be answered with an error and not
    // followed as if it were a list.
    host::ListHandle menuList = reinterpret_cast<host::ListHandle>(menu);
    EXPECT_EQ(manager.Items().GetID(spin, &number), host::kStaleHandleErr);
    EXPECT_EQ(manager.Items().SetText(edit, "x"), host::kStaleHandleErr);
    EXPECT_EQ(manager.Dialogs().IsVisible(panel, &visible), host::kStaleHandleErr);
    EXPECT_EQ(manager.Lists().IndexEntry(menuList, 0, &entry), host::kStaleHandleErr);
    EXPECT_EQ(manager.Entries().GetID(reinterpret_cast<host::EntryHandle>(list), &number), host::kStaleHandleErr);
    EXPECT_FALSE(
        manager.Notifiers().IsNotifierType(reinterpret_cast<host::DialogNotifier>(spin), host::kUserChangedNotifier));
    EXPECT_EQ(manager.Perform(Action::Click(12).In("panel")), host::kNotFoundErr);
}

}  // namespace
}  // namespace emu::testing
