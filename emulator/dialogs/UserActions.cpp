// The user-action engine: acts on the model as a person would (typing, clicking, dragging,
// choosing entries), sending the notifications that person would cause, in order.
#include <algorithm>
#include <cmath>

#include "dialogs/DialogModel.h"
#include "dialogs/PixelGeometry.h"
#include "dialogs/Units.h"
#include "host/Utf8.h"

namespace emu {

using host::ErrCode;
using host::kNoErr;

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx. In "é" (C3 A9), A9 passes the
// test and C3 does not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Brings a byte offset into the text and back to the start of the character it falls in: offset 1
// in "é" becomes 0. The end of the text is a valid boundary and is kept.
std::size_t CharBoundary(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && IsContinuation(text[at])) --at;
    return at;
}

}  // namespace

// A running modal dialog takes every action, whatever name was asked for. Otherwise the search
// runs from the back of `dialogs`, so the last of several dialogs with the same name wins.
// Visibility is left to the caller.
Dialog* DialogManager::Impl::Target(const std::string& name) const {
    if (!modalStack.empty()) return FindDialog(modalStack.back());
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (!it->second->modal && it->second->name == name) return it->second.get();
    return nullptr;
}

// Moves the focus and selects the whole text of a text field, so that typing replaces it. The
// notification is sent only when the selection really changes, and its procedure may remove the
// item or the dialog.
void DialogManager::Impl::Focus(Dialog& dialog, DialogId itemId) {
    dialog.focus = itemId;
    Item* item = FindItem(itemId);
    if (item == nullptr || !IsTextField(item->kind)) return;
    if (item->selectionStart == 0 && item->selectionEnd == item->text.size()) return;
    item->selectionStart = 0;
    item->selectionEnd = item->text.size();
    NotifyItem(itemId, host::kTextSelectionChangeNotifier);
}

// Finishes the edit of the focused item before the user acts elsewhere. `except` is the item about
// to be acted on, whose own edit goes on. The commit can run procedures, so pointers held by the
// caller must be looked up again.
void DialogManager::Impl::CommitPendingEdit(Dialog& dialog, DialogId except) {
    if (dialog.focus != 0 && dialog.focus != except) CommitEdit(dialog.focus);
}

void DialogManager::Impl::CommitEdit(DialogId itemId) {
    Item* item = FindItem(itemId);
    if (item == nullptr || !item->editing) return;
    // Cleared before anything is notified, so a commit that comes in from the procedure finds no
    // edit and does nothing.
    item->editing = false;
    if (ShowsValueAsText(*item)) {
        float value = 0;
        if (!TextToValue(item->text, item->units, &value)) {
            // What the real thing does: the text that does not read as a number is undone.
            item->text = item->textBeforeEdit;
            // The caret goes to the end of the restored text, and no user-changed notification
            // follows because the value is still the old one.
            item->selectionStart = item->selectionEnd = item->text.size();
            MarkDirty(*item);
            return;
        }
        // The text is read in the item's units: "1 in" in a field of points hands 72 to SetValue.
        SetValue(*item, value);
    } else {
        if (item->kind == ItemKind::TextEditScrollingPopup) {
            // The selected entry follows the typed text: all are cleared, then the first entry
            // with exactly this text is selected. A text that matches none leaves the list without
            // a selection.
            for (Entry& entry : item->entries) entry.selected = false;
            for (std::size_t i = 0; i < item->entries.size(); ++i) {
                if (item->entries[i].text == item->text) {
                    SelectEntry(*item, i, true);
                    break;
                }
            }
        }
        item->selectionStart = item->selectionEnd = item->text.size();
        MarkDirty(*item);
    }
    NotifyItem(itemId, host::kUserChangedNotifier);
}

