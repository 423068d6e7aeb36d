// The order of faults of Conventions.h across the dialog suites: each row passes several faults
// at once; the first in the order (arguments, handle, output, state) answers, and nothing is
// written to the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>

#include "DialogTestSupport.h"
#include "dialogs/Units.h"

namespace emu::testing {
namespace {

// Output storage filled with a poison byte, for a row to hand out as any out-parameter.
class Outputs {
public:
    // Filling the whole block first makes a write of any size visible, unless it happens to write
    // the poison value itself.
    Outputs() { bytes_.fill(kPoison); }
    template <typename T>
    T* As() {
        // Stops the build if a type is larger than the block, since a write through the pointer
        // would then run past its end.
        static_assert(sizeof(T) <= kSize);
        // Remembers that the row asked for an output; rows that pass null have nothing to compare.
        handedOut_ = true;
        return reinterpret_cast<T*>(bytes_.data());
    }
    char* Text() { return As<char>(); }
    bool HandedOut() const { return handedOut_; }
    // Scans all 32 bytes, not just those of the type handed out, so a partial write or one beyond
    // the type's size also counts.
    bool Untouched() const {
        return std::all_of(bytes_.begin(), bytes_.end(), [](unsigned char b) { return b == kPoison; });
    }

private:
    static constexpr std::size_t kSize = 32;
    static constexpr unsigned char kPoison = 0xA5;
    // One block serves as any out-parameter, so it takes the strictest standard alignment; a
    // pointer or a float can then be stored at its start.
    alignas(std::max_align_t) std::array<unsigned char, kSize> bytes_{};
    bool handedOut_ = false;
};

// Must not exceed Outputs::kSize, as the rows pass it as the length of a buffer that lives in that
// block.
constexpr std::size_t kTextSize = 32;
constexpr std::int32_t kNoSuchResource = 999;
constexpr std::int32_t kNoSuchNumber = 99;
// The fixture's list holds one entry, so 9 is past its end but not negative. A negative index is
// refused earlier, as a bad argument, although both give kOutOfRangeErr.
constexpr std::int32_t kPastTheEnd = 9;
constexpr const char* kTruncated = "\xC3";          // a lead byte without its continuation
constexpr const char* kOverlong = "\xC0\x80";       // NUL written in two bytes
constexpr const char* kSurrogate = "\xED\xA0\x80";  // U+D800
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();
// Valid points, so that a count of 0 is the one bad argument in its row.
const host::PixelPoint kTriangle[] = {{0, 0}, {4, 0}, {0, 4}};

// Transient handles kept past the call they were given to.
host::Drawer gDrawer = nullptr;
// These are globals because the procedures that fill them are lambdas without captures and have no
// other place to leave a handle.
host::Tracker gTracker = nullptr;
host::DialogNotifier gNotifier = nullptr;

// Holds a live panel next to stale handles of several kinds, so a row can combine a bad handle
// with another fault. The members are public because the rows reach them through a PrecedenceTest
// reference, and protected access from the class that TEST_F derives would not allow that.
class PrecedenceTest : public DialogTest {
public:
    // The order matters: stale handles are collected before their dialog is destroyed, and the
    // drawer, tracker and notifier are caught by triggering each procedure once on the live panel.
    PrecedenceTest() {
        panel = Floating("panel");
        edit = Add(panel, 10, host::kTextEditType, {}, false);
        frame = Add(panel, 12, host::kFrameType, {}, false);
        list = ListOf(Add(panel, 11, host::kPopupListType, {}, false));
        // Gives the list its single entry, which makes index 9 a fault of state and not of the
        // argument.
        manager.Lists().InsertEntry(list, -1, &entry);

        staleDialog = Floating("gone");
        staleItem = Add(staleDialog, 10, host::kPopupListType, {}, false);
        staleList = ListOf(staleItem);
        manager.Lists().InsertEntry(staleList, -1, &staleEntry);
        // Destroying the dialog makes its item, list and entry handles stale as well, so one call
        // prepares the bad handles for the rows below.
        manager.Dialogs().Destroy(staleDialog);

        manager.Dialogs().SetDrawProc(panel, [](host::DialogHandle, host::Drawer drawer) { gDrawer = drawer; });
        // Runs the draw procedure, which stores the drawer. Once Render has returned, the stored
        // drawer is stale, which is what the rows need.
        manager.Render(panel);
        // The frame is item 12, so the click below reaches this procedure and leaves its tracker
        // in gTracker.
        manager.Items().SetTrackProc(frame, [](host::ItemHandle, host::Tracker tracker) {
            gTracker = tracker;
            return false;
        });
        manager.Perform(DialogAction::Click(12).In("panel"));
        manager.Dialogs().SetNotifyProc(
            panel, [](host::DialogHandle, host::DialogNotifier notifier) { gNotifier = notifier; });
        // Sends the dialog a notification whose notifier is kept after the call. The panel must
        // survive this, since later rows use it as the valid handle.
        manager.Perform(DialogAction::Close().In("panel"));
    }

