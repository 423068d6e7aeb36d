// The dialog suites of the boundary, each a thin adaptor over the dialog manager's model.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "dialogs/DialogModel.h"
#include "dialogs/Units.h"
#include "host/Utf8.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;
using host::kStaleHandleErr;
using Impl = DialogManager::Impl;

// Accepts the two end constants and every value between them, so a font added outside that range
// would be refused by both the item and the drawer suite.
bool ValidFont(std::int32_t font) { return font >= host::kDefaultFont && font <= host::kSmallPaletteFont; }

// Text items that start to show their value once it, its bounds, units or decimals are set.
void MakeNumeric(Item& item) {
    // Other kinds are left alone, so callers need not test the kind first. The flag is only ever
    // set here; setting a value once is enough to make such an item numeric, and repeating the
    // call does no harm.
    if (item.kind == ItemKind::TextEdit || item.kind == ItemKind::TextStatic ||
        item.kind == ItemKind::TextStaticMultiLine || item.kind == ItemKind::TextEditScrollingPopup)
        item.numeric = true;
}

// ---------------------------------------------------------------------------------------------

class DialogSuiteImpl final : public host::DialogSuite {
public:
    // Only the reference is stored, so the model must outlive the suite. Each later call finds its
    // dialog again by handle instead of holding a pointer between calls.
    explicit DialogSuiteImpl(Impl& model) : m_(model) {}

    ErrCode Create(host::PluginRef plugin, const char* name, std::int32_t resourceId, host::DialogStyle style,
                   host::DialogInitProc init, void* userData, std::int32_t options,
                   host::DialogHandle* dialog) override {
        // Both argument checks come before NewDialog, so a refused call creates nothing that would
        // have to be undone.
        if (dialog == nullptr) return kBadParameterErr;
        // Only these three styles can be created here; any other style, modal ones included, gets
        // a parameter error.
        if (style != host::kFloatingDialogStyle && style != host::kPopupDialogStyle &&
            style != host::kTabbedFloatingDialogStyle)
            return kBadParameterErr;
        DialogId id = 0;
        ErrCode error = m_.NewDialog(plugin, name, resourceId, style, userData, options, false, &id);
        if (error != kNoErr) return error;
        // init needs a handle to work with, so it is made now, but the caller's output is not
        // written until init has succeeded.
        host::DialogHandle handle = ToHandle<host::DialogHandle>(id);
        if (init != nullptr && (error = init(handle)) != kNoErr) {
            // The half-prepared dialog is removed before returning, and init's own error code is
            // passed on.
            m_.DestroyDialog(id);
            return error;
        }
        // init can succeed and still have destroyed the dialog through its handle. The second
        // lookup by id catches that, so the caller is not given a handle that is already dead.
        if (m_.FindDialog(id) == nullptr) return kStaleHandleErr;
        *dialog = handle;
        return kNoErr;
    }

    ErrCode Modal(host::PluginRef plugin, const char* name, std::int32_t resourceId, host::DialogStyle style,
                  host::DialogInitProc init, void* userData, std::int32_t options, std::int32_t* itemHit) override {
        // Arguments go to the model unchecked, so style, init and itemHit are the model's to
        // judge.
        return m_.Modal(plugin, name, resourceId, style, init, userData, options, itemHit);
    }

    ErrCode EndModal(host::DialogHandle dialog, std::int32_t itemHit, bool cancelled) override {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        // The whole stack is searched, not just its top, so a modal dialog that has another one
        // above it can be ended too. A live dialog that is not on the stack gets kWrongKindErr,
        // which tells it apart from a stale handle.
        if (std::find(m_.modalStack.begin(), m_.modalStack.end(), d->id) == m_.modalStack.end())
            return host::kWrongKindErr;
        m_.EndModal(*d, itemHit, cancelled);
        return kNoErr;
    }

    ErrCode Destroy(host::DialogHandle dialog) override {
        // The lookup serves only as a test that the handle is live. The record itself is not kept,
        // since DestroyDialog works from the id.
        if (m_.FindDialog(dialog) == nullptr) return kStaleHandleErr;
        m_.DestroyDialog(ToId(dialog));
        return kNoErr;
    }

    ErrCode SetDrawProc(host::DialogHandle dialog, host::DialogDrawProc draw) override {
        // A null draw is stored like any other value; this setter does not check it. The notify
        // and track setters below work the same way.
        return With(dialog, [&](Dialog& d) { d.draw = draw; });
    }
    ErrCode DefaultDraw(host::DialogHandle dialog, host::Drawer drawer) override {
        Dialog* d = m_.FindDialog(dialog);
        DrawerRecord* r = m_.FindDrawer(drawer);
        if (d == nullptr || r == nullptr) return kStaleHandleErr;
        // The drawer's record itself is passed, not a copy, so what the default drawing does to it
        // stays with the drawer.
        m_.DefaultDrawDialog(*d, *r);
        return kNoErr;
    }
    ErrCode SetNotifyProc(host::DialogHandle dialog, host::DialogNotifyProc notify) override {
        return With(dialog, [&](Dialog& d) { d.notify = notify; });
    }
    ErrCode DefaultNotify(host::DialogHandle dialog, host::DialogNotifier notifier) override {
        Dialog* d = m_.FindDialog(dialog);
        NotifierRecord* n = m_.FindNotifier(notifier);
        if (d == nullptr || n == nullptr) return kStaleHandleErr;
        // A copy is passed so that the default handling does not depend on the original record,
        // which may change or go away while that code runs.
        NotifierRecord copy = *n;
        m_.DefaultNotifyDialog(*d, copy);
        return kNoErr;
    }
    ErrCode SetTrackProc(host::DialogHandle dialog, host::DialogTrackProc track) override {
        return With(dialog, [&](Dialog& d) { d.track = track; });
    }
    ErrCode DefaultTrack(host::DialogHandle dialog, host::Tracker tracker, bool* done) override {
        Dialog* d = m_.FindDialog(dialog);
        TrackerRecord* t = m_.FindTracker(tracker);
        if (d == nullptr || t == nullptr) return kStaleHandleErr;
        // Stale handles are reported before a null output. The Read helpers of these suites keep
        // the same order, so a caller with both mistakes sees the stale handle first.
        if (done == nullptr) return kBadParameterErr;
        *done = m_.DefaultTrackDialog(*d, *t);
        return kNoErr;
    }