ErrCode DialogManager::Impl::ActionSetValue(DialogId itemId, float value) {
    // Refused before the item is looked up, because a NaN can be neither compared nor rounded to
    // an entry's position below.
    if (std::isnan(value)) return host::kBadParameterErr;
    Item* item = FindItem(itemId);
    if (item == nullptr) return host::kStaleHandleErr;
    switch (item->kind) {
        case ItemKind::Slider:
            SetValue(*item, value);
            // A slider reports the movement and then the finished change, the order a drag would
            // give.
            NotifyItem(itemId, host::kIntermediateChangedNotifier);
            NotifyItem(itemId, host::kUserChangedNotifier);
            return kNoErr;
        case ItemKind::TextCheckBox:
            SetValue(*item, value != 0 ? 1.0f : 0.0f);
            NotifyItem(itemId, host::kUserChangedNotifier);
            return kNoErr;
        case ItemKind::TextRadioButton:
        case ItemKind::PictureRadioButton:
            // Switching on goes through ClickDefault, which also clears the rest of the group and
            // notifies. Switching off clears this button alone, so a group can end up with none
            // selected.
            if (value != 0) {
                ClickDefault(itemId);
            } else {
                SetValue(*item, 0);
                NotifyItem(itemId, host::kUserChangedNotifier);
            }
            return kNoErr;
        case ItemKind::PopupList:
        case ItemKind::PopupMenu:
        case ItemKind::DialogMenu: {
            // The value is taken as the entry's position, rounded to the nearest: 1.6 picks entry
            // 2. Negative positions must be stopped here because ActionChooseEntry takes a
            // negative index as a search by text, and the upper check keeps the cast within 32
            // bits.
            long index = std::lround(value);
            if (index < 0 || index > INT32_MAX) return host::kNotFoundErr;
            return ActionChooseEntry(itemId, static_cast<std::int32_t>(index), "");
        }
        default:
            // What remains must show its value as text and be open to the user, which rules out
            // the static texts even when they show a number.
            if (!ShowsValueAsText(*item) || item->kind == ItemKind::TextStatic ||
                item->kind == ItemKind::TextStaticMultiLine)
                return host::kWrongKindErr;
            SetValue(*item, value);
            NotifyItem(itemId, host::kUserChangedNotifier);
            return kNoErr;
    }
}

// Types character by character, as a keyboard would, with a notification after each one.
// Arguments, handle and kind are checked before anything changes; if a procedure removes the item
// or dialog later on, the action simply stops with kNoErr.
ErrCode DialogManager::Impl::ActionTypeText(DialogId itemId, const std::string& text, bool commit) {
    if (!host::IsValidUtf8(text)) return host::kBadParameterErr;
    Item* item = FindItem(itemId);
    if (item == nullptr) return host::kStaleHandleErr;
    if (!IsTextField(item->kind)) return host::kWrongKindErr;
    Dialog* dialog = FindDialog(item->dialog);
    if (dialog == nullptr) return host::kStaleHandleErr;
    // Kept because committing the other item's edit can run a procedure that closes this dialog,
    // after which the pointer must not be used.
    DialogId dialogId = dialog->id;
    CommitPendingEdit(*dialog, itemId);
    if ((dialog = FindDialog(dialogId)) == nullptr) return kNoErr;
    Focus(*dialog, itemId);
    for (std::size_t at = 0; at < text.size();) {
        // Takes in a whole UTF-8 character, so the text is valid at each notification: "né" is
        // three bytes but two steps, of one byte and two.
        std::size_t length = 1;
        while (at + length < text.size() && IsContinuation(text[at + length])) ++length;
        if ((item = FindItem(itemId)) == nullptr) return kNoErr;
        // Checked for each character, since a procedure may have ended the edit after the last
        // one. The text saved here is what CommitEdit restores if the number cannot be read.
        if (!item->editing) {
            item->textBeforeEdit = item->text;
            item->editing = true;
        }
        // The selection is brought inside the text first, in case it no longer fits. The character
        // then replaces it: with "12 pt" fully selected, typing 7 leaves "7" with the caret at 1,
        // and a following 2 makes "72".
        std::size_t start = std::min(item->selectionStart, item->text.size());
        std::size_t end = std::clamp(item->selectionEnd, start, item->text.size());
        item->text.replace(start, end - start, text, at, length);
        item->selectionStart = item->selectionEnd = start + length;
        MarkDirty(*item);
        at += length;
        NotifyItem(itemId, host::kIntermediateChangedNotifier);
    }
    if ((item = FindItem(itemId)) == nullptr) return kNoErr;
    // Reached without an edit when `text` is empty or a procedure ended the edit. One is started
    // so that the commit below has something to finish.
    if (!item->editing) {
        item->textBeforeEdit = item->text;
        item->editing = true;
    }
    if (commit) CommitEdit(itemId);
    return kNoErr;
}

