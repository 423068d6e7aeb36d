// The Item Suite over the model's items.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dialogs/PixelGeometry.h"
#include "dialogs/SuiteAdaptors.h"
#include "dialogs/SuiteChecks.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;
using host::kStaleHandleErr;
using Impl = DialogManager::Impl;

// Each call resolves its handle afresh and works through one of a few helpers: Read for getters,
// With for changes that do not show, Change for those that do. Boolean, integer and float values
// share one float in the item, and their setters meet in the private SetValue. Calls that must not
// touch the item afterwards, or leave the redraw to the model, use ChangeRecord directly.
class ItemSuiteImpl final : public host::ItemSuite {
public:
    explicit ItemSuiteImpl(Impl& model) : m_(model) {}

    ErrCode Create(host::DialogHandle dialog, std::int32_t itemId, const char* type, const host::PixelRect& rect,
                   host::ItemHandle* item) override {
        ItemKind kind = ItemKind::Frame;
        // Type and item number are tested before the dialog, the out pointer after it: an unknown
        // type on a stale dialog reports kBadParameterErr, a null `item` on a stale dialog
        // kStaleHandleErr. The number kDialogBackground is reserved and cannot name an item.
        if (!ItemKindFromType(type, &kind) || itemId == kDialogBackground) return kBadParameterErr;
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        if (item == nullptr) return kBadParameterErr;
        DialogId id = 0;
        const ErrCode error = m_.NewItem(*d, itemId, kind, type, rect, &id);
        // The handle is written only on success; after an error the caller's variable is
        // unchanged.
        if (error == kNoErr) *item = HandleOfNumber<host::ItemHandle>(id);
        return error;
    }
    ErrCode Destroy(host::ItemHandle item) override {
        // Not done through Change, which would mark the item dirty after the lambda, when its
        // record is already gone.
        return ChangeRecord(true, m_.FindItem(item), [&](Item& i) { m_.DestroyItem(i.id); });
    }

    ErrCode SetNotifyProc(host::ItemHandle item, host::ItemNotifyProc notify) override {
        return With(item, [&](Item& i) { i.notify = notify; });
    }
    ErrCode DefaultNotify(host::ItemHandle item, host::DialogNotifier notifier) override {
        Item* i = m_.FindItem(item);
        NotifierRecord* n = m_.FindNotifier(notifier);
        if (i == nullptr || n == nullptr) return kStaleHandleErr;
        // The default handling works on a copy of the notifier, so it does not depend on the
        // model's record staying in place while it runs.
        const NotifierRecord copy = *n;
        m_.DefaultNotifyItem(*i, copy);
        return kNoErr;
    }
    ErrCode SetDrawProc(host::ItemHandle item, host::ItemDrawProc draw) override {
        // A null procedure brings back the standard drawing, since DrawItemInto tests for it.
        return With(item, [&](Item& i) { i.draw = draw; });
    }
    ErrCode DefaultDraw(host::ItemHandle item, host::Drawer drawer) override {
        Item* i = m_.FindItem(item);
        DrawerRecord* r = m_.FindDrawer(drawer);
        if (i == nullptr || r == nullptr) return kStaleHandleErr;
        // The drawer is passed by reference, not copied as in DefaultNotify and DefaultTrack,
        // because drawing goes through its colour and font. The item appears at this drawer's
        // origin and inside its clip.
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
        // Copied for the same reason as the notifier in DefaultNotify.
        const TrackerRecord copy = *t;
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
        // Only the pointer is stored; the suite neither reads nor frees what it points to.
        return With(item, [&](Item& i) { i.userData = userData; });
    }
    ErrCode GetUserData(host::ItemHandle item, void** userData) override {
        return Read(item, userData, [](Item& i) { return i.userData; });
    }