    ErrCode GetItem(host::DialogHandle dialog, std::int32_t itemId, host::ItemHandle* item) override {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        if (item == nullptr) return kBadParameterErr;
        // Looks for the number the plugin gave the item, within this dialog only. The handle
        // returned is built from the item's id, which is a separate value.
        Item* found = m_.ItemByNumber(*d, itemId);
        if (found == nullptr) return host::kNotFoundErr;
        *item = ToHandle<host::ItemHandle>(found->id);
        return kNoErr;
    }
    ErrCode GetPluginRef(host::DialogHandle dialog, host::PluginRef* plugin) override {
        return Read(dialog, plugin, [](Dialog& d) { return d.plugin; });
    }
    ErrCode GetUserData(host::DialogHandle dialog, void** userData) override {
        return Read(dialog, userData, [](Dialog& d) { return d.userData; });
    }
    ErrCode SetUserData(host::DialogHandle dialog, void* userData) override {
        return With(dialog, [&](Dialog& d) { d.userData = userData; });
    }

    ErrCode SetText(host::DialogHandle dialog, const char* title) override {
        // The null test has to come before With, because assigning a null pointer to the title is
        // not allowed. The lookup is still made, so that a dead handle is reported as stale even
        // when the title is null as well.
        if (title == nullptr) return m_.FindDialog(dialog) ? kBadParameterErr : kStaleHandleErr;
        return With(dialog, [&](Dialog& d) { d.title = title; });
    }
    ErrCode GetText(host::DialogHandle dialog, char* title, std::size_t size) override {
        Dialog* d = m_.FindDialog(dialog);
        return d == nullptr ? kStaleHandleErr : host::CopyTextOut(d->title, title, size);
    }
    ErrCode GetBoundsRect(host::DialogHandle dialog, host::PixelRect* rect) override {
        return Read(dialog, rect, [](Dialog& d) { return d.bounds; });
    }
    ErrCode SetBoundsRect(host::DialogHandle dialog, const host::PixelRect& rect) override {
        // New bounds are stored as given, without a check for an empty or inverted rectangle, and
        // the dialog is marked for redrawing.
        return With(dialog, [&](Dialog& d) {
            d.bounds = rect;
            d.dirty = true;
        });
    }
    ErrCode Show(host::DialogHandle dialog, bool show) override {
        // The dirty flag is set for hiding as well as for showing, and also when the visibility
        // does not change.
        return With(dialog, [&](Dialog& d) {
            d.visible = show;
            d.dirty = true;
        });
    }
    ErrCode IsVisible(host::DialogHandle dialog, bool* visible) override {
        return Read(dialog, visible, [](Dialog& d) { return d.visible; });
    }
    ErrCode Invalidate(host::DialogHandle dialog) override {
        return With(dialog, [](Dialog& d) {
            // Calls are counted although the flag is already set, so redrawRequests tells how
            // often a redraw was asked for and dirty tells whether one is due.
            ++d.redrawRequests;
            d.dirty = true;
        });
    }
    ErrCode SetTabIcons(host::DialogHandle dialog, host::IconHandle normal, host::IconHandle selected) override {
        return With(dialog, [&](Dialog& d) {
            d.tabIcon = normal;
            d.tabIconSelected = selected;
        });
    }

private:
    // Common path of the setters: find the dialog, report a stale handle, otherwise run the change
    // on the live record. It does not mark the dialog dirty, so a change that affects its look
    // must do that itself.
    template <typename F>
    ErrCode With(host::DialogHandle dialog, F&& f) {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        f(*d);
        return kNoErr;
    }
    // Common path of the getters. The output is written only once both the handle and the pointer
    // have passed, so a failed read leaves the caller's variable untouched. The type of the output
    // is deduced from the pointer, and the result of f must convert to it.
    template <typename T, typename F>
    ErrCode Read(host::DialogHandle dialog, T* out, F&& f) {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        if (out == nullptr) return kBadParameterErr;
        *out = f(*d);
        return kNoErr;
    }

    Impl& m_;
};

// ---------------------------------------------------------------------------------------------

class GroupSuiteImpl final : public host::DialogGroupSuite {
public:
    explicit GroupSuiteImpl(Impl& model) : m_(model) {}

    ErrCode SetDialogGroupInfo(host::DialogHandle dialog, const char* group, std::int32_t dockCode) override {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        // A null group is taken as no group and stored as an empty string, so reading it back
        // gives an empty text, not an error.
        d->dockGroup = group != nullptr ? group : "";
        d->dockCode = dockCode;
        return kNoErr;
    }
    ErrCode GetDialogGroupInfo(host::DialogHandle dialog, char* group, std::size_t size,
                               std::int32_t* dockCode) override {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        // Size only matters when there is a buffer. With a null group the size is ignored and only
        // the code is read; a buffer of size 0 is refused, since not even a terminator would fit.
        if (group != nullptr && size == 0) return kBadParameterErr;
        if (group != nullptr) host::CopyUtf8(group, size, d->dockGroup);
        if (dockCode != nullptr) *dockCode = d->dockCode;
        return kNoErr;
    }

private:
    Impl& m_;
};

// ---------------------------------------------------------------------------------------------

class ItemSuiteImpl final : public host::ItemSuite {
public:
    // Items, like dialogs, are found again by handle on every call. Most setters go through With,
    // Change or Checked below: With only stores, Change also marks the item dirty, and Checked
    // adds an argument test before the same two steps.
    explicit ItemSuiteImpl(Impl& model) : m_(model) {}

    ErrCode Create(host::DialogHandle dialog, std::int32_t itemId, const char* type, const host::PixelRect& rect,
                   host::ItemHandle* item) override {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        ItemKind kind;
        // kind has no value until ItemKindFromType fills it in. Since a false result leaves the
        // method here, it is never read unset.
        if (item == nullptr || !ItemKindFromType(type, &kind)) return kBadParameterErr;
        DialogId id = 0;
        // Both the kind and the original type text go to the model, and the text is not looked at
        // again here.
        ErrCode error = m_.NewItem(*d, itemId, kind, type, rect, &id);
        // The output is written only on success; otherwise the model's error goes back and *item
        // keeps its old value.
        if (error == kNoErr) *item = ToHandle<host::ItemHandle>(id);
        return error;
    }
    ErrCode Destroy(host::ItemHandle item) override {
        if (m_.FindItem(item) == nullptr) return kStaleHandleErr;
        // The item is removed by id once the lookup has shown that the handle is live, so a second
        // Destroy with the same handle is a stale handle error.
        m_.DestroyItem(ToId(item));
        return kNoErr;
    }