// Replaces the whole text in one step with a single notification, for an edit whose result is
// already known. `caret` is a byte offset; a negative one means the start, one past the end means
// the end.
ErrCode DialogManager::Impl::ActionEditText(DialogId itemId, const std::string& text, std::int32_t caret) {
    if (!host::IsValidUtf8(text)) return host::kBadParameterErr;
    Item* item = FindItem(itemId);
    if (item == nullptr) return host::kStaleHandleErr;
    if (!IsTextField(item->kind)) return host::kWrongKindErr;
    Dialog* dialog = FindDialog(item->dialog);
    if (dialog == nullptr) return host::kStaleHandleErr;
    CommitPendingEdit(*dialog, itemId);
    if ((item = FindItem(itemId)) == nullptr || (dialog = FindDialog(item->dialog)) == nullptr) return kNoErr;
    // Set directly rather than through Focus, which would select the whole text and send a
    // selection notification.
    dialog->focus = itemId;
    // Further calls during the same edit keep the first saved text, so undoing goes back to before
    // the edit and not just one step.
    if (!item->editing) {
        item->textBeforeEdit = item->text;
        item->editing = true;
    }
    item->text = text;
    item->selectionStart = item->selectionEnd = CharBoundary(item->text, static_cast<std::size_t>(std::max(caret, 0)));
    MarkDirty(*item);
    NotifyItem(itemId, host::kIntermediateChangedNotifier);
    return kNoErr;
}

ErrCode DialogManager::Impl::ActionSelectText(DialogId itemId, std::int32_t start, std::int32_t end) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return host::kStaleHandleErr;
    if (!IsTextField(item->kind)) return host::kWrongKindErr;
    Dialog* dialog = FindDialog(item->dialog);
    if (dialog == nullptr) return host::kStaleHandleErr;
    CommitPendingEdit(*dialog, itemId);
    if ((item = FindItem(itemId)) == nullptr || (dialog = FindDialog(item->dialog)) == nullptr) return kNoErr;
    // The ends may come in either order. Both are then moved back to character boundaries: 0 to 2
    // in "né" selects only "n", because offset 2 lies inside the "é".
    if (start > end) std::swap(start, end);
    std::size_t from = CharBoundary(item->text, static_cast<std::size_t>(std::max(start, 0)));
    std::size_t to = CharBoundary(item->text, static_cast<std::size_t>(std::max(end, 0)));
    dialog->focus = itemId;
    // The focus has moved by now, but an unchanged selection is not notified.
    if (from == item->selectionStart && to == item->selectionEnd) return kNoErr;
    item->selectionStart = from;
    item->selectionEnd = to;
    NotifyItem(itemId, host::kTextSelectionChangeNotifier);
    return kNoErr;
}

// An index of 0 or more picks by position, a negative one picks the first entry with this text,
// passing over separators. Disabled entries and separators are found but refused with
// kItemInactiveErr.
ErrCode DialogManager::Impl::ActionChooseEntry(DialogId itemId, std::int32_t index, const std::string& text) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return host::kStaleHandleErr;
    if (!HasList(item->kind)) return host::kWrongKindErr;
    std::size_t chosen = kNoEntry;
    if (index >= 0) {
        if (static_cast<std::size_t>(index) < item->entries.size()) chosen = static_cast<std::size_t>(index);
    } else {
        for (std::size_t i = 0; i < item->entries.size() && chosen == kNoEntry; ++i)
            if (!item->entries[i].separator && item->entries[i].text == text) chosen = i;
    }
    if (chosen == kNoEntry) return host::kNotFoundErr;
    if (!item->entries[chosen].enabled || item->entries[chosen].separator) return kItemInactiveErr;
    if (Dialog* dialog = FindDialog(item->dialog)) CommitPendingEdit(*dialog, itemId);
    // The commit may have run a procedure that removed the item or shortened its list, so the
    // position is checked again before use.
    if ((item = FindItem(itemId)) == nullptr || chosen >= item->entries.size()) return kNoErr;
    SelectEntry(*item, chosen, true);
    const std::string entryText = item->entries[chosen].text;
    float value = 0;
    // An entry that reads as a number sets the value. One that does not, and any entry of a
    // scrolling popup, is put in the field as plain text.
    if (item->kind == ItemKind::SpinEditPopup && TextToValue(entryText, item->units, &value)) {
        SetValue(*item, value);
    } else if (item->kind == ItemKind::SpinEditPopup || item->kind == ItemKind::TextEditScrollingPopup) {
        item->text = entryText;
        item->selectionStart = item->selectionEnd = item->text.size();
        // Ends an edit under way in this field without committing it, since the chosen entry has
        // replaced what was typed.
        item->editing = false;
    }
    NotifyItem(itemId, host::kIntermediateChangedNotifier);
    NotifyItem(itemId, host::kUserChangedNotifier);
    return kNoErr;
}