    ErrCode SetStyle(host::ItemHandle item, std::int32_t style) override {
        return Change(item, true, [&](Item& i) { i.style = style; });
    }
    ErrCode GetStyle(host::ItemHandle item, std::int32_t* style) override {
        return Read(item, style, [](Item& i) { return i.style; });
    }
    ErrCode SetTipString(host::ItemHandle item, const char* tip) override {
        // No redraw is asked for, because the standard drawing does not show the tip.
        return ChangeRecord(IsInputText(tip), m_.FindItem(item), [&](Item& i) { i.tip = tip; });
    }
    ErrCode GetTipString(host::ItemHandle item, char* tip, std::size_t size) override {
        const Item* i = m_.FindItem(item);
        return i == nullptr ? kStaleHandleErr : host::CopyTextOut(i->tip, tip, size);
    }
    ErrCode SetPictureID(host::ItemHandle item, std::int32_t pictureId) override {
        return Change(item, true, [&](Item& i) { i.picture = pictureId; });
    }
    ErrCode GetPictureID(host::ItemHandle item, std::int32_t* pictureId) override {
        return Read(item, pictureId, [](Item& i) { return i.picture; });
    }
    ErrCode SetSelectedPictureID(host::ItemHandle item, std::int32_t pictureId) override {
        // With 0 here, a picture item that is on falls back to its ordinary picture when drawn.
        return Change(item, true, [&](Item& i) { i.selectedPicture = pictureId; });
    }
    ErrCode GetSelectedPictureID(host::ItemHandle item, std::int32_t* pictureId) override {
        return Read(item, pictureId, [](Item& i) { return i.selectedPicture; });
    }

    ErrCode Show(host::ItemHandle item, bool show) override {
        return Change(item, true, [&](Item& i) {
            i.visible = show;
            // Hiding takes the focus away if the item had it. Showing leaves the focus alone, but
            // both mark the dialog dirty.
            LoseFocusUnless(i, show);
        });
    }
    ErrCode IsVisible(host::ItemHandle item, bool* visible) override {
        return Read(item, visible, [](Item& i) { return i.visible; });
    }
    ErrCode Enable(host::ItemHandle item, bool enable) override {
        return Change(item, true, [&](Item& i) {
            i.enabled = enable;
            // A disabled item gives up the focus just as a hidden one does.
            LoseFocusUnless(i, enable);
        });
    }
    ErrCode IsEnabled(host::ItemHandle item, bool* enabled) override {
        return Read(item, enabled, [](Item& i) { return i.enabled; });
    }
    ErrCode SetFocus(host::ItemHandle item) override {
        return Change(item, true, [&](Item& i) {
            // The dialog holds a single focus id, so setting it takes the focus from the item that
            // had it.
            if (Dialog* d = m_.FindDialog(i.dialog)) d->focus = i.id;
            if (IsTextField(i.kind)) {
                // A text field gets its whole text selected: for "abc" the selection runs from 0
                // to 3. Other kinds keep their selection fields as they are.
                i.selectionStart = 0;
                i.selectionEnd = i.text.size();
            }
        });
    }
    ErrCode HasFocus(host::ItemHandle item, bool* focus) override {
        return Read(item, focus, [&](Item& i) {
            const Dialog* d = m_.FindDialog(i.dialog);
            return d != nullptr && d->focus == i.id;
        });
    }
    ErrCode Move(host::ItemHandle item, std::int32_t h, std::int32_t v) override {
        return Change(item, true, [&](Item& i) { Place(i, MovedTo(i.rect, {h, v})); });
    }
    ErrCode GetBoundsRect(host::ItemHandle item, host::PixelRect* rect) override {
        return Read(item, rect, [](Item& i) { return i.rect; });
    }
    ErrCode SetBoundsRect(host::ItemHandle item, const host::PixelRect& rect) override {
        return Change(item, true, [&](Item& i) { Place(i, rect); });
    }
    ErrCode Invalidate(host::ItemHandle item) override {
        return With(item, [](Item& i) {
            // Requests are counted one by one, while the dirty flag merges them: three calls
            // before the next draw add 3 to the count but need one redraw.
            ++i.redrawRequests;
            i.dirty = true;
        });
    }