    ErrCode SetNotifyProc(host::ItemHandle item, host::ItemNotifyProc notify) override {
        // Callbacks, the mask and user data use With and not Change, because storing them does not
        // alter what the item shows.
        return With(item, [&](Item& i) { i.notify = notify; });
    }
    ErrCode DefaultNotify(host::ItemHandle item, host::DialogNotifier notifier) override {
        Item* i = m_.FindItem(item);
        NotifierRecord* n = m_.FindNotifier(notifier);
        if (i == nullptr || n == nullptr) return kStaleHandleErr;
        // The default handling gets its own copy, so it does not rely on the notifier's record
        // while it runs.
        NotifierRecord copy = *n;
        m_.DefaultNotifyItem(*i, copy);
        return kNoErr;
    }
    ErrCode SetDrawProc(host::ItemHandle item, host::ItemDrawProc draw) override {
        return With(item, [&](Item& i) { i.draw = draw; });
    }
    ErrCode DefaultDraw(host::ItemHandle item, host::Drawer drawer) override {
        Item* i = m_.FindItem(item);
        DrawerRecord* r = m_.FindDrawer(drawer);
        if (i == nullptr || r == nullptr) return kStaleHandleErr;
        m_.DefaultDrawItem(*i, *r);
        return kNoErr;
    }
    ErrCode SetTrackProc(host::ItemHandle item, host::ItemTrackProc track) override {
        return With(item, [&](Item& i) { i.track = track; });
    }
    ErrCode DefaultTrack(host::ItemHandle item, host::Tracker tracker, bool* done) override {
        Item* i = m_.FindItem(item);
        TrackerRecord* t = m_.FindTracker(tracker);
        if (i == nullptr || t == nullptr) return kStaleHandleErr;
        if (done == nullptr) return kBadParameterErr;
        // The tracker is copied as well, so anything written to it during the default tracking
        // does not reach the original. The item itself is passed by reference and can be changed.
        TrackerRecord copy = *t;
        *done = m_.DefaultTrackItem(*i, copy);
        return kNoErr;
    }
    ErrCode SetMask(host::ItemHandle item, std::uint32_t mask) override {
        return With(item, [&](Item& i) { i.mask = mask; });
    }
    ErrCode GetMask(host::ItemHandle item, std::uint32_t* mask) override {
        return Read(item, mask, [](Item& i) { return i.mask; });
    }
    ErrCode SetUserData(host::ItemHandle item, void* userData) override {
        return With(item, [&](Item& i) { i.userData = userData; });
    }
    ErrCode GetUserData(host::ItemHandle item, void** userData) override {
        return Read(item, userData, [](Item& i) { return i.userData; });
    }

    ErrCode SetStyle(host::ItemHandle item, std::int32_t style) override {
        // The style is stored without a check, and Change marks the item dirty because its look
        // may depend on it.
        return Change(item, [&](Item& i) { i.style = style; });
    }
    ErrCode GetStyle(host::ItemHandle item, std::int32_t* style) override {
        return Read(item, style, [](Item& i) { return i.style; });
    }
    ErrCode SetTipString(host::ItemHandle item, const char* tip) override {
        // A null tip clears the text, so it is not an error here, unlike in SetText. The tip is no
        // part of the drawn item, so nothing is marked dirty.
        return With(item, [&](Item& i) { i.tip = tip != nullptr ? tip : ""; });
    }
    ErrCode GetTipString(host::ItemHandle item, char* tip, std::size_t size) override {
        Item* i = m_.FindItem(item);
        return i == nullptr ? kStaleHandleErr : host::CopyTextOut(i->tip, tip, size);
    }
    ErrCode SetPictureID(host::ItemHandle item, std::int32_t pictureId) override {
        return Change(item, [&](Item& i) { i.picture = pictureId; });
    }
    ErrCode GetPictureID(host::ItemHandle item, std::int32_t* pictureId) override {
        return Read(item, pictureId, [](Item& i) { return i.picture; });
    }
    ErrCode SetSelectedPictureID(host::ItemHandle item, std::int32_t pictureId) override {
        return Change(item, [&](Item& i) { i.selectedPicture = pictureId; });
    }
    ErrCode GetSelectedPictureID(host::ItemHandle item, std::int32_t* pictureId) override {
        return Read(item, pictureId, [](Item& i) { return i.selectedPicture; });
    }

    ErrCode Show(host::ItemHandle item, bool show) override {
        return Change(item, [&](Item& i) {
            i.visible = show;
            // A hidden item must not keep the keyboard focus, so hiding takes it away. Showing the
            // item again does not give it back.
            LoseFocusUnless(i, show);
        });
    }
    ErrCode IsVisible(host::ItemHandle item, bool* visible) override {
        return Read(item, visible, [](Item& i) { return i.visible; });
    }
    ErrCode Enable(host::ItemHandle item, bool enable) override {
        return Change(item, [&](Item& i) {
            i.enabled = enable;
            // Disabling takes the focus away by the same rule as hiding, and enabling does not
            // restore it.
            LoseFocusUnless(i, enable);
        });
    }
    ErrCode IsEnabled(host::ItemHandle item, bool* enabled) override {
        return Read(item, enabled, [](Item& i) { return i.enabled; });
    }
    ErrCode SetFocus(host::ItemHandle item) override {
        return Change(item, [&](Item& i) {
            // The focus is one field of the dialog that holds an item id, so setting it here takes
            // it from the item that had it before. Neither visibility nor the enabled state is
            // tested.
            if (Dialog* d = m_.FindDialog(i.dialog)) d->focus = i.id;
            if (IsTextField(i.kind)) {
                // A text field that gets the focus has its whole text selected: with the text
                // "abc" the selection runs from 0 to 3, the end being one past the last byte.
                i.selectionStart = 0;
                i.selectionEnd = i.text.size();
            }
        });
    }
    ErrCode HasFocus(host::ItemHandle item, bool* focus) override {
        return Read(item, focus, [&](Item& i) {
            Dialog* d = m_.FindDialog(i.dialog);
            // The answer is worked out from the dialog's focus field, so there is no second flag
            // on the item that could disagree with it. An item whose dialog is not found has no
            // focus.
            return d != nullptr && d->focus == i.id;
        });
    }
    ErrCode Move(host::ItemHandle item, std::int32_t h, std::int32_t v) override {
        return Change(item, [&](Item& i) {
            // The arguments come as h then v, but the rectangle is filled top, left, bottom,
            // right. Width and height are kept: top 10, left 20, bottom 30, right 100 moved to h
            // 5, v 7 becomes top 7, left 5, bottom 27, right 85. The old edges are read before the
            // new rectangle replaces them.
            i.rect = {v, h, v + (i.rect.bottom - i.rect.top), h + (i.rect.right - i.rect.left)};
            // The dialog is marked too, since the place the item has left belongs to the dialog
            // and has to be redrawn.
            if (Dialog* d = m_.FindDialog(i.dialog)) d->dirty = true;
        });
    }
    ErrCode GetBoundsRect(host::ItemHandle item, host::PixelRect* rect) override {
        return Read(item, rect, [](Item& i) { return i.rect; });
    }
    ErrCode SetBoundsRect(host::ItemHandle item, const host::PixelRect& rect) override {
        return Change(item, [&](Item& i) {
            i.rect = rect;
            if (Dialog* d = m_.FindDialog(i.dialog)) d->dirty = true;
        });
    }
    ErrCode Invalidate(host::ItemHandle item) override {
        return With(item, [](Item& i) {
            // This raises the item's own counter and flag directly, so it counts requests in a way
            // that the changes going through MarkDirty here do not.
            ++i.redrawRequests;
            i.dirty = true;
        });
    }

