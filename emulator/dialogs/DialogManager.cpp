#include "dialogs/DialogManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "dialogs/DialogModel.h"
#include "dialogs/Units.h"

namespace emu {

using host::ErrCode;
using host::kNoErr;

namespace {

struct TypeName {
    const char* name;
    ItemKind kind;
};

constexpr TypeName kTypeNames[] = {
    {host::kSpinEditType, ItemKind::SpinEdit},
    {host::kSpinEditPopupType, ItemKind::SpinEditPopup},
    {host::kPicturePushButtonType, ItemKind::PicturePushButton},
    {host::kPictureRadioButtonType, ItemKind::PictureRadioButton},
    {host::kPictureStaticType, ItemKind::PictureStatic},
    {host::kPopupListType, ItemKind::PopupList},
    {host::kPopupMenuType, ItemKind::PopupMenu},
    {host::kTextEditType, ItemKind::TextEdit},
    {host::kTextEditScrollingPopupType, ItemKind::TextEditScrollingPopup},
    {host::kTextStaticType, ItemKind::TextStatic},
    {host::kTextStaticMultiLineType, ItemKind::TextStaticMultiLine},
    {host::kTextCheckBoxType, ItemKind::TextCheckBox},
    {host::kTextPushButtonType, ItemKind::TextPushButton},
    {host::kTextRadioButtonType, ItemKind::TextRadioButton},
    {host::kSliderType, ItemKind::Slider},
    {host::kFrameType, ItemKind::Frame},
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kMaxModalDepth = 32;

// Text items whose text can show their value once a value, bounds, units or decimals are set.
bool CanShowNumber(ItemKind kind) {
    return kind == ItemKind::TextEdit || kind == ItemKind::TextStatic || kind == ItemKind::TextStaticMultiLine ||
           kind == ItemKind::TextEditScrollingPopup;
}

bool ShowsValueAsText(const Item& item) {
    return item.kind == ItemKind::SpinEdit || item.kind == ItemKind::SpinEditPopup ||
           (item.numeric && CanShowNumber(item.kind));
}

// Lists whose item value is the position of the selected entry.
bool IndexValued(ItemKind kind) {
    return kind == ItemKind::PopupList || kind == ItemKind::PopupMenu || kind == ItemKind::DialogMenu;
}

std::int32_t Width(const host::PixelRect& rect) { return rect.right - rect.left; }
std::int32_t Height(const host::PixelRect& rect) { return rect.bottom - rect.top; }
host::PixelRect LocalRect(const host::PixelRect& rect) { return {0, 0, Height(rect), Width(rect)}; }
bool Inside(const host::PixelRect& rect, host::PixelPoint point) {
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top && point.v < rect.bottom;
}

std::uint32_t MaskBit(std::int32_t action) {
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
        default:
            return 0;
    }
}

bool ButtonHeld(std::int32_t action) {
    return action == host::kTrackButtonPressedAction || action == host::kTrackMouseDragAction;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharBoundary(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && IsContinuation(text[at])) --at;
    return at;
}

void Translate(host::PixelRect& rect, host::PixelPoint by) {
    rect.top += by.v;
    rect.bottom += by.v;
    rect.left += by.h;
    rect.right += by.h;
}

host::PixelPoint Centre(const host::PixelRect& local) { return {local.right / 2, local.bottom / 2}; }

}  // namespace

bool ItemKindFromType(const char* type, ItemKind* kind) {
    if (type == nullptr) return false;
    for (const TypeName& entry : kTypeNames) {
        if (std::strcmp(entry.name, type) == 0) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

bool HasList(ItemKind kind) {
    return kind == ItemKind::SpinEditPopup || kind == ItemKind::PopupList || kind == ItemKind::PopupMenu ||
           kind == ItemKind::TextEditScrollingPopup || kind == ItemKind::DialogMenu;
}

bool IsTextField(ItemKind kind) {
    return kind == ItemKind::TextEdit || kind == ItemKind::SpinEdit || kind == ItemKind::SpinEditPopup ||
           kind == ItemKind::TextEditScrollingPopup;
}

bool IsRadio(ItemKind kind) { return kind == ItemKind::TextRadioButton || kind == ItemKind::PictureRadioButton; }

// ---------------------------------------------------------------------------------------------
// Records

DialogManager::Impl::Impl(DialogManager& manager, DialogEnvironment& environment) : owner(manager), env(environment) {
    CreateSuites(*this);
}

Dialog* DialogManager::Impl::FindDialog(DialogId id) const {
    auto found = dialogs.find(id);
    return found == dialogs.end() ? nullptr : found->second.get();
}

Item* DialogManager::Impl::FindItem(DialogId id) const {
    auto found = items.find(id);
    return found == items.end() ? nullptr : found->second.get();
}

Item* DialogManager::Impl::FindList(host::ListHandle list) const {
    auto found = lists.find(ToId(list));
    return found == lists.end() ? nullptr : FindItem(found->second);
}

Entry* DialogManager::Impl::FindEntry(host::EntryHandle entry, Item** item, std::size_t* index) const {
    DialogId id = ToId(entry);
    auto found = entries.find(id);
    if (found == entries.end()) return nullptr;
    Item* holder = FindItem(found->second);
    if (holder == nullptr) return nullptr;
    for (std::size_t i = 0; i < holder->entries.size(); ++i) {
        if (holder->entries[i].id == id) {
            if (item != nullptr) *item = holder;
            if (index != nullptr) *index = i;
            return &holder->entries[i];
        }
    }
    return nullptr;
}

NotifierRecord* DialogManager::Impl::FindNotifier(host::DialogNotifier notifier) {
    auto found = notifiers.find(ToId(notifier));
    return found == notifiers.end() ? nullptr : &found->second;
}

TrackerRecord* DialogManager::Impl::FindTracker(host::Tracker tracker) {
    auto found = trackers.find(ToId(tracker));
    return found == trackers.end() ? nullptr : &found->second;
}

DrawerRecord* DialogManager::Impl::FindDrawer(host::Drawer drawer) {
    auto found = drawers.find(ToId(drawer));
    return found == drawers.end() ? nullptr : &found->second;
}

Item* DialogManager::Impl::ItemByNumber(const Dialog& dialog, std::int32_t number) const {
    for (DialogId id : dialog.items) {
        Item* item = FindItem(id);
        if (item != nullptr && item->number == number) return item;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Dialogs and items

ErrCode DialogManager::Impl::NewDialog(host::PluginRef plugin, const char* name, std::int32_t resourceId,
                                       host::DialogStyle style, void* userData, std::int32_t options, bool modal,
                                       DialogId* id) {
    std::int32_t width = 0, height = 0;
    if (!env.DialogWindowSize(plugin, resourceId, &width, &height)) return host::kNotFoundErr;
    host::PixelRect screen = env.ScreenRect();
    auto dialog = std::make_unique<Dialog>();
    dialog->id = NewId();
    dialog->plugin = plugin;
    dialog->name = name != nullptr ? name : "";
    dialog->resourceId = resourceId;
    dialog->style = style;
    dialog->options = options;
    dialog->userData = userData;
    dialog->modal = modal;
    dialog->bounds.left = screen.left + (Width(screen) - width) / 2;
    dialog->bounds.top = screen.top + (Height(screen) - height) / 2;
    dialog->bounds.right = dialog->bounds.left + width;
    dialog->bounds.bottom = dialog->bounds.top + height;
    Dialog& created = *dialog;
    dialogs.emplace(created.id, std::move(dialog));
    if (!modal && (style == host::kFloatingDialogStyle || style == host::kTabbedFloatingDialogStyle)) {
        DialogId menu = 0;
        NewItem(created, host::kDialogMenuItem, ItemKind::DialogMenu, host::kPopupMenuType, host::PixelRect{}, &menu);
    }
    *id = created.id;
    return kNoErr;
}

bool DialogManager::Impl::IsRunningModal(DialogId id) const {
    const Dialog* dialog = FindDialog(id);
    return dialog != nullptr && !dialog->ended &&
           std::find(modalStack.begin(), modalStack.end(), id) != modalStack.end();
}

void DialogManager::Impl::EndModal(Dialog& dialog, std::int32_t itemHit, bool cancelled) {
    dialog.ended = true;
    dialog.itemHit = itemHit;
    dialog.cancelled = cancelled;
}

ErrCode DialogManager::Impl::Modal(host::PluginRef plugin, const char* name, std::int32_t resourceId,
                                   host::DialogStyle style, host::DialogInitProc init, void* userData,
                                   std::int32_t options, std::int32_t* itemHit) {
    if (style != host::kModalDialogStyle && style != host::kPopupDialogStyle) return host::kBadParameterErr;
    if (modalStack.size() >= kMaxModalDepth) return host::kCantHappenErr;
    DialogId id = 0;
    ErrCode error = NewDialog(plugin, name, resourceId, style, userData, options, true, &id);
    if (error != kNoErr) return error;
    modalStack.push_back(id);
    auto leave = [&] {
        auto onStack = std::find(modalStack.begin(), modalStack.end(), id);
        if (onStack != modalStack.end()) modalStack.erase(onStack);
        DestroyDialog(id);
    };
    host::DialogHandle handle = ToHandle<host::DialogHandle>(id);
    if (init != nullptr) {
        error = init(handle);
        if (error != kNoErr) {
            leave();
            return error;
        }
    }
    if (IsRunningModal(id) && driver != nullptr) driver->Run(owner, handle);
    Dialog* dialog = FindDialog(id);
    if (dialog != nullptr && !dialog->ended) {
        errors.push_back("modal dialog \"" + dialog->name + "\" (resource " + std::to_string(dialog->resourceId) +
                         ") was still open when its actions ran out: cancelled");
        // As a person pressing Cancel: the plug-in's Cancel handling runs.
        if (Item* cancel = ItemByNumber(*dialog, host::kDialogCancelItem))
            NotifyItem(cancel->id, host::kUserChangedNotifier);
        dialog = FindDialog(id);
        if (dialog != nullptr && !dialog->ended) EndModal(*dialog, host::kDialogCancelItem, true);
    }
    std::int32_t hit = dialog != nullptr ? dialog->itemHit : host::kDialogCancelItem;
    leave();
    if (itemHit != nullptr) *itemHit = hit;
    return kNoErr;
}

void DialogManager::Impl::DestroyDialog(DialogId id) {
    Dialog* dialog = FindDialog(id);
    if (dialog == nullptr) return;
    if (std::find(modalStack.begin(), modalStack.end(), id) != modalStack.end()) {
        // A running modal dialog ends; Modal destroys it when it returns.
        if (!dialog->ended) EndModal(*dialog, host::kDialogCancelItem, true);
        return;
    }
    std::vector<DialogId> itemIds = dialog->items;
    for (DialogId item : itemIds) DestroyItem(item);
    dialogs.erase(id);
}

ErrCode DialogManager::Impl::NewItem(Dialog& dialog, std::int32_t number, ItemKind kind, const std::string& type,
                                     const host::PixelRect& rect, DialogId* id) {
    if (number == kDialogBackground) return host::kBadParameterErr;
    if (ItemByNumber(dialog, number) != nullptr) return host::kAlreadyExistsErr;
    auto item = std::make_unique<Item>();
    item->id = NewId();
    item->dialog = dialog.id;
    item->number = number;
    item->kind = kind;
    item->type = type;
    item->rect = rect;
    if (kind == ItemKind::Slider) {
        item->minimum = 0;
        item->maximum = 100;
    }
    if (HasList(kind)) {
        item->list = NewId();
        lists.emplace(item->list, item->id);
    }
    SyncFromValue(*item);
    dialog.items.push_back(item->id);
    *id = item->id;
    items.emplace(item->id, std::move(item));
    return kNoErr;
}

void DialogManager::Impl::DestroyItem(DialogId id) {
    Item* item = FindItem(id);
    if (item == nullptr) return;
    if (Dialog* dialog = FindDialog(item->dialog)) {
        dialog->items.erase(std::remove(dialog->items.begin(), dialog->items.end(), id), dialog->items.end());
        if (dialog->focus == id) dialog->focus = 0;
        dialog->dirty = true;
    }
    for (const Entry& entry : item->entries) entries.erase(entry.id);
    if (item->list != 0) lists.erase(item->list);
    items.erase(id);
}

// ---------------------------------------------------------------------------------------------
// Values, texts, lists

void DialogManager::Impl::MarkDirty(Item& item) { item.dirty = true; }

void DialogManager::Impl::SetValue(Item& item, float value) {
    if (std::isnan(value)) return;
    item.value = std::clamp(value, item.minimum, item.maximum);
    item.editing = false;
    SyncFromValue(item);
    MarkDirty(item);
}

void DialogManager::Impl::SyncFromValue(Item& item) {
    if (ShowsValueAsText(item)) {
        item.text = ValueToText(item.value, item.units, item.decimals);
        item.selectionStart = item.selectionEnd = item.text.size();
    }
    if (item.kind == ItemKind::SpinEditPopup) {
        for (Entry& entry : item.entries) {
            float entryValue = 0;
            entry.selected = !entry.separator && TextToValue(entry.text, item.units, &entryValue) &&
                             std::fabs(entryValue - item.value) <= 1e-4f * std::max(1.0f, std::fabs(item.value));
        }
        bool first = true;  // single choice: the first match only
        for (Entry& entry : item.entries) {
            if (entry.selected && !first) entry.selected = false;
            if (entry.selected) first = false;
        }
    } else if (IndexValued(item.kind)) {
        long index = std::lround(item.value);
        for (std::size_t i = 0; i < item.entries.size(); ++i)
            item.entries[i].selected = index >= 0 && static_cast<std::size_t>(index) == i;
    }
}

void DialogManager::Impl::SetText(Item& item, std::string text) {
    float value = 0;
    if (ShowsValueAsText(item) && TextToValue(text, item.units, &value)) {
        SetValue(item, value);
        return;
    }
    item.text = std::move(text);
    item.selectionStart = item.selectionEnd = item.text.size();
    item.editing = false;
    MarkDirty(item);
}

std::string DialogManager::Impl::TextOf(const Item& item) const {
    if (IndexValued(item.kind)) {
        std::size_t active = ActiveEntry(item);
        if (active != kNone) return item.entries[active].text;
    }
    return item.text;
}

Entry& DialogManager::Impl::InsertEntry(Item& item, std::size_t index) {
    Entry entry;
    entry.id = NewId();
    entries.emplace(entry.id, item.id);
    MarkDirty(item);
    return *item.entries.insert(item.entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
}

void DialogManager::Impl::RemoveEntry(Item& item, std::size_t index) {
    entries.erase(item.entries[index].id);
    item.entries.erase(item.entries.begin() + static_cast<std::ptrdiff_t>(index));
    MarkDirty(item);
}

void DialogManager::Impl::ClearEntries(Item& item) {
    for (const Entry& entry : item.entries) entries.erase(entry.id);
    item.entries.clear();
    MarkDirty(item);
}

void DialogManager::Impl::SelectEntry(Item& item, std::size_t index, bool selected) {
    if (selected)
        for (Entry& other : item.entries) other.selected = false;
    item.entries[index].selected = selected;
    if (selected && IndexValued(item.kind)) item.value = static_cast<float>(index);
    MarkDirty(item);
}

std::size_t DialogManager::Impl::ActiveEntry(const Item& item) const {
    for (std::size_t i = 0; i < item.entries.size(); ++i)
        if (item.entries[i].selected) return i;
    return kNone;
}

// ---------------------------------------------------------------------------------------------
// Notifications

void DialogManager::Impl::NotifyItem(DialogId itemId, const char* kind) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return;
    ScopedRecord<NotifierRecord> scope(notifiers, NewId(), NotifierRecord{kind, itemId, item->dialog});
    if (item->notify != nullptr)
        item->notify(ToHandle<host::ItemHandle>(itemId), scope.handle<host::DialogNotifier>());
    else
        DefaultNotifyItem(*item, scope.Get());
}

void DialogManager::Impl::DefaultNotifyItem(Item& item, const NotifierRecord& notifier) {
    if (notifier.kind != host::kUserChangedNotifier) return;
    if (item.number != host::kDialogOkItem && item.number != host::kDialogCancelItem) return;
    Dialog* dialog = FindDialog(item.dialog);
    if (dialog != nullptr && IsRunningModal(dialog->id))
        EndModal(*dialog, item.number, item.number == host::kDialogCancelItem);
}

void DialogManager::Impl::NotifyDialog(DialogId dialogId, const char* kind) {
    Dialog* dialog = FindDialog(dialogId);
    if (dialog == nullptr) return;
    ScopedRecord<NotifierRecord> scope(notifiers, NewId(), NotifierRecord{kind, 0, dialogId});
    if (dialog->notify != nullptr)
        dialog->notify(ToHandle<host::DialogHandle>(dialogId), scope.handle<host::DialogNotifier>());
    else
        DefaultNotifyDialog(*dialog, scope.Get());
}

void DialogManager::Impl::DefaultNotifyDialog(Dialog& dialog, const NotifierRecord& notifier) {
    if (notifier.kind != host::kCloseHitNotifier) return;
    if (IsRunningModal(dialog.id))
        EndModal(dialog, host::kDialogCancelItem, true);
    else if (!dialog.modal)
        dialog.visible = false;
}

// ---------------------------------------------------------------------------------------------
// Tracking

bool DialogManager::Impl::DefaultTrackItem(Item& item, const TrackerRecord& tracker) {
    host::PixelRect local = LocalRect(item.rect);
    switch (tracker.action) {
        case host::kTrackButtonPressedAction:
        case host::kTrackMouseDragAction:
            if (item.kind == ItemKind::Slider) {
                double fraction = local.right > 0 ? std::clamp(tracker.point.h / double(local.right), 0.0, 1.0) : 0.0;
                float value = static_cast<float>(item.minimum + fraction * (double(item.maximum) - item.minimum));
                if (value != item.value) {
                    DialogId id = item.id;
                    SetValue(item, value);
                    NotifyItem(id, host::kIntermediateChangedNotifier);
                }
            }
            return false;
        case host::kTrackButtonReleasedAction:
            return item.kind == ItemKind::Slider || Inside(local, tracker.point);
        default:
            return false;
    }
}

bool DialogManager::Impl::DefaultTrackDialog(Dialog& dialog, const TrackerRecord& tracker) {
    return tracker.action == host::kTrackButtonReleasedAction && Inside(LocalRect(dialog.bounds), tracker.point);
}

void DialogManager::Impl::ItemGesture(DialogId itemId, const std::vector<MouseEvent>& events, std::uint32_t modifiers) {
    for (const MouseEvent& event : events) {
        Item* item = FindItem(itemId);
        if (item == nullptr || !item->visible || !item->enabled) return;
        bool done = false;
        {
            TrackerRecord record{event.action, ButtonHeld(event.action) ? host::kMouseButtonDown : host::kMouseButtonUp,
                                 event.point, modifiers};
            ScopedRecord<TrackerRecord> scope(trackers, NewId(), record);
            if (item->track != nullptr && (item->mask & MaskBit(event.action)) != 0)
                done = item->track(ToHandle<host::ItemHandle>(itemId), scope.handle<host::Tracker>());
            else
                done = DefaultTrackItem(*item, scope.Get());
        }
        if (done) {
            ClickDefault(itemId);
            return;
        }
    }
}

void DialogManager::Impl::DialogGesture(DialogId dialogId, const std::vector<MouseEvent>& events,
                                        std::uint32_t modifiers) {
    for (const MouseEvent& event : events) {
        Dialog* dialog = FindDialog(dialogId);
        if (dialog == nullptr) return;
        bool done = false;
        {
            TrackerRecord record{event.action, ButtonHeld(event.action) ? host::kMouseButtonDown : host::kMouseButtonUp,
                                 event.point, modifiers};
            ScopedRecord<TrackerRecord> scope(trackers, NewId(), record);
            if (dialog->track != nullptr)
                done = dialog->track(ToHandle<host::DialogHandle>(dialogId), scope.handle<host::Tracker>());
            else
                done = DefaultTrackDialog(*dialog, scope.Get());
        }
        if (done) {
            NotifyDialog(dialogId, host::kUserChangedNotifier);
            return;
        }
    }
}

void DialogManager::Impl::ClickDefault(DialogId itemId) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return;
    Dialog* dialog = FindDialog(item->dialog);
    if (dialog == nullptr) return;
    if (IsTextField(item->kind)) {
        Focus(*dialog, itemId);
        return;
    }
    if (HasList(item->kind)) return;  // a popup opens its menu: ChooseEntry
    if (item->kind == ItemKind::TextCheckBox) {
        SetValue(*item, item->value != 0 ? 0.0f : 1.0f);
    } else if (IsRadio(item->kind)) {
        SetValue(*item, 1);
        // The radio group: the run of consecutive item numbers of the same kind of radio button.
        for (int direction : {-1, 1}) {
            for (std::int64_t number = std::int64_t{item->number} + direction;; number += direction) {
                if (number < INT32_MIN || number > INT32_MAX) break;
                Item* other = ItemByNumber(*dialog, static_cast<std::int32_t>(number));
                if (other == nullptr || other->kind != item->kind) break;
                SetValue(*other, 0);
            }
        }
    }
    NotifyItem(itemId, host::kUserChangedNotifier);
}

// ---------------------------------------------------------------------------------------------
// User actions

Dialog* DialogManager::Impl::Target(const std::string& name) const {
    if (!modalStack.empty()) return FindDialog(modalStack.back());
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (!it->second->modal && it->second->name == name) return it->second.get();
    return nullptr;
}

void DialogManager::Impl::Focus(Dialog& dialog, DialogId itemId) {
    dialog.focus = itemId;
    Item* item = FindItem(itemId);
    if (item == nullptr || !IsTextField(item->kind)) return;
    if (item->selectionStart == 0 && item->selectionEnd == item->text.size()) return;
    item->selectionStart = 0;
    item->selectionEnd = item->text.size();
    NotifyItem(itemId, host::kTextSelectionChangeNotifier);
}

void DialogManager::Impl::CommitPendingEdit(Dialog& dialog, DialogId except) {
    if (dialog.focus != 0 && dialog.focus != except) CommitEdit(dialog.focus);
}

void DialogManager::Impl::CommitEdit(DialogId itemId) {
    Item* item = FindItem(itemId);
    if (item == nullptr || !item->editing) return;
    item->editing = false;
    if (ShowsValueAsText(*item)) {
        float value = 0;
        if (!TextToValue(item->text, item->units, &value)) {
            // What the real thing does: the text that does not read as a number is undone.
            item->text = item->textBeforeEdit;
            item->selectionStart = item->selectionEnd = item->text.size();
            MarkDirty(*item);
            return;
        }
        SetValue(*item, value);
    } else {
        if (item->kind == ItemKind::TextEditScrollingPopup) {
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
    if (std::isnan(value)) return host::kBadParameterErr;
    Item* item = FindItem(itemId);
    if (item == nullptr) return host::kStaleHandleErr;
    switch (item->kind) {
        case ItemKind::Slider:
            SetValue(*item, value);
            NotifyItem(itemId, host::kIntermediateChangedNotifier);
            NotifyItem(itemId, host::kUserChangedNotifier);
            return kNoErr;
        case ItemKind::TextCheckBox:
            SetValue(*item, value != 0 ? 1.0f : 0.0f);
            NotifyItem(itemId, host::kUserChangedNotifier);
            return kNoErr;
        case ItemKind::TextRadioButton:
        case ItemKind::PictureRadioButton:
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
            long index = std::lround(value);
            if (index < 0 || index > INT32_MAX) return host::kNotFoundErr;
            return ActionChooseEntry(itemId, static_cast<std::int32_t>(index), "");
        }
        default:
            if (!ShowsValueAsText(*item) || item->kind == ItemKind::TextStatic ||
                item->kind == ItemKind::TextStaticMultiLine)
                return host::kWrongKindErr;
            SetValue(*item, value);
            NotifyItem(itemId, host::kUserChangedNotifier);
            return kNoErr;
    }
}

ErrCode DialogManager::Impl::ActionTypeText(DialogId itemId, const std::string& text, bool commit) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return host::kStaleHandleErr;
    if (!IsTextField(item->kind)) return host::kWrongKindErr;
    Dialog* dialog = FindDialog(item->dialog);
    if (dialog == nullptr) return host::kStaleHandleErr;
    DialogId dialogId = dialog->id;
    CommitPendingEdit(*dialog, itemId);
    if ((dialog = FindDialog(dialogId)) == nullptr) return kNoErr;
    Focus(*dialog, itemId);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        while (at + length < text.size() && IsContinuation(text[at + length])) ++length;
        if ((item = FindItem(itemId)) == nullptr) return kNoErr;
        if (!item->editing) {
            item->textBeforeEdit = item->text;
            item->editing = true;
        }
        std::size_t start = std::min(item->selectionStart, item->text.size());
        std::size_t end = std::clamp(item->selectionEnd, start, item->text.size());
        item->text.replace(start, end - start, text, at, length);
        item->selectionStart = item->selectionEnd = start + length;
        MarkDirty(*item);
        at += length;
        NotifyItem(itemId, host::kIntermediateChangedNotifier);
    }
    if ((item = FindItem(itemId)) == nullptr) return kNoErr;
    if (!item->editing) {
        item->textBeforeEdit = item->text;
        item->editing = true;
    }
    if (commit) CommitEdit(itemId);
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
    if (start > end) std::swap(start, end);
    std::size_t from = CharBoundary(item->text, static_cast<std::size_t>(std::max(start, 0)));
    std::size_t to = CharBoundary(item->text, static_cast<std::size_t>(std::max(end, 0)));
    dialog->focus = itemId;
    if (from == item->selectionStart && to == item->selectionEnd) return kNoErr;
    item->selectionStart = from;
    item->selectionEnd = to;
    NotifyItem(itemId, host::kTextSelectionChangeNotifier);
    return kNoErr;
}

ErrCode DialogManager::Impl::ActionChooseEntry(DialogId itemId, std::int32_t index, const std::string& text) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return host::kStaleHandleErr;
    if (!HasList(item->kind)) return host::kWrongKindErr;
    std::size_t chosen = kNone;
    if (index >= 0) {
        if (static_cast<std::size_t>(index) < item->entries.size()) chosen = static_cast<std::size_t>(index);
    } else {
        for (std::size_t i = 0; i < item->entries.size() && chosen == kNone; ++i)
            if (!item->entries[i].separator && item->entries[i].text == text) chosen = i;
    }
    if (chosen == kNone) return host::kNotFoundErr;
    if (!item->entries[chosen].enabled || item->entries[chosen].separator) return kItemInactiveErr;
    if (Dialog* dialog = FindDialog(item->dialog)) CommitPendingEdit(*dialog, itemId);
    if ((item = FindItem(itemId)) == nullptr || chosen >= item->entries.size()) return kNoErr;
    SelectEntry(*item, chosen, true);
    const std::string entryText = item->entries[chosen].text;
    float value = 0;
    if (item->kind == ItemKind::SpinEditPopup && TextToValue(entryText, item->units, &value)) {
        SetValue(*item, value);
    } else if (item->kind == ItemKind::SpinEditPopup || item->kind == ItemKind::TextEditScrollingPopup) {
        item->text = entryText;
        item->selectionStart = item->selectionEnd = item->text.size();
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
    const host::PixelPoint at = action.points.empty() ? centre : action.points.front();
    switch (action.kind) {
        case Kind::Click:
            return {{host::kTrackButtonPressedAction, at}, {host::kTrackButtonReleasedAction, at}};
        case Kind::Hover:
            return {{host::kTrackMouseMoveAction, at}};
        case Kind::Drag: {
            if (action.points.empty()) return {};
            std::vector<MouseEvent> events{{host::kTrackButtonPressedAction, at}};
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

ErrCode DialogManager::Impl::Perform(const DialogAction& action) {
    using Kind = DialogAction::Kind;
    Dialog* dialog = Target(action.dialog);
    if (dialog == nullptr) return host::kNotFoundErr;
    if (!dialog->visible) return kItemInactiveErr;
    DialogId dialogId = dialog->id;
    if (action.kind == Kind::Close) {
        NotifyDialog(dialogId, host::kCloseHitNotifier);
        return kNoErr;
    }

    if (action.item == kDialogBackground) {
        host::PixelPoint centre = Centre(LocalRect(dialog->bounds));
        const std::vector<MouseEvent> events = Gesture(action, centre);
        if (events.empty()) return action.kind == Kind::Drag ? host::kBadParameterErr : host::kWrongKindErr;
        DialogGesture(dialogId, events, action.modifiers);
        return kNoErr;
    }

    Item* item = ItemByNumber(*dialog, action.item);
    if (item == nullptr) return host::kNotFoundErr;
    if (!item->visible || !item->enabled) return kItemInactiveErr;
    DialogId itemId = item->id;
    host::PixelPoint centre = Centre(LocalRect(item->rect));
    switch (action.kind) {
        case Kind::SetValue:
            return ActionSetValue(itemId, action.value);
        case Kind::Step: {
            if (item->kind != ItemKind::Slider && !(ShowsValueAsText(*item) && IsTextField(item->kind)))
                return host::kWrongKindErr;
            float step = action.large ? item->largeStep : item->smallStep;
            return ActionSetValue(itemId, item->value + action.value * step);
        }
        case Kind::TypeText:
            return ActionTypeText(itemId, action.text, action.commit);
        case Kind::Commit:
            if (!IsTextField(item->kind)) return host::kWrongKindErr;
            CommitEdit(itemId);
            return kNoErr;
        case Kind::SelectText:
            return ActionSelectText(itemId, action.index, action.end);
        case Kind::Click:
        case Kind::Drag:
        case Kind::Hover: {
            const std::vector<MouseEvent> events = Gesture(action, centre);
            if (events.empty()) return host::kBadParameterErr;
            if (action.kind != Kind::Hover) CommitPendingEdit(*dialog, itemId);
            ItemGesture(itemId, events, action.modifiers);
            return kNoErr;
        }
        case Kind::ChooseEntry:
            return ActionChooseEntry(itemId, action.index, action.text);
        case Kind::Close:
            break;
    }
    return host::kBadParameterErr;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void DialogManager::Impl::Record(DrawerRecord& drawer, DrawRecord record) {
    if (drawer.out == nullptr) return;
    if (record.op == DrawOp::Clear)
        StandardColourRGB(host::kBackgroundColour, &record.colour);
    else
        record.colour = drawer.colour;
    record.font = drawer.font;
    Translate(record.rect, drawer.origin);
    for (host::PixelPoint& point : record.points) {
        point.h += drawer.origin.h;
        point.v += drawer.origin.v;
    }
    record.item = drawer.item;
    record.clip = drawer.bounds;
    Translate(record.clip, drawer.origin);
    drawer.out->push_back(std::move(record));
}

void DialogManager::Impl::DefaultDrawDialog(Dialog&, DrawerRecord& drawer) {
    DrawRecord clear;
    clear.op = DrawOp::Clear;
    clear.rect = drawer.bounds;
    Record(drawer, std::move(clear));
}

void DialogManager::Impl::DefaultDrawItem(Item& item, DrawerRecord& drawer) {
    const host::RGBColour16 savedColour = drawer.colour;
    const host::DialogFont savedFont = drawer.font;
    const host::PixelRect box = LocalRect(item.rect);
    auto colour = [&](std::int32_t standard) { StandardColourRGB(standard, &drawer.colour); };
    auto shape = [&](DrawOp op, host::PixelRect rect) {
        DrawRecord record;
        record.op = op;
        record.rect = rect;
        Record(drawer, std::move(record));
    };
    auto text = [&](host::PixelRect rect, const std::string& content, std::int32_t justification) {
        DrawRecord record;
        record.op = DrawOp::TextInBox;
        record.rect = rect;
        record.text = content;
        record.justification = justification;
        Record(drawer, std::move(record));
    };
    const std::int32_t ink = item.enabled ? host::kBlackColour : host::kDisabledColour;
    drawer.font = item.font;

    switch (item.kind) {
        case ItemKind::Frame:
            colour(host::kShadowColour);
            shape(DrawOp::FrameRect, box);
            break;
        case ItemKind::TextStatic:
        case ItemKind::TextStaticMultiLine:
            colour(ink);
            text(box, item.text, item.justification);
            break;
        case ItemKind::TextEdit:
        case ItemKind::SpinEdit:
        case ItemKind::SpinEditPopup:
        case ItemKind::TextEditScrollingPopup:
            colour(host::kTextEditBackgroundColour);
            shape(DrawOp::FillRect, box);
            colour(host::kShadowColour);
            shape(DrawOp::FrameRect, box);
            colour(ink);
            text(box, item.text, item.justification);
            break;
        case ItemKind::TextPushButton:
            colour(host::kButtonUpColour);
            shape(DrawOp::FillRect, box);
            colour(host::kShadowColour);
            shape(DrawOp::FrameRect, box);
            colour(ink);
            text(box, item.text, host::kJustifyTextCentre);
            break;
        case ItemKind::TextCheckBox:
        case ItemKind::TextRadioButton: {
            bool round = item.kind == ItemKind::TextRadioButton;
            colour(ink);
            shape(round ? DrawOp::FrameOval : DrawOp::FrameRect, {0, 0, 12, 12});
            if (item.value != 0) shape(round ? DrawOp::FillOval : DrawOp::FillRect, {3, 3, 9, 9});
            text({0, 16, box.bottom, box.right}, item.text, host::kJustifyTextLeft);
            break;
        }
        case ItemKind::PicturePushButton:
        case ItemKind::PictureRadioButton:
        case ItemKind::PictureStatic: {
            std::int32_t picture = item.value != 0 && item.selectedPicture != 0 ? item.selectedPicture : item.picture;
            if (picture != 0) {
                DrawRecord record;
                record.op = DrawOp::Picture;
                record.resourceId = picture;
                record.points = {{0, 0}};
                Record(drawer, std::move(record));
            }
            break;
        }
        case ItemKind::PopupList:
        case ItemKind::PopupMenu:
            colour(host::kButtonUpColour);
            shape(DrawOp::FillRect, box);
            colour(host::kShadowColour);
            shape(DrawOp::FrameRect, box);
            colour(ink);
            text(box, TextOf(item), host::kJustifyTextLeft);
            break;
        case ItemKind::Slider: {
            double span = double(item.maximum) - item.minimum;
            double fraction = span > 0 ? (double(item.value) - item.minimum) / span : 0.0;
            auto thumb = static_cast<std::int32_t>(std::lround(fraction * box.right));
            colour(host::kShadowColour);
            DrawRecord track;
            track.op = DrawOp::Line;
            track.points = {{0, box.bottom / 2}, {box.right, box.bottom / 2}};
            Record(drawer, std::move(track));
            colour(ink);
            shape(DrawOp::FillRect, {0, thumb - 2, box.bottom, thumb + 2});
            break;
        }
        case ItemKind::DialogMenu:
            break;
    }
    drawer.colour = savedColour;
    drawer.font = savedFont;
}

void DialogManager::Impl::DrawItemInto(DialogId itemId, DisplayList* out, host::PixelPoint origin) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return;
    DrawerRecord record{out, origin, LocalRect(item->rect), {}, item->font, item->number};
    ScopedRecord<DrawerRecord> scope(drawers, NewId(), record);
    if (item->draw != nullptr)
        item->draw(ToHandle<host::ItemHandle>(itemId), scope.handle<host::Drawer>());
    else
        DefaultDrawItem(*item, scope.Get());
}

void DialogManager::Impl::DrawDialogInto(DialogId dialogId, DisplayList* out) {
    Dialog* dialog = FindDialog(dialogId);
    if (dialog == nullptr) return;
    {
        DrawerRecord record{out, {0, 0}, LocalRect(dialog->bounds), {}, host::kDefaultFont, 0};
        ScopedRecord<DrawerRecord> scope(drawers, NewId(), record);
        if (dialog->draw != nullptr)
            dialog->draw(ToHandle<host::DialogHandle>(dialogId), scope.handle<host::Drawer>());
        else
            DefaultDrawDialog(*dialog, scope.Get());
    }
    if ((dialog = FindDialog(dialogId)) == nullptr) return;
    const std::vector<DialogId> order = dialog->items;
    for (DialogId itemId : order) {
        Item* item = FindItem(itemId);
        if (item == nullptr || !item->visible || item->kind == ItemKind::DialogMenu) continue;
        DrawItemInto(itemId, out, {item->rect.left, item->rect.top});
    }
    if ((dialog = FindDialog(dialogId)) == nullptr) return;
    dialog->dirty = false;
    for (DialogId itemId : dialog->items)
        if (Item* item = FindItem(itemId)) item->dirty = false;
}

// ---------------------------------------------------------------------------------------------
// Inspection

std::optional<DialogState> DialogManager::Impl::Inspect(DialogId id) const {
    const Dialog* dialog = FindDialog(id);
    if (dialog == nullptr) return std::nullopt;
    DialogState state;
    state.name = dialog->name;
    state.title = dialog->title;
    state.resourceId = dialog->resourceId;
    state.style = dialog->style;
    state.options = dialog->options;
    state.modal = dialog->modal;
    state.visible = dialog->visible;
    state.bounds = dialog->bounds;
    state.dockGroup = dialog->dockGroup;
    state.dockCode = dialog->dockCode;
    state.tabIcon = dialog->tabIcon;
    state.tabIconSelected = dialog->tabIconSelected;
    state.redrawRequests = dialog->redrawRequests;
    for (DialogId itemId : dialog->items) {
        const Item* item = FindItem(itemId);
        if (item == nullptr) continue;
        ItemState s;
        s.number = item->number;
        s.type = item->type;
        s.rect = item->rect;
        s.visible = item->visible;
        s.enabled = item->enabled;
        s.focus = dialog->focus == itemId;
        s.value = item->value;
        s.minimum = item->minimum;
        s.maximum = item->maximum;
        s.smallStep = item->smallStep;
        s.largeStep = item->largeStep;
        s.text = TextOf(*item);
        s.tooltip = item->tip;
        s.units = item->units;
        s.decimals = item->decimals;
        s.font = item->font;
        s.justification = item->justification;
        s.style = item->style;
        s.pictureId = item->picture;
        s.selectedPictureId = item->selectedPicture;
        s.mask = item->mask;
        s.redrawRequests = item->redrawRequests;
        for (const Entry& entry : item->entries)
            s.entries.push_back(
                {entry.number, entry.text, entry.selected, entry.checked, entry.enabled, entry.separator});
        state.items.push_back(std::move(s));
    }
    return state;
}

// ---------------------------------------------------------------------------------------------
// DialogManager

DialogManager::DialogManager(DialogEnvironment& environment) : impl_(std::make_unique<Impl>(*this, environment)) {}

DialogManager::~DialogManager() = default;

void DialogManager::OfferSuites(host::SuiteOffers& offers) {
    offers.Offer<host::DialogSuite>(impl_->dialogSuite.get());
    offers.Offer<host::DialogGroupSuite>(impl_->groupSuite.get());
    offers.Offer<host::ItemSuite>(impl_->itemSuite.get());
    offers.Offer<host::ListSuite>(impl_->listSuite.get());
    offers.Offer<host::EntrySuite>(impl_->entrySuite.get());
    offers.Offer<host::DialogNotifierSuite>(impl_->notifierSuite.get());
    offers.Offer<host::TrackerSuite>(impl_->trackerSuite.get());
    offers.Offer<host::DrawerSuite>(impl_->drawerSuite.get());
}

host::DialogSuite& DialogManager::Dialogs() { return *impl_->dialogSuite; }
host::DialogGroupSuite& DialogManager::Groups() { return *impl_->groupSuite; }
host::ItemSuite& DialogManager::Items() { return *impl_->itemSuite; }
host::ListSuite& DialogManager::Lists() { return *impl_->listSuite; }
host::EntrySuite& DialogManager::Entries() { return *impl_->entrySuite; }
host::DialogNotifierSuite& DialogManager::Notifiers() { return *impl_->notifierSuite; }
host::TrackerSuite& DialogManager::Trackers() { return *impl_->trackerSuite; }
host::DrawerSuite& DialogManager::Drawers() { return *impl_->drawerSuite; }

void DialogManager::SetModalDriver(ModalDriver* driver) { impl_->driver = driver; }

ErrCode DialogManager::Perform(const DialogAction& action) { return impl_->Perform(action); }

host::DialogHandle DialogManager::FrontModal() const {
    return impl_->modalStack.empty() ? nullptr : ToHandle<host::DialogHandle>(impl_->modalStack.back());
}

host::DialogHandle DialogManager::FindDialog(std::string_view name) const {
    for (auto it = impl_->dialogs.rbegin(); it != impl_->dialogs.rend(); ++it)
        if (it->second->name == name) return ToHandle<host::DialogHandle>(it->first);
    return nullptr;
}

std::vector<host::DialogHandle> DialogManager::AllDialogs() const {
    std::vector<host::DialogHandle> all;
    for (const auto& [id, dialog] : impl_->dialogs) all.push_back(ToHandle<host::DialogHandle>(id));
    return all;
}

bool DialogManager::IsRunningModal(host::DialogHandle dialog) const { return impl_->IsRunningModal(ToId(dialog)); }

std::optional<DialogState> DialogManager::Inspect(host::DialogHandle dialog) const {
    return impl_->Inspect(ToId(dialog));
}

DisplayList DialogManager::Render(host::DialogHandle dialog) {
    DisplayList list;
    impl_->DrawDialogInto(ToId(dialog), &list);
    return list;
}

DisplayList DialogManager::RenderItem(host::ItemHandle item) {
    DisplayList list;
    impl_->DrawItemInto(ToId(item), &list, {0, 0});
    return list;
}

bool DialogManager::NeedsRedraw(host::DialogHandle dialog) const {
    const Dialog* record = impl_->FindDialog(dialog);
    if (record == nullptr) return false;
    if (record->dirty) return true;
    for (DialogId id : record->items)
        if (const Item* item = impl_->FindItem(id); item != nullptr && item->dirty) return true;
    return false;
}

const std::vector<std::string>& DialogManager::Errors() const { return impl_->errors; }
void DialogManager::ClearErrors() { impl_->errors.clear(); }
void DialogManager::ReportError(std::string line) { impl_->errors.push_back(std::move(line)); }

}  // namespace emu