    ErrCode SetText(host::ItemHandle item, const char* text) override {
        // The model's SetText makes the whole change; nothing is marked dirty here.
        return ChangeRecord(IsInputText(text), m_.FindItem(item), [&](Item& i) { m_.SetText(i, text); });
    }
    ErrCode GetText(host::ItemHandle item, char* text, std::size_t size) override {
        const Item* i = m_.FindItem(item);
        // Reads through TextOf rather than the stored text, as the standard drawing of popups
        // does.
        return i == nullptr ? kStaleHandleErr : host::CopyTextOut(m_.TextOf(*i), text, size);
    }
    ErrCode GetTextLength(host::ItemHandle item, std::int32_t* length) override {
        // The length is that of the string alone, without a terminating null.
        return Read(item, length, [&](Item& i) { return static_cast<std::int32_t>(m_.TextOf(i).size()); });
    }
    ErrCode MeasureText(host::ItemHandle item, const char* text, std::int32_t* width) override {
        if (!IsInputText(text)) return kBadParameterErr;
        // Measures the text passed in, not the item's own, in the item's font.
        return Read(item, width, [&](Item& i) { return m_.env.TextWidth(i.font, text); });
    }
    ErrCode SetFont(host::ItemHandle item, host::DialogFont font) override {
        return Change(item, IsDialogFont(font), [&](Item& i) { i.font = font; });
    }
    ErrCode GetFont(host::ItemHandle item, host::DialogFont* font) override {
        return Read(item, font, [](Item& i) { return i.font; });
    }
    ErrCode SetJustify(host::ItemHandle item, host::TextJustification justification) override {
        return Change(item, IsTextJustification(justification), [&](Item& i) { i.justification = justification; });
    }
    ErrCode SetUnits(host::ItemHandle item, host::Units units) override {
        // The units are changed inside Reformat, which has to read the present text under the old
        // units first.
        return Change(item, IsKnownUnits(units), [&](Item& i) { Reformat(i, [&] { i.units = units; }); });
    }
    ErrCode GetUnits(host::ItemHandle item, host::Units* units) override {
        return Read(item, units, [](Item& i) { return i.units; });
    }
    ErrCode SetPrecision(host::ItemHandle item, std::int32_t decimals) override {
        return Change(item, IsDecimals(decimals), [&](Item& i) { Reformat(i, [&] { i.decimals = decimals; }); });
    }