    ErrCode SetText(host::ItemHandle item, const char* text) override {
        Item* i = m_.FindItem(item);
        if (i == nullptr) return kStaleHandleErr;
        if (text == nullptr) return kBadParameterErr;
        // The text goes through the model and is not assigned to i.text here, so whatever the
        // model ties to a text change takes place.
        m_.SetText(*i, text);
        return kNoErr;
    }
    ErrCode GetText(host::ItemHandle item, char* text, std::size_t size) override {
        Item* i = m_.FindItem(item);
        // The text comes from TextOf, not from the text field directly. GetTextLength uses the
        // same source, so the two agree with each other.
        return i == nullptr ? kStaleHandleErr : host::CopyTextOut(m_.TextOf(*i), text, size);
    }
    ErrCode GetTextLength(host::ItemHandle item, std::int32_t* length) override {
        return Read(item, length, [&](Item& i) { return static_cast<std::int32_t>(m_.TextOf(i).size()); });
    }
    ErrCode MeasureText(host::ItemHandle item, const char* text, std::int32_t* width) override {
        Item* i = m_.FindItem(item);
        if (i == nullptr) return kStaleHandleErr;
        if (text == nullptr || width == nullptr) return kBadParameterErr;
        *width = m_.env.TextWidth(i->font, text);
        return kNoErr;
    }
    ErrCode SetFont(host::ItemHandle item, host::DialogFont font) override {
        // The check is evaluated before Checked looks up the item, but its result is used only
        // after the lookup, so a stale handle still wins over a bad font.
        return Checked(item, ValidFont(font), [&](Item& i) { i.font = font; });
    }
    ErrCode GetFont(host::ItemHandle item, host::DialogFont* font) override {
        return Read(item, font, [](Item& i) { return i.font; });
    }
    ErrCode SetJustify(host::ItemHandle item, host::TextJustification justification) override {
        // Relies on the justification constants lying in one run from left to right, as the range
        // test accepts everything between the two ends.
        return Checked(item, justification >= host::kJustifyTextLeft && justification <= host::kJustifyTextRight,
                       [&](Item& i) { i.justification = justification; });
    }
    ErrCode SetUnits(host::ItemHandle item, host::Units units) override {
        // The new units are stored inside Reformat, because the old text has to be read in the old
        // units first.
        return Checked(item, IsKnownUnits(units), [&](Item& i) { Reformat(i, [&] { i.units = units; }); });
    }
    ErrCode GetUnits(host::ItemHandle item, host::Units* units) override {
        return Read(item, units, [](Item& i) { return i.units; });
    }
    ErrCode SetPrecision(host::ItemHandle item, std::int32_t decimals) override {
        // Accepts 0 to 10 decimals, both ends included; 11 or -1 is refused and the item keeps its
        // text. A valid change goes through Reformat so that a shown number takes on the new
        // precision.
        return Checked(item, decimals >= 0 && decimals <= 10,
                       [&](Item& i) { Reformat(i, [&] { i.decimals = decimals; }); });
    }

