// Notifications and tracking: what items and dialogs are told, through their procedures or the
// default handling, while a notifier or tracker handle lives for the length of the call.
#include <algorithm>
#include <cstdint>

#include "dialogs/DialogModel.h"
#include "dialogs/PixelGeometry.h"

namespace emu {

namespace {

// The tracking-mask bit that lets an action reach an item's track procedure; 0 for none.
std::uint32_t MaskBit(host::TrackAction action) {
    // An action that has no case gets 0, and since ItemGesture ANDs the result with the item's
    // mask, such an action goes to DefaultTrackItem even when the item has a track procedure.
    switch (action) {
        case host::kTrackButtonPressedAction:
            return host::kTrackButtonDown;
        case host::kTrackButtonReleasedAction:
            return host::kTrackButtonUp;
        case host::kTrackMouseDragAction:
            return host::kTrackMouseDragged;
        case host::kTrackMouseMoveAction:
            return host::kTrackMouseMoved;
        case host::kTrackKeyAction:
            return host::kTrackKeyDown;
        case host::kTrackNoAction:
            break;
    }
    return 0;
}

// The button state is derived from the action alone: a press or a drag counts as held, anything
// else as up. A release therefore already reports the button as up.
TrackerRecord TrackerFor(const MouseEvent& event, std::uint32_t modifiers) {
    const bool held = event.action == host::kTrackButtonPressedAction || event.action == host::kTrackMouseDragAction;
    return {event.action, held ? host::kMouseButtonDown : host::kMouseButtonUp, event.point, modifiers};
}

}  // namespace

// Takes an id rather than a pointer because the procedure called here may remove the item; callers
// must look the item up again afterwards. An id that no longer finds an item is ignored.
void DialogManager::Impl::NotifyItem(DialogId itemId, const char* kind) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return;
    ScopedRecord<NotifierRecord> scope(notifiers, NewId(), NotifierRecord{kind, itemId, item->dialog});
    if (item->notify != nullptr)
        item->notify(HandleOfNumber<host::ItemHandle>(itemId), scope.AsHandle<host::DialogNotifier>());
    else
        DefaultNotifyItem(*item, scope.Get());
}

// Lets OK and Cancel end a dialog without a procedure of their own. It acts on the user-changed
// notification alone, and only while the dialog is running modal; the last argument of EndModal is
// true for Cancel.
void DialogManager::Impl::DefaultNotifyItem(Item& item, const NotifierRecord& notifier) {
    if (notifier.kind != host::kUserChangedNotifier) return;
    if (item.number != host::kDialogOkItem && item.number != host::kDialogCancelItem) return;
    Dialog* dialog = FindDialog(item.dialog);
    if (dialog != nullptr && IsRunningModal(dialog->id))
        EndModal(*dialog, item.number, item.number == host::kDialogCancelItem);
}

// The record carries item id 0, which marks the notification as the dialog's own.
void DialogManager::Impl::NotifyDialog(DialogId dialogId, const char* kind) {
    Dialog* dialog = FindDialog(dialogId);
    if (dialog == nullptr) return;
    ScopedRecord<NotifierRecord> scope(notifiers, NewId(), NotifierRecord{kind, 0, dialogId});
    if (dialog->notify != nullptr)
        dialog->notify(HandleOfNumber<host::DialogHandle>(dialogId), scope.AsHandle<host::DialogNotifier>());
    else
        DefaultNotifyDialog(*dialog, scope.Get());
}

// Closing a running modal dialog counts as pressing Cancel. A dialog that is not modal is merely
// hidden, so its record and items stay, and a modal one that is not running is left as it is.
void DialogManager::Impl::DefaultNotifyDialog(Dialog& dialog, const NotifierRecord& notifier) {
    if (notifier.kind != host::kCloseHitNotifier) return;
    if (IsRunningModal(dialog.id))
        EndModal(dialog, host::kDialogCancelItem, true);
    else if (!dialog.modal)
        dialog.visible = false;
}