    // Uses EXPECT_EQ because ASSERT_EQ cannot be used in a function that returns a value. On
    // failure the handle returned is whatever GetList left there, null if it wrote nothing.
    host::ListHandle ListOf(host::ItemHandle item) {
        host::ListHandle handle = nullptr;
        EXPECT_EQ(manager.Items().GetList(item, &handle), host::kNoErr);
        return handle;
    }

    host::DialogHandle panel = nullptr, staleDialog = nullptr;
    host::ItemHandle edit = nullptr, frame = nullptr, staleItem = nullptr;
    host::ListHandle list = nullptr, staleList = nullptr;
    host::EntryHandle entry = nullptr, staleEntry = nullptr;
};

// The call receives the fixture and a fresh Outputs. It takes storage from Outputs only when the
// row needs a real output, and that decides whether the poison is checked.
struct Row {
    const char* faults;
    host::ErrCode expected;
    std::function<host::ErrCode(PrecedenceTest&, Outputs&)> call;
};

TEST_F(PrecedenceTest, TheFirstFaultInTheOrderAnswersAndNothingIsWritten) {
    using host::kBadParameterErr, host::kStaleHandleErr, host::kOutOfRangeErr;
    using T = PrecedenceTest;
    using O = Outputs;
    // Without these checks, a procedure that did not run would leave a null handle, and the rows
    // on stale drawers, trackers and notifiers would no longer test handles kept past their call.
    ASSERT_NE(gDrawer, nullptr);
    ASSERT_NE(gTracker, nullptr);
    ASSERT_NE(gNotifier, nullptr);
    // Each row expects the code of its earliest fault, and the later ones are there to tempt a
    // wrong order. Null text with a stale item must give kBadParameterErr; if the handle were
    // checked first, the answer would be kStaleHandleErr. A new row needs faults whose codes
    // differ, or it cannot tell the two orders apart.
    const Row rows[] = {
        // 1. The arguments before the handle (and before the state).
        {"null text, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetText(t.staleItem, nullptr); }},
        {"text not UTF-8, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetText(t.staleItem, kTruncated); }},
        {"null tip, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetTipString(t.staleItem, nullptr); }},
        {"text not UTF-8, stale item, an output", kBadParameterErr,
         [](T& t, O& o) { return t.manager.Items().MeasureText(t.staleItem, kSurrogate, o.As<std::int32_t>()); }},
        {"font outside its enum, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetFont(t.staleItem, static_cast<host::DialogFont>(42)); }},
        {"justification outside its enum, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetJustify(t.staleItem, static_cast<host::TextJustification>(3)); }},
        {"units outside their enum, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetUnits(t.staleItem, static_cast<host::Units>(7)); }},
        {"too many decimals, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetPrecision(t.staleItem, kMaxDecimals + 1); }},
        {"NaN value, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetFloatValue(t.staleItem, kNaN); }},
        {"infinite step, stale item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().SetLargeIncrement(t.staleItem, kInfinity); }},
        {"unknown item type, stale dialog, an output", kBadParameterErr,
         [](T& t, O& o) {
             // The number 30 and the output are valid here, which leaves the type name and the
             // dialog handle as the two competing faults.
             return t.manager.Items().Create(t.staleDialog, 30, "No Such Type", {}, o.As<host::ItemHandle>());
         }},
        {"item number 0, stale dialog, an output", kBadParameterErr,
         [](T& t, O& o) {
             // Number 0 is the dialog's background and cannot be given to a new item. This is
             // decided from the argument alone, before the dialog is looked up.
             return t.manager.Items().Create(t.staleDialog, kDialogBackground, host::kFrameType, {},
                                             o.As<host::ItemHandle>());
         }},
        {"title not UTF-8, stale dialog", kBadParameterErr,
         [](T& t, O&) { return t.manager.Dialogs().SetText(t.staleDialog, kOverlong); }},
        {"null group, stale dialog", kBadParameterErr,
         [](T& t, O&) { return t.manager.Groups().SetDialogGroupInfo(t.staleDialog, nullptr, 1); }},
        {"null entry text, stale entry", kBadParameterErr,
         [](T& t, O&) { return t.manager.Entries().SetText(t.staleEntry, nullptr); }},
        {"negative index, stale list, an output", kOutOfRangeErr,
         [](T& t, O& o) { return t.manager.Lists().IndexEntry(t.staleList, -1, o.As<host::EntryHandle>()); }},
        {"index before the append index, stale list, an output", kOutOfRangeErr,
         [](T& t, O& o) { return t.manager.Lists().InsertEntry(t.staleList, -2, o.As<host::EntryHandle>()); }},
        {"negative index, stale list", kOutOfRangeErr,
         [](T& t, O&) { return t.manager.Lists().RemoveEntry(t.staleList, -1); }},
        {"colour outside its enum, stale drawer", kBadParameterErr,
         [](T& t, O&) { return t.manager.Drawers().SetColour(gDrawer, static_cast<host::StandardColour>(17)); }},
        {"font outside its enum, stale drawer", kBadParameterErr,
         [](T& t, O&) { return t.manager.Drawers().SetFont(gDrawer, static_cast<host::DialogFont>(-1)); }},
        {"justification outside its enum, stale drawer", kBadParameterErr,
         [](T& t, O&) {
             return t.manager.Drawers().DrawTextInBox(gDrawer, {}, "x", static_cast<host::TextJustification>(-1));
         }},
        {"null points, stale drawer", kBadParameterErr,
         [](T& t, O&) { return t.manager.Drawers().FillPolygon(gDrawer, nullptr, 3); }},
        {"no points counted, stale drawer", kBadParameterErr,
         [](T& t, O&) { return t.manager.Drawers().FramePolygon(gDrawer, kTriangle, 0); }},
        {"null text, stale drawer", kBadParameterErr,
         [](T& t, O&) { return t.manager.Drawers().DrawText(gDrawer, nullptr, {}); }},
        {"text not UTF-8, stale drawer, an output", kBadParameterErr,
         [](T& t, O& o) { return t.manager.Drawers().GetTextWidth(gDrawer, kTruncated, o.As<std::int32_t>()); }},
        {"style outside its enum, no window resource, an output", kBadParameterErr,
         [](T& t, O& o) {
             // The plugin is valid, so the competing fault is the missing window resource. Looking
             // that up before checking the style would give kNotFoundErr.
             return t.manager.Dialogs().Create(t.plugin, "d", kNoSuchResource, static_cast<host::DialogStyle>(4),
                                               nullptr, nullptr, 0, o.As<host::DialogHandle>());
         }},
        {"modal style to Create, no window resource, an output", kBadParameterErr,
         [](T& t, O& o) {
             // The modal style is a member of the enum, yet Create refuses it as a bad argument,
             // because modal dialogs go through Modal.
             return t.manager.Dialogs().Create(t.plugin, "d", kNoSuchResource, host::kModalDialogStyle, nullptr,
                                               nullptr, 0, o.As<host::DialogHandle>());
         }},
        {"style outside its enum, no window resource, an output", kBadParameterErr,
         [](T& t, O& o) {
             // Modal checks its style as Create does: -1 lies below the enum, where the row for
             // Create used 4.
             return t.manager.Dialogs().Modal(t.plugin, "m", kNoSuchResource, static_cast<host::DialogStyle>(-1),
                                              nullptr, nullptr, 0, o.As<std::int32_t>());
         }},
        {"null name, no window resource, an output", kBadParameterErr,
         [](T& t, O& o) {
             // The style is right for Modal, so the null name is the one bad argument and must
             // answer before the resource is looked up.
             return t.manager.Dialogs().Modal(t.plugin, nullptr, kNoSuchResource, host::kModalDialogStyle, nullptr,
                                              nullptr, 0, o.As<std::int32_t>());
         }},

        // 2. The handle before the output.
        {"stale item, null output", kStaleHandleErr,
         [](T& t, O&) { return t.manager.Items().GetFloatValue(t.staleItem, nullptr); }},
        {"stale item, empty buffer", kStaleHandleErr,
         [](T& t, O& o) { return t.manager.Items().GetText(t.staleItem, o.Text(), 0); }},
        {"stale item, a buffer", kStaleHandleErr,
         [](T& t, O& o) { return t.manager.Items().GetTipString(t.staleItem, o.Text(), kTextSize); }},
        {"stale dialog, null output", kStaleHandleErr,
         [](T& t, O&) { return t.manager.Dialogs().GetBoundsRect(t.staleDialog, nullptr); }},
        {"stale dialog, no output at all", kStaleHandleErr,
         [](T& t, O&) { return t.manager.Groups().GetDialogGroupInfo(t.staleDialog, nullptr, 0, nullptr); }},
        {"stale list, null output", kStaleHandleErr,
         [](T& t, O&) { return t.manager.Lists().NumberOfEntries(t.staleList, nullptr); }},
        {"stale entry, empty buffer", kStaleHandleErr,
         [](T& t, O& o) { return t.manager.Entries().GetText(t.staleEntry, o.Text(), 0); }},
        {"stale tracker, null output", kStaleHandleErr,
         [](T& t, O&) { return t.manager.Trackers().GetAction(gTracker, nullptr); }},
        {"stale notifier, null output", kStaleHandleErr,
         [](T& t, O&) { return t.manager.Notifiers().GetItem(gNotifier, nullptr); }},
        {"stale drawer, null output", kStaleHandleErr,
         [](T& t, O&) { return t.manager.Drawers().GetBoundsRect(gDrawer, nullptr); }},
        {"stale tracker, null output", kStaleHandleErr,
         [](T& t, O&) { return t.manager.Dialogs().DefaultTrack(t.panel, gTracker, nullptr); }},
        {"item without a list, null output", host::kWrongKindErr,
         [](T& t, O&) { return t.manager.Items().GetList(t.frame, nullptr); }},
        {"item without a list, an output", host::kWrongKindErr,
         [](T& t, O& o) { return t.manager.Items().GetList(t.frame, o.As<host::ListHandle>()); }},

        // 3. The output before the state.
        {"null output, item number taken", kBadParameterErr,
         [](T& t, O&) { return t.manager.Items().Create(t.panel, 10, host::kFrameType, {}, nullptr); }},
        {"null output, no such item", kBadParameterErr,
         [](T& t, O&) { return t.manager.Dialogs().GetItem(t.panel, kNoSuchNumber, nullptr); }},
        {"null output, index past the end", kBadParameterErr,
         [](T& t, O&) { return t.manager.Lists().IndexEntry(t.list, kPastTheEnd, nullptr); }},
        {"null output, no window resource", kBadParameterErr,
         [](T& t, O&) {
             // Name and style are valid here, so the null output is the first fault. The matching
             // row in the last group passes a real output and gets kNotFoundErr instead.
             return t.manager.Dialogs().Create(t.plugin, "d", kNoSuchResource, host::kFloatingDialogStyle, nullptr,
                                               nullptr, 0, nullptr);
         }},
        {"null output, no window resource (modal)", kBadParameterErr,
         [](T& t, O&) {
             return t.manager.Dialogs().Modal(t.plugin, "m", kNoSuchResource, host::kModalDialogStyle, nullptr, nullptr,
                                              0, nullptr);
         }},

        // 4. The state last, and still nothing written.
        {"item number taken, an output", host::kAlreadyExistsErr,
         [](T& t, O& o) {
             // Number 10 belongs to the edit field. Arguments, handle and output all pass, so the
             // clash itself answers, and the output must still be left alone.
             return t.manager.Items().Create(t.panel, 10, host::kFrameType, {}, o.As<host::ItemHandle>());
         }},
        {"no such item, an output", host::kNotFoundErr,
         [](T& t, O& o) { return t.manager.Dialogs().GetItem(t.panel, kNoSuchNumber, o.As<host::ItemHandle>()); }},
        {"index past the end, an output", kOutOfRangeErr,
         [](T& t, O& o) { return t.manager.Lists().IndexEntry(t.list, kPastTheEnd, o.As<host::EntryHandle>()); }},
        {"no window resource, an output", host::kNotFoundErr,
         [](T& t, O& o) {
             return t.manager.Dialogs().Create(t.plugin, "d", kNoSuchResource, host::kFloatingDialogStyle, nullptr,
                                               nullptr, 0, o.As<host::DialogHandle>());
         }},
    };
    // Each row gets its own Outputs, so a write made by one cannot show up in the check of
    // another.
    for (const Row& row : rows) {
        Outputs out;
        const host::ErrCode answer = row.call(*this, out);
        // The text of the error goes into the message, so a failure shows which check answered too
        // early.
        EXPECT_EQ(answer, row.expected) << row.faults << ": " << host::ErrorCodeText(answer);
        // A row can return the right code and still fail here if the call cleared or filled its
        // output before refusing.
        if (out.HandedOut()) {
            EXPECT_TRUE(out.Untouched()) << row.faults << ": the output was written";
        }
    }
    // No refused call changed the model.
    EXPECT_EQ(manager.AllDialogs().size(), 1u);
    // Items 10, 11 and 12 plus the menu make four. A Create on the panel that added its item
    // before answering with an error would make it five.
    EXPECT_EQ(manager.Inspect(panel)->items.size(), 4u);  // the dialog's menu and the three items
}

TEST_F(PrecedenceTest, OutputsAreWrittenOnSuccessOnly) {
    // A group may be read without its code and the code without the group; not neither.
    char group[kTextSize] = "";
    // Starts at a value other than the one stored, so the comparison with 4321 can pass only if
    // the call wrote it.
    std::int32_t code = -1;
    ASSERT_EQ(manager.Groups().SetDialogGroupInfo(panel, "Mine", 4321), host::kNoErr);
    // A null buffer of length 0 means the group name is not wanted, which is allowed as long as
    // the code is asked for.
    EXPECT_EQ(manager.Groups().GetDialogGroupInfo(panel, nullptr, 0, &code), host::kNoErr);
    EXPECT_EQ(code, 4321);
    EXPECT_EQ(manager.Groups().GetDialogGroupInfo(panel, group, sizeof group, nullptr), host::kNoErr);
    EXPECT_STREQ(group, "Mine");
    EXPECT_EQ(manager.Groups().GetDialogGroupInfo(panel, nullptr, 0, nullptr), host::kBadParameterErr);
    // A buffer of length 0 is not the same as no buffer: it is refused even though the code could
    // have been delivered.
    EXPECT_EQ(manager.Groups().GetDialogGroupInfo(panel, group, 0, &code), host::kBadParameterErr);

    // A refused text keeps the one before it.
    ASSERT_EQ(manager.Items().SetText(edit, "kept"), host::kNoErr);
    // The bytes are checked before the old text is replaced, so a lone lead byte leaves "kept" in
    // place instead of an empty or half-written text.
    EXPECT_EQ(manager.Items().SetText(edit, kTruncated), host::kBadParameterErr);
    EXPECT_EQ(Text(edit), "kept");
}

}  // namespace
}  // namespace emu::testing