    ErrCode SetBooleanValue(host::ItemHandle item, bool value) override { return SetValue(item, value ? 1.0f : 0.0f); }
    ErrCode GetBooleanValue(host::ItemHandle item, bool* value) override {
        // Any value other than 0 reads as true, so an item set to 0.5 does too.
        return Read(item, value, [](Item& i) { return i.value != 0; });
    }
    ErrCode SetIntValue(host::ItemHandle item, std::int32_t value) override {
        // A float holds whole numbers exactly up to 16777216; beyond that the stored value may be
        // a neighbour, as 16777217 becomes 16777216.
        return SetValue(item, static_cast<float>(value));
    }
    ErrCode GetIntValue(host::ItemHandle item, std::int32_t* value) override {
        return Read(item, value, [](Item& i) {
            // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Clamping comes before
            // the cast, because converting a value outside the integer's range is undefined: 3e9
            // reads as 2147483647.
            const double rounded = std::round(double(i.value));
            return static_cast<std::int32_t>(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
        });
    }
    ErrCode SetFloatValue(host::ItemHandle item, float value) override { return SetValue(item, value); }
    ErrCode GetFloatValue(host::ItemHandle item, float* value) override {
        return Read(item, value, [](Item& i) { return i.value; });
    }
    ErrCode SetMinFloatValue(host::ItemHandle item, float value) override {
        // NaN is refused because its comparisons are all false, which would make the ordering of
        // the bounds below meaningless. Infinite bounds are accepted.
        return Change(item, !std::isnan(value), [&](Item& i) {
            MakeNumeric(i);
            i.minimum = value;
            // Raises the maximum when needed so that the bounds stay in order: with bounds 0 and
            // 3, a new minimum of 5 gives 5 and 5.
            i.maximum = std::max(i.maximum, value);
            // The present value is set again, so that the model handles it under the new bounds;
            // the bounds must therefore be stored first.
            m_.SetValue(i, i.value);
        });
    }
    ErrCode GetMinFloatValue(host::ItemHandle item, float* value) override {
        return Read(item, value, [](Item& i) { return i.minimum; });
    }
    ErrCode SetMaxFloatValue(host::ItemHandle item, float value) override {
        return Change(item, !std::isnan(value), [&](Item& i) {
            MakeNumeric(i);
            i.maximum = value;
            // The mirror of SetMinFloatValue: with bounds 5 and 10, a new maximum of 2 pulls the
            // minimum down to 2.
            i.minimum = std::min(i.minimum, value);
            m_.SetValue(i, i.value);
        });
    }
    ErrCode GetMaxFloatValue(host::ItemHandle item, float* value) override {
        return Read(item, value, [](Item& i) { return i.maximum; });
    }
    ErrCode SetSmallIncrement(host::ItemHandle item, float step) override {
        // Unlike a bound, a step must be finite: infinity is refused along with NaN. Its sign is
        // not tested.
        return Change(item, std::isfinite(step), [&](Item& i) { i.smallStep = step; });
    }
    ErrCode GetSmallIncrement(host::ItemHandle item, float* step) override {
        return Read(item, step, [](Item& i) { return i.smallStep; });
    }
    ErrCode SetLargeIncrement(host::ItemHandle item, float step) override {
        return Change(item, std::isfinite(step), [&](Item& i) { i.largeStep = step; });
    }
    ErrCode GetLargeIncrement(host::ItemHandle item, float* step) override {
        return Read(item, step, [](Item& i) { return i.largeStep; });
    }

    ErrCode GetID(host::ItemHandle item, std::int32_t* itemId) override {
        // This is the item's number within its dialog, not the id behind its handle.
        return Read(item, itemId, [](Item& i) { return i.number; });
    }
    ErrCode GetDialog(host::ItemHandle item, host::DialogHandle* dialog) override {
        // The handle is made from the stored id without looking the dialog up.
        return Read(item, dialog, [](Item& i) { return HandleOfNumber<host::DialogHandle>(i.dialog); });
    }
    // An item of a kind without a list is the wrong kind of handle.
    ErrCode GetList(host::ItemHandle item, host::ListHandle* list) override {
        const Item* i = m_.FindItem(item);
        if (i == nullptr) return kStaleHandleErr;
        // A list id of 0 means the item has none. This comes before the test of `list`, so an item
        // without a list reports kWrongKindErr even when `list` is null.
        if (i->list == 0) return host::kWrongKindErr;
        if (list == nullptr) return kBadParameterErr;
        *list = HandleOfNumber<host::ListHandle>(i->list);
        return kNoErr;
    }

private:
    ErrCode SetValue(host::ItemHandle item, float value) {
        // The common end of the boolean, integer and float setters. MakeNumeric comes before the
        // model's SetValue, so the item is already numeric when the value arrives.
        return Change(item, !std::isnan(value), [&](Item& i) {
            MakeNumeric(i);
            m_.SetValue(i, value);
        });
    }
    // Units and decimals reshape a text that shows a number; another text stays as it is.
    template <typename F>
    void Reformat(Item& i, F&& change) {
        float ignored = 0;
        // Must run before `change`: the text was written under the old units and might not parse
        // under the new ones. Empty text counts as showing a number, so it is filled from the
        // value, while a text such as "abc" is kept.
        const bool showsNumber = i.text.empty() || TextToValue(i.text, i.units, &ignored);
        change();
        MakeNumeric(i);
        if (showsNumber) m_.SyncFromValue(i);
    }
    void Place(Item& i, const host::PixelRect& rect) {
        i.rect = rect;
        // The dialog is marked as well as the item, because the area the item leaves has to be
        // painted again, and that belongs to the dialog's background.
        if (Dialog* d = m_.FindDialog(i.dialog)) d->dirty = true;
    }
    void LoseFocusUnless(Item& i, bool keep) {
        Dialog* d = m_.FindDialog(i.dialog);
        if (d != nullptr) {
            d->dirty = true;
            // A focus of 0 means that no item has it. The focus of another item is never taken.
            if (!keep && d->focus == i.id) d->focus = 0;
        }
    }
    // A change that does not show: procedures, mask, user data, redraw requests.
    template <typename F>
    ErrCode With(host::ItemHandle item, F&& f) {
        return ChangeRecord(true, m_.FindItem(item), f);
    }
    // A change of what the item shows, when the arguments are `valid`: the item asks for a redraw.
    template <typename F>
    ErrCode Change(host::ItemHandle item, bool valid, F&& f) {
        return ChangeRecord(valid, m_.FindItem(item), [&](Item& i) {
            // `f` runs first and the item is marked afterwards, so `f` must not destroy the item.
            // Refused arguments or a stale handle leave both undone.
            f(i);
            m_.MarkDirty(i);
        });
    }
    template <typename T, typename F>
    ErrCode Read(host::ItemHandle item, T* out, F&& f) {
        return ReadRecord(m_.FindItem(item), out, f);
    }

    // A reference to the model, which must live longer than the suite.
    Impl& m_;
};

}  // namespace

std::unique_ptr<host::ItemSuite> MakeItemSuite(Impl& model) { return std::make_unique<ItemSuiteImpl>(model); }

}  // namespace emu