// The result tells ItemGesture whether the tracking is done: true ends it and brings on the click,
// false asks for the next event.
bool DialogManager::Impl::DefaultTrackItem(Item& item, const TrackerRecord& tracker) {
    const host::PixelRect local = LocalRect(item.rect);
    switch (tracker.action) {
        case host::kTrackButtonPressedAction:
        case host::kTrackMouseDragAction:
            if (item.kind == ItemKind::Slider) {
                // The position across the width picks the value: at h 50 in a slider 200 wide the
                // fraction is 0.25, which gives 25 for a range of 0 to 100. Points beyond either
                // end are clamped to that end, and a slider without width gives the minimum
                // instead of dividing by zero.
                const double fraction =
                    local.right > 0 ? std::clamp(tracker.point.h / double(local.right), 0.0, 1.0) : 0.0;
                const auto value = static_cast<float>(item.minimum + fraction * (double(item.maximum) - item.minimum));
                // A drag that stays on the same value sends nothing.
                if (value != item.value) {
                    const DialogId id = item.id;
                    SetValue(item, value);
                    NotifyItem(id, host::kIntermediateChangedNotifier);
                }
            }
            return false;
        case host::kTrackButtonReleasedAction:
            // A slider accepts the release anywhere, as a drag may leave its rectangle; other
            // items must be released inside, so moving off them before letting go cancels the
            // click.
            return item.kind == ItemKind::Slider || Inside(local, tracker.point);
        default:
            return false;
    }
}

bool DialogManager::Impl::DefaultTrackDialog(Dialog& dialog, const TrackerRecord& tracker) {
    return tracker.action == host::kTrackButtonReleasedAction && Inside(LocalRect(dialog.bounds), tracker.point);
}

// Sends the events in order until one of them ends the tracking; the rest are then dropped. The
// item is looked up for each event, because a procedure may have removed, hidden or disabled it
// during the one before.
bool DialogManager::Impl::ItemGesture(DialogId itemId, const std::vector<MouseEvent>& events, std::uint32_t modifiers) {
    for (const MouseEvent& event : events) {
        Item* item = FindItem(itemId);
        if (item == nullptr || !item->visible || !item->enabled) return false;
        bool done = false;
        {
            // The inner block ends the tracker's record before ClickDefault runs, so the handle is
            // gone by the time the click's notifications go out.
            ScopedRecord<TrackerRecord> scope(trackers, NewId(), TrackerFor(event, modifiers));
            if (item->track != nullptr && (item->mask & MaskBit(event.action)) != 0)
                done = item->track(HandleOfNumber<host::ItemHandle>(itemId), scope.AsHandle<host::Tracker>());
            else
                done = DefaultTrackItem(*item, scope.Get());
        }
        if (done) {
            ClickDefault(itemId);
            return true;
        }
    }
    return false;
}

// Works as ItemGesture does, but a dialog has no tracking mask: its procedure gets every event
// sent here. Ended tracking is told as a user change.
bool DialogManager::Impl::DialogGesture(DialogId dialogId, const std::vector<MouseEvent>& events,
                                        std::uint32_t modifiers) {
    for (const MouseEvent& event : events) {
        Dialog* dialog = FindDialog(dialogId);
        if (dialog == nullptr) return false;
        bool done = false;
        {
            ScopedRecord<TrackerRecord> scope(trackers, NewId(), TrackerFor(event, modifiers));
            if (dialog->track != nullptr)
                done = dialog->track(HandleOfNumber<host::DialogHandle>(dialogId), scope.AsHandle<host::Tracker>());
            else
                done = DefaultTrackDialog(*dialog, scope.Get());
        }
        if (done) {
            NotifyDialog(dialogId, host::kUserChangedNotifier);
            return true;
        }
    }
    return false;
}

void DialogManager::Impl::ClickDefault(DialogId itemId) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return;
    Dialog* dialog = FindDialog(item->dialog);
    if (dialog == nullptr) return;
    // A click in a text field moves the focus and sends no user-changed notification, as nothing
    // was edited. This test comes before the one for lists, so a kind that is both is focused.
    if (IsTextField(item->kind)) {
        Focus(*dialog, itemId);
        return;
    }
    if (HasList(item->kind)) return;  // a popup opens its menu: ChooseEntry
    if (item->kind == ItemKind::TextCheckBox) {
        SetValue(*item, item->value != 0 ? 0.0f : 1.0f);
    } else if (IsRadio(item->kind)) {
        // Switches this button on, then walks outwards both ways. With radio buttons of one kind
        // at 4, 5 and 6, a click on 5 clears 4 and 6; a missing number or another kind ends the
        // walk on that side.
        SetValue(*item, 1);
        // The radio group: the run of consecutive item numbers of the same kind of radio button.
        for (int direction : {-1, 1}) {
            // The number is 64 bits wide so that stepping past either end of the 32-bit range is
            // caught by the check below instead of overflowing.
            for (std::int64_t number = std::int64_t{item->number} + direction;; number += direction) {
                if (number < INT32_MIN || number > INT32_MAX) break;
                Item* other = ItemByNumber(*dialog, static_cast<std::int32_t>(number));
                if (other == nullptr || other->kind != item->kind) break;
                SetValue(*other, 0);
            }
        }
    }
    // Sent after the whole group is set, so the procedure sees the final values.
    NotifyItem(itemId, host::kUserChangedNotifier);
}

}  // namespace emu