namespace {

// The mouse events of a click, a drag or a hover; none for other actions or a drag without points.
std::vector<MouseEvent> Gesture(const DialogAction& action, host::PixelPoint centre) {
    using Kind = DialogAction::Kind;
    // Without points the gesture happens at the centre.
    const host::PixelPoint at = action.points.empty() ? centre : action.points.front();
    switch (action.kind) {
        case Kind::Click:
            return {{host::kTrackButtonPressedAction, at}, {host::kTrackButtonReleasedAction, at}};
        case Kind::Press:
            return {{host::kTrackButtonPressedAction, at}};
        case Kind::Hover:
            return {{host::kTrackMouseMoveAction, at}};
        case Kind::Drag: {
            // A drag needs at least its starting point; the empty result is how Perform learns
            // that it was missing.
            if (action.points.empty()) return {};
            std::vector<MouseEvent> events{{host::kTrackButtonPressedAction, at}};
            // Points A, B, C give a press at A, drags to B and C, and a release at C. A single
            // point gives a press and a release in the same place.
            for (std::size_t i = 1; i < action.points.size(); ++i)
                events.push_back({host::kTrackMouseDragAction, action.points[i]});
            events.push_back({host::kTrackButtonReleasedAction, action.points.back()});
            return events;
        }
        default:
            return {};
    }
}

}  // namespace

// The drag's next event goes to what was pressed, whatever is under the mouse now; once a tracker
// ended the tracking, the rest of the gesture is not sent (as in a Drag).
ErrCode DialogManager::Impl::ContinueGesture(const DialogAction& action) {
    using Kind = DialogAction::Kind;
    if (!gesture || action.points.empty()) return host::kBadParameterErr;
    // Copied because a release clears `gesture` and the procedures called below may change it.
    const PendingGesture pending = *gesture;
    // Cleared before the event is sent, so the gesture is over whatever the tracker answers.
    if (action.kind == Kind::Release) gesture.reset();
    if (pending.ended) return kNoErr;
    const MouseEvent event{
        action.kind == Kind::Release ? host::kTrackButtonReleasedAction : host::kTrackMouseDragAction,
        action.points.front()};
    // Item 0 stands for a press on the dialog's background.
    const bool ended = pending.item != 0 ? ItemGesture(pending.item, {event}, action.modifiers)
                                         : DialogGesture(pending.dialog, {event}, action.modifiers);
    // Remembered for the DragTo and Release actions still to come. After a release `gesture` is
    // empty and there is nothing to mark.
    if (ended && gesture) gesture->ended = true;
    return kNoErr;
}