    // All three kinds of value share one float field. True is stored as 1 and false as 0, and the
    // range of the item applies to them as to any other value.
    ErrCode SetBooleanValue(host::ItemHandle item, bool value) override { return SetValue(item, value ? 1.0f : 0.0f); }
    ErrCode GetBooleanValue(host::ItemHandle item, bool* value) override {
        // Anything but exactly 0 reads as true, so a slider at 0.5 is true as well.
        return Read(item, value, [](Item& i) { return i.value != 0; });
    }
    ErrCode SetIntValue(host::ItemHandle item, std::int32_t value) override {
        return SetValue(item, static_cast<float>(value));
    }
    ErrCode GetIntValue(host::ItemHandle item, std::int32_t* value) override {
        return Read(item, value, [](Item& i) {
            // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3.
            double rounded = std::round(double(i.value));
            // A float can lie far outside the integer range, and converting such a value is
            // undefined, so it is limited first: 3e9 gives 2147483647. The limits are doubles
            // because a float cannot hold INT32_MAX exactly and would round it up, out of range.
            return static_cast<std::int32_t>(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
        });
    }
    ErrCode SetFloatValue(host::ItemHandle item, float value) override { return SetValue(item, value); }
    ErrCode GetFloatValue(host::ItemHandle item, float* value) override {
        return Read(item, value, [](Item& i) { return i.value; });
    }
    ErrCode SetMinFloatValue(host::ItemHandle item, float value) override {
        // NaN is refused because comparisons with it are false, which would make the bounds
        // useless. Infinity passes, so a side can be left open.
        return Checked(item, !std::isnan(value), [&](Item& i) {
            MakeNumeric(i);
            i.minimum = value;
            // Minimum never ends up above maximum: with a range of 0 to 5, a new minimum of 10
            // moves the maximum to 10 as well. The limit set last wins.
            i.maximum = std::max(i.maximum, value);
            // The current value is put through the model again after both limits are in place, so
            // that it meets the new range. Doing this earlier would use the old limits.
            m_.SetValue(i, i.value);
        });
    }
    ErrCode GetMinFloatValue(host::ItemHandle item, float* value) override {
        return Read(item, value, [](Item& i) { return i.minimum; });
    }
    ErrCode SetMaxFloatValue(host::ItemHandle item, float value) override {
        return Checked(item, !std::isnan(value), [&](Item& i) {
            MakeNumeric(i);
            i.maximum = value;
            // The mirror case: with a range of 0 to 5, a new maximum of -3 pulls the minimum down
            // to -3.
            i.minimum = std::min(i.minimum, value);
            m_.SetValue(i, i.value);
        });
    }
    ErrCode GetMaxFloatValue(host::ItemHandle item, float* value) override {
        return Read(item, value, [](Item& i) { return i.maximum; });
    }
    ErrCode SetSmallIncrement(host::ItemHandle item, float step) override {
        // Steps must be finite, a stricter test than for values and limits, which only exclude
        // NaN. Zero and negative steps are accepted.
        return Checked(item, std::isfinite(step), [&](Item& i) { i.smallStep = step; });
    }
    ErrCode GetSmallIncrement(host::ItemHandle item, float* step) override {
        return Read(item, step, [](Item& i) { return i.smallStep; });
    }
    ErrCode SetLargeIncrement(host::ItemHandle item, float step) override {
        return Checked(item, std::isfinite(step), [&](Item& i) { i.largeStep = step; });
    }
    ErrCode GetLargeIncrement(host::ItemHandle item, float* step) override {
        return Read(item, step, [](Item& i) { return i.largeStep; });
    }

    ErrCode GetID(host::ItemHandle item, std::int32_t* itemId) override {
        // Returns the number the plugin chose, the one that the dialog suite's GetItem searches
        // for, and not the id inside the handle.
        return Read(item, itemId, [](Item& i) { return i.number; });
    }
    ErrCode GetDialog(host::ItemHandle item, host::DialogHandle* dialog) override {
        return Read(item, dialog, [](Item& i) { return ToHandle<host::DialogHandle>(i.dialog); });
    }
    ErrCode GetList(host::ItemHandle item, host::ListHandle* list) override {
        Item* i = m_.FindItem(item);
        if (i == nullptr) return kStaleHandleErr;
        if (list == nullptr) return kBadParameterErr;
        // A list id of 0 means that this item has no list. That is reported as not found, since
        // the handle itself is valid.
        if (i->list == 0) return host::kNotFoundErr;
        *list = ToHandle<host::ListHandle>(i->list);
        return kNoErr;
    }

private:
    // Shared by the boolean, integer and float setters. The item becomes numeric before the model
    // stores the value, so that a text item already counts as showing a number when its text is
    // brought up to date.
    ErrCode SetValue(host::ItemHandle item, float value) {
        return Checked(item, !std::isnan(value), [&](Item& i) {
            MakeNumeric(i);
            m_.SetValue(i, value);
        });
    }
    // Units and decimals reshape a text that shows a number; another text stays as it is.
    template <typename F>
    void Reformat(Item& i, F&& change) {
        float ignored = 0;
        // This must run before change(), because the text was written in the units still stored in
        // the item. An empty text counts as a number, so a fresh field starts to show its value.
        bool showsNumber = i.text.empty() || TextToValue(i.text, i.units, &ignored);
        change();
        MakeNumeric(i);
        // Only a text that could be read as a number is rebuilt from the value. A word typed or
        // set in the field survives a change of units.
        if (showsNumber) m_.SyncFromValue(i);
        m_.MarkDirty(i);
    }
    // The dialog is marked dirty whether or not the focus changes. The focus is cleared only if
    // this very item holds it, so hiding one field does not disturb another; 0 stands for no
    // focused item.
    void LoseFocusUnless(Item& i, bool keep) {
        Dialog* d = m_.FindDialog(i.dialog);
        if (d != nullptr) {
            d->dirty = true;
            if (!keep && d->focus == i.id) d->focus = 0;
        }
    }
    // Finds the item and runs the change, without marking anything dirty. Use it for settings that
    // do not show.
    template <typename F>
    ErrCode With(host::ItemHandle item, F&& f) {
        Item* i = m_.FindItem(item);
        if (i == nullptr) return kStaleHandleErr;
        f(*i);
        return kNoErr;
    }
    // Builds on With and marks the item after f has run, so the model sees the item in its new
    // state. A stale handle reaches neither step.
    template <typename F>
    ErrCode Change(host::ItemHandle item, F&& f) {
        return With(item, [&](Item& i) {
            f(i);
            m_.MarkDirty(i);
        });
    }
    // valid is worked out by the caller before the call, so it may depend only on the arguments,
    // not on the item. The handle is tested first, and a refused value leaves the item unchanged
    // and not dirty.
    template <typename F>
    ErrCode Checked(host::ItemHandle item, bool valid, F&& f) {
        Item* i = m_.FindItem(item);
        if (i == nullptr) return kStaleHandleErr;
        if (!valid) return kBadParameterErr;
        f(*i);
        m_.MarkDirty(*i);
        return kNoErr;
    }
    // Getters end here. f may compute its answer, as HasFocus and GetIntValue do, and it runs only
    // when the item exists and there is somewhere to put the result.
    template <typename T, typename F>
    ErrCode Read(host::ItemHandle item, T* out, F&& f) {
        Item* i = m_.FindItem(item);
        if (i == nullptr) return kStaleHandleErr;
        if (out == nullptr) return kBadParameterErr;
        *out = f(*i);
        return kNoErr;
    }

    Impl& m_;
};

// ---------------------------------------------------------------------------------------------

class ListSuiteImpl final : public host::ListSuite {
public:
    // A list has no record of its own: FindList leads from a list handle to the item that owns the
    // list, and the entries are kept in that item.
    explicit ListSuiteImpl(Impl& model) : m_(model) {}

    ErrCode SetMenuID(host::ListHandle list, std::int32_t menuResourceId, std::int32_t firstId) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        Dialog* d = m_.FindDialog(i->dialog);
        std::vector<std::string> texts;
        // The menu is looked up for the plugin that owns the dialog, so the dialog is needed too.
        // Texts are loaded before the old entries are cleared, so a missing menu leaves the list
        // as it was.
        if (d == nullptr || !m_.env.MenuResource(d->plugin, menuResourceId, &texts)) return host::kNotFoundErr;
        m_.ClearEntries(*i);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // Each entry is added at the end, which keeps the menu's order. The reference is used
            // up before the next insertion, which could move the entries.
            Entry& entry = m_.InsertEntry(*i, i->entries.size());
            // Separators use up a number as well. With firstId 100 and the texts "Open", "-",
            // "Quit", the entries get 100, 101 and 102, so numbers match positions in the menu.
            entry.number = firstId + static_cast<std::int32_t>(k);
            entry.separator = texts[k] == "-";
            // A separator keeps its text empty; the dash is only the menu's way of marking it.
            if (!entry.separator) entry.text = texts[k];
        }
        return kNoErr;
    }
    ErrCode NumberOfEntries(host::ListHandle list, std::int32_t* count) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (count == nullptr) return kBadParameterErr;
        *count = static_cast<std::int32_t>(i->entries.size());
        return kNoErr;
    }
    ErrCode GetEntry(host::ListHandle list, std::int32_t entryId, host::EntryHandle* entry) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (entry == nullptr) return kBadParameterErr;
        // Numbers are not forced to be unique, as EntrySuite's SetID accepts any value. With
        // duplicates the first entry in list order is returned.
        for (const Entry& e : i->entries) {
            if (e.number == entryId) {
                *entry = ToHandle<host::EntryHandle>(e.id);
                return kNoErr;
            }
        }
        return host::kNotFoundErr;
    }
    ErrCode IndexEntry(host::ListHandle list, std::int32_t index, host::EntryHandle* entry) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (entry == nullptr) return kBadParameterErr;
        // The negative test comes first because the cast would turn -1 into a huge number.
        // Positions run from 0 to one less than the number of entries.
        if (index < 0 || static_cast<std::size_t>(index) >= i->entries.size()) return host::kOutOfRangeErr;
        *entry = ToHandle<host::EntryHandle>(i->entries[static_cast<std::size_t>(index)].id);
        return kNoErr;
    }
    ErrCode GetActiveEntry(host::ListHandle list, host::EntryHandle* entry) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (entry == nullptr) return kBadParameterErr;
        std::size_t active = m_.ActiveEntry(*i);
        *entry = active < i->entries.size() ? ToHandle<host::EntryHandle>(i->entries[active].id) : nullptr;
        return kNoErr;
    }
    ErrCode InsertEntry(host::ListHandle list, std::int32_t index, host::EntryHandle* entry) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (entry == nullptr) return kBadParameterErr;
        // -1 means append. In a list of 3 entries both -1 and 3 add at the end, while 0 inserts
        // before the first.
        std::size_t at = index == -1 ? i->entries.size() : static_cast<std::size_t>(index);
        // Equal to the size is allowed here, unlike in IndexEntry, because a new entry may go
        // after the last. An index such as -2 has already been cast to a huge value, but nothing
        // has used it before this test refuses it.
        if (index < -1 || at > i->entries.size()) return host::kOutOfRangeErr;
        *entry = ToHandle<host::EntryHandle>(m_.InsertEntry(*i, at).id);
        return kNoErr;
    }
    ErrCode RemoveEntry(host::ListHandle list, std::int32_t index) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (index < 0 || static_cast<std::size_t>(index) >= i->entries.size()) return host::kOutOfRangeErr;
        // Removal goes by position, so entries behind this one move up by one. To remove several
        // by index, work from the last to the first.
        m_.RemoveEntry(*i, static_cast<std::size_t>(index));
        return kNoErr;
    }
    ErrCode GetItem(host::ListHandle list, host::ItemHandle* item) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (item == nullptr) return kBadParameterErr;
        *item = ToHandle<host::ItemHandle>(i->id);
        return kNoErr;
    }

private:
    Impl& m_;
};

// ---------------------------------------------------------------------------------------------

class EntrySuiteImpl final : public host::EntrySuite {
public:
    // An entry handle names the entry by id and not by position, so it still finds the same entry
    // after others were inserted or removed before it.
    explicit EntrySuiteImpl(Impl& model) : m_(model) {}

    ErrCode SetText(host::EntryHandle entry, const char* text) override {
        // Tested ahead of Change because a null pointer cannot be assigned to the text. The extra
        // lookup keeps a stale handle as the first error to be reported.
        if (text == nullptr) return m_.FindEntry(entry) ? kBadParameterErr : kStaleHandleErr;
        return Change(entry, [&](Entry& e, Item&, std::size_t) { e.text = text; });
    }
    ErrCode GetText(host::EntryHandle entry, char* text, std::size_t size) override {
        Entry* e = m_.FindEntry(entry);
        return e == nullptr ? kStaleHandleErr : host::CopyTextOut(e->text, text, size);
    }
    ErrCode SetID(host::EntryHandle entry, std::int32_t entryId) override {
        return Change(entry, [&](Entry& e, Item&, std::size_t) { e.number = entryId; });
    }
    ErrCode GetID(host::EntryHandle entry, std::int32_t* entryId) override {
        return Read(entry, entryId, [](Entry& e, std::size_t) { return e.number; });
    }
    ErrCode GetIndex(host::EntryHandle entry, std::int32_t* index) override {
        // The position is found anew by each lookup, so it is right at the time of the call but
        // can be out of date after the next insertion or removal.
        return Read(entry, index, [](Entry&, std::size_t at) { return static_cast<std::int32_t>(at); });
    }
    ErrCode Select(host::EntryHandle entry, bool selected) override {
        // Selection is handed to the model with the item and the position, where the other setters
        // here just store a flag. IsSelected then reads the flag on the entry.
        return Change(entry, [&](Entry&, Item& item, std::size_t at) { m_.SelectEntry(item, at, selected); });
    }
    ErrCode IsSelected(host::EntryHandle entry, bool* selected) override {
        return Read(entry, selected, [](Entry& e, std::size_t) { return e.selected; });
    }
    ErrCode Check(host::EntryHandle entry, bool checked) override {
        return Change(entry, [&](Entry& e, Item&, std::size_t) { e.checked = checked; });
    }
    ErrCode IsChecked(host::EntryHandle entry, bool* checked) override {
        return Read(entry, checked, [](Entry& e, std::size_t) { return e.checked; });
    }
    ErrCode Enable(host::EntryHandle entry, bool enabled) override {
        return Change(entry, [&](Entry& e, Item&, std::size_t) { e.enabled = enabled; });
    }
    ErrCode IsEnabled(host::EntryHandle entry, bool* enabled) override {
        return Read(entry, enabled, [](Entry& e, std::size_t) { return e.enabled; });
    }
    ErrCode MakeSeparator(host::EntryHandle entry, bool separator) override {
        return Change(entry, [&](Entry& e, Item&, std::size_t) { e.separator = separator; });
    }
    ErrCode IsSeparator(host::EntryHandle entry, bool* separator) override {
        return Read(entry, separator, [](Entry& e, std::size_t) { return e.separator; });
    }
    ErrCode GetList(host::EntryHandle entry, host::ListHandle* list) override {
        Item* item = nullptr;
        // The entry itself is not needed, only the item that FindEntry reports with it. item is
        // used only after the result has been tested.
        if (m_.FindEntry(entry, &item) == nullptr) return kStaleHandleErr;
        if (list == nullptr) return kBadParameterErr;
        *list = ToHandle<host::ListHandle>(item->list);
        return kNoErr;
    }

private:
    // Gives f the entry, its item and its position, of which most callers use just the first. The
    // owning item is marked dirty afterwards, since it is the one that displays the entries.
    template <typename F>
    ErrCode Change(host::EntryHandle entry, F&& f) {
        Item* item = nullptr;
        std::size_t at = 0;
        Entry* e = m_.FindEntry(entry, &item, &at);
        if (e == nullptr) return kStaleHandleErr;
        f(*e, *item, at);
        m_.MarkDirty(*item);
        return kNoErr;
    }
    template <typename T, typename F>
    ErrCode Read(host::EntryHandle entry, T* out, F&& f) {
        std::size_t at = 0;
        // Getters do not need the item, so null is passed in its place, and only the entry and its
        // position reach f.
        Entry* e = m_.FindEntry(entry, nullptr, &at);
        if (e == nullptr) return kStaleHandleErr;
        if (out == nullptr) return kBadParameterErr;
        *out = f(*e, at);
        return kNoErr;
    }