ErrCode DialogManager::Impl::Perform(const DialogAction& action) {
    using Kind = DialogAction::Kind;
    // Handled before the dialog is looked up, because these belong to the earlier press and not to
    // the dialog or item named in the action.
    if (action.kind == Kind::DragTo || action.kind == Kind::Release) return ContinueGesture(action);
    Dialog* dialog = Target(action.dialog);
    if (dialog == nullptr) return host::kNotFoundErr;
    if (!dialog->visible) return kItemInactiveErr;
    DialogId dialogId = dialog->id;
    if (action.kind == Kind::Close) {
        NotifyDialog(dialogId, host::kCloseHitNotifier);
        return kNoErr;
    }
    if (action.kind == Kind::Move) {
        if (action.points.empty()) return host::kBadParameterErr;
        host::PixelRect& r = dialog->bounds;
        const host::PixelPoint to = action.points.front();
        // The size is kept: top 10, left 20, bottom 110, right 220 moved to h 50, v 60 becomes 60,
        // 50, 160, 250. The right side is built in full before it is assigned, so it reads the old
        // bounds throughout. No notification is sent.
        r = {to.v, to.h, to.v + (r.bottom - r.top), to.h + (r.right - r.left)};
        return kNoErr;
    }

    if (action.item == kDialogBackground) {
        host::PixelPoint centre = Centre(LocalRect(dialog->bounds));
        const std::vector<MouseEvent> events = Gesture(action, centre);
        // No events means either a drag without points or an action that makes no sense on the
        // background, and the two get different errors.
        if (events.empty()) return action.kind == Kind::Drag ? host::kBadParameterErr : host::kWrongKindErr;
        // Recorded before the press is sent, so that a tracker ending it at once can be noted on
        // the next lines.
        if (action.kind == Kind::Press) gesture = PendingGesture{dialogId, 0, false};
        const bool ended = DialogGesture(dialogId, events, action.modifiers);
        if (action.kind == Kind::Press && ended && gesture) gesture->ended = true;
        return kNoErr;
    }

    Item* item = ItemByNumber(*dialog, action.item);
    if (item == nullptr) return host::kNotFoundErr;
    if (!item->visible || !item->enabled) return kItemInactiveErr;
    // The id is taken now because the calls below may run procedures that remove the item.
    DialogId itemId = item->id;
    host::PixelPoint centre = Centre(LocalRect(item->rect));
    switch (action.kind) {
        case Kind::SetValue:
            return ActionSetValue(itemId, action.value);
        case Kind::Step: {
            if (item->kind != ItemKind::Slider && !(ShowsValueAsText(*item) && IsTextField(item->kind)))
                return host::kWrongKindErr;
            // `value` counts steps and may be negative: -2 with a small step of 0.5 takes 10 to 9.
            // ActionSetValue then sends the notifications that suit the kind.
            float step = action.large ? item->largeStep : item->smallStep;
            return ActionSetValue(itemId, item->value + action.value * step);
        }
        case Kind::TypeText:
            return ActionTypeText(itemId, action.text, action.commit);
        case Kind::EditText:
            return ActionEditText(itemId, action.text, action.index);
        case Kind::Commit:
            // Committing a text field with no edit under way is not an error; CommitEdit just does
            // nothing.
            if (!IsTextField(item->kind)) return host::kWrongKindErr;
            CommitEdit(itemId);
            return kNoErr;
        case Kind::SelectText:
            return ActionSelectText(itemId, action.index, action.end);
        case Kind::Click:
        case Kind::Drag:
        case Kind::Hover:
        case Kind::Press: {
            const std::vector<MouseEvent> events = Gesture(action, centre);
            if (events.empty()) return host::kBadParameterErr;
            // Pressing on an item finishes the edit in another field first, while merely passing
            // over it does not. ItemGesture looks the item up again, so it copes if that commit
            // removed it.
            if (action.kind != Kind::Hover) CommitPendingEdit(*dialog, itemId);
            if (action.kind == Kind::Press) gesture = PendingGesture{dialogId, itemId, false};
            const bool ended = ItemGesture(itemId, events, action.modifiers);
            if (action.kind == Kind::Press && ended && gesture) gesture->ended = true;
            return kNoErr;
        }
        // DragTo and Release have already returned through ContinueGesture, so of these three only
        // ChooseEntry gets here.
        case Kind::DragTo:
        case Kind::Release:
        case Kind::ChooseEntry:
            return ActionChooseEntry(itemId, action.index, action.text);
        // Both returned before the item was looked up; the cases stand here to complete the
        // switch.
        case Kind::Close:
        case Kind::Move:
            break;
    }
    return host::kBadParameterErr;
}

}  // namespace emu