    Impl& m_;
};

// ---------------------------------------------------------------------------------------------

class NotifierSuiteImpl final : public host::DialogNotifierSuite {
public:
    // Reads the record behind a notifier handle: what kind it is and which dialog and item it
    // concerns. Nothing in this suite changes it.
    explicit NotifierSuiteImpl(Impl& model) : m_(model) {}

    bool IsNotifierType(host::DialogNotifier notifier, const char* type) override {
        NotifierRecord* n = m_.FindNotifier(notifier);
        // There is no error code to return, so a stale handle and a null type both read as no
        // match.
        return n != nullptr && type != nullptr && n->kind == type;
    }
    ErrCode GetItem(host::DialogNotifier notifier, host::ItemHandle* item) override {
        NotifierRecord* n = m_.FindNotifier(notifier);
        if (n == nullptr) return kStaleHandleErr;
        if (item == nullptr) return kBadParameterErr;
        // An item id of 0 means that the notifier concerns no particular item, which the caller
        // can tell from a stale handle by the error code.
        if (n->item == 0) return host::kNotFoundErr;
        *item = ToHandle<host::ItemHandle>(n->item);
        return kNoErr;
    }
    ErrCode GetDialog(host::DialogNotifier notifier, host::DialogHandle* dialog) override {
        NotifierRecord* n = m_.FindNotifier(notifier);
        if (n == nullptr) return kStaleHandleErr;
        if (dialog == nullptr) return kBadParameterErr;
        *dialog = ToHandle<host::DialogHandle>(n->dialog);
        return kNoErr;
    }

private:
    Impl& m_;
};

// ---------------------------------------------------------------------------------------------

class TrackerSuiteImpl final : public host::TrackerSuite {
public:
    // Gives plugins read access to a mouse event under way. A tracker handle is looked up like the
    // others, so one kept after its record is gone is reported as stale.
    explicit TrackerSuiteImpl(Impl& model) : m_(model) {}

    ErrCode GetAction(host::Tracker tracker, host::TrackAction* action) override {
        return Read(tracker, action, [](TrackerRecord& t) { return t.action; });
    }
    ErrCode GetMouseState(host::Tracker tracker, host::TrackMouseState* state) override {
        return Read(tracker, state, [](TrackerRecord& t) { return t.state; });
    }
    ErrCode GetPoint(host::Tracker tracker, host::PixelPoint* point) override {
        return Read(tracker, point, [](TrackerRecord& t) { return t.point; });
    }
    bool TestModifiers(host::Tracker tracker, std::uint32_t mask) override {
        TrackerRecord* t = m_.FindTracker(tracker);
        // All bits of the mask have to be set, not just one. With modifiers 5, mask 4 gives true
        // and mask 6 gives false. A mask of 0 is true for any live tracker, and a stale one gives
        // false.
        return t != nullptr && (t->modifiers & mask) == mask;
    }

private:
    // Same order as in the other suites: stale handle, then null output, then the write.
    template <typename T, typename F>
    ErrCode Read(host::Tracker tracker, T* out, F&& f) {
        TrackerRecord* t = m_.FindTracker(tracker);
        if (t == nullptr) return kStaleHandleErr;
        if (out == nullptr) return kBadParameterErr;
        *out = f(*t);
        return kNoErr;
    }

    Impl& m_;
};

// ---------------------------------------------------------------------------------------------

class DrawerSuiteImpl final : public host::DrawerSuite {
public:
    // Drawing calls are turned into DrawRecords and handed to the model's Record; this suite puts
    // no pixels on a screen. Colour and font are kept in the drawer's record between calls, so
    // they have to be set before the drawing they are meant for.
    explicit DrawerSuiteImpl(Impl& model) : m_(model) {}

    ErrCode Clear(host::Drawer drawer) override {
        DrawerRecord* d = m_.FindDrawer(drawer);
        // Clearing everything is clearing the drawer's own bounds. The lookup here is needed to
        // get them, and ClearRect makes its own.
        return d == nullptr ? kStaleHandleErr : ClearRect(drawer, d->bounds);
    }
    ErrCode ClearRect(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::Clear, rect);
    }
    ErrCode GetBoundsRect(host::Drawer drawer, host::PixelRect* rect) override {
        DrawerRecord* d = m_.FindDrawer(drawer);
        if (d == nullptr) return kStaleHandleErr;
        if (rect == nullptr) return kBadParameterErr;
        *rect = d->bounds;
        return kNoErr;
    }
    ErrCode SetRGBColour(host::Drawer drawer, const host::RGBColour16& colour) override {
        DrawerRecord* d = m_.FindDrawer(drawer);
        if (d == nullptr) return kStaleHandleErr;
        // Stays in force for this drawer until the next colour call; earlier drawing has already
        // been recorded.
        d->colour = colour;
        return kNoErr;
    }
    ErrCode SetColour(host::Drawer drawer, host::StandardColour standardColour) override {
        DrawerRecord* d = m_.FindDrawer(drawer);
        if (d == nullptr) return kStaleHandleErr;
        // A known colour is written straight into the drawer, in the same field that SetRGBColour
        // sets, so the later of the two calls counts.
        return StandardColourRGB(standardColour, &d->colour) ? kNoErr : kBadParameterErr;
    }
    ErrCode DrawLine(host::Drawer drawer, const host::PixelPoint& from, const host::PixelPoint& to) override {
        DrawRecord record;
        record.op = DrawOp::Line;
        // The order of the points matters to a reader of the record: start first, then end.
        record.points = {from, to};
        return Add(drawer, std::move(record));
    }
    ErrCode FrameRect(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::FrameRect, rect);
    }
    ErrCode FillRect(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::FillRect, rect);
    }
    ErrCode FrameOval(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::FrameOval, rect);
    }
    ErrCode FillOval(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::FillOval, rect);
    }
    ErrCode FramePolygon(host::Drawer drawer, const host::PixelPoint* points, std::int32_t count) override {
        return Polygon(drawer, DrawOp::FramePolygon, points, count);
    }
    ErrCode FillPolygon(host::Drawer drawer, const host::PixelPoint* points, std::int32_t count) override {
        return Polygon(drawer, DrawOp::FillPolygon, points, count);
    }
    ErrCode SetFont(host::Drawer drawer, host::DialogFont font) override {
        DrawerRecord* d = m_.FindDrawer(drawer);
        if (d == nullptr) return kStaleHandleErr;
        if (!ValidFont(font)) return kBadParameterErr;
        d->font = font;
        return kNoErr;
    }
    ErrCode DrawText(host::Drawer drawer, const char* text, const host::PixelPoint& point) override {
        // The null test must come before the text is copied into the record. As elsewhere, a stale
        // drawer is reported in preference to the missing text.
        if (text == nullptr) return m_.FindDrawer(drawer) ? kBadParameterErr : kStaleHandleErr;
        DrawRecord record;
        record.op = DrawOp::Text;
        record.text = text;
        record.points = {point};
        return Add(drawer, std::move(record));
    }
    ErrCode DrawTextInBox(host::Drawer drawer, const host::PixelRect& box, const char* text,
                          host::TextJustification justification) override {
        // Looked up here as well as in Add, so that a stale drawer is reported before a bad text
        // or justification.
        if (m_.FindDrawer(drawer) == nullptr) return kStaleHandleErr;
        if (text == nullptr || justification < host::kJustifyTextLeft || justification > host::kJustifyTextRight)
            return kBadParameterErr;
        DrawRecord record;
        record.op = DrawOp::TextInBox;
        // A boxed text is placed by its rectangle and leaves points empty, while DrawText uses a
        // single point and no rectangle.
        record.rect = box;
        record.text = text;
        record.justification = justification;
        return Add(drawer, std::move(record));
    }
    ErrCode GetTextWidth(host::Drawer drawer, const char* text, std::int32_t* width) override {
        DrawerRecord* d = m_.FindDrawer(drawer);
        if (d == nullptr) return kStaleHandleErr;
        if (text == nullptr || width == nullptr) return kBadParameterErr;
        *width = m_.env.TextWidth(d->font, text);
        return kNoErr;
    }
    ErrCode DrawResourcePicture(host::Drawer drawer, std::int32_t pictureId, const host::PixelPoint& point) override {
        return Resource(drawer, DrawOp::Picture, pictureId, point);
    }
    ErrCode DrawResourceIcon(host::Drawer drawer, std::int32_t iconId, const host::PixelPoint& point) override {
        return Resource(drawer, DrawOp::Icon, iconId, point);
    }

private:
    // Every drawing call ends here. The records carry no colour or font of their own when they
    // arrive, so Record is given the drawer's record too, which holds both.
    ErrCode Add(host::Drawer drawer, DrawRecord record) {
        DrawerRecord* d = m_.FindDrawer(drawer);
        if (d == nullptr) return kStaleHandleErr;
        m_.Record(*d, std::move(record));
        return kNoErr;
    }
    // Used by the clear, rectangle and oval calls, which differ only in their operation. The
    // rectangle is copied as it is, empty or inverted ones included.
    ErrCode Shape(host::Drawer drawer, DrawOp op, const host::PixelRect& rect) {
        DrawRecord record;
        record.op = op;
        record.rect = rect;
        return Add(drawer, std::move(record));
    }
    ErrCode Polygon(host::Drawer drawer, DrawOp op, const host::PixelPoint* points, std::int32_t count) {
        if (m_.FindDrawer(drawer) == nullptr) return kStaleHandleErr;
        // Count has to be at least 1, because a negative one would give an invalid range to the
        // copy below. One or two points are accepted.
        if (points == nullptr || count < 1) return kBadParameterErr;
        DrawRecord record;
        record.op = op;
        // The points are copied, so the caller's array is needed only during the call.
        record.points.assign(points, points + count);
        return Add(drawer, std::move(record));
    }
    // Only the resource number and the position are recorded. The resource is not looked up here,
    // so an unknown number is not reported by this call.
    ErrCode Resource(host::Drawer drawer, DrawOp op, std::int32_t id, const host::PixelPoint& point) {
        DrawRecord record;
        record.op = op;
        record.resourceId = id;
        record.points = {point};
        return Add(drawer, std::move(record));
    }

    Impl& m_;
};

}  // namespace

// The model owns the suites, and each suite holds a reference back to it, so the model must stay
// at the same address while they exist. The constructors only store that reference, so the order
// of these lines does not matter.
void CreateSuites(DialogManager::Impl& impl) {
    impl.dialogSuite = std::make_unique<DialogSuiteImpl>(impl);
    impl.groupSuite = std::make_unique<GroupSuiteImpl>(impl);
    impl.itemSuite = std::make_unique<ItemSuiteImpl>(impl);
    impl.listSuite = std::make_unique<ListSuiteImpl>(impl);
    impl.entrySuite = std::make_unique<EntrySuiteImpl>(impl);
    impl.notifierSuite = std::make_unique<NotifierSuiteImpl>(impl);
    impl.trackerSuite = std::make_unique<TrackerSuiteImpl>(impl);
    impl.drawerSuite = std::make_unique<DrawerSuiteImpl>(impl);
}

}  // namespace emu
