// The records behind the handles: finding them, creating and destroying dialogs and items, and
// the snapshots that inspection reads.
#include <algorithm>

#include "dialogs/DialogModel.h"
#include "dialogs/PixelGeometry.h"

namespace emu {

using host::ErrCode;
using host::kNoErr;

// The map owns the dialog; the pointer is borrowed and dies when DestroyDialog erases the record.
// Code that calls out to something that may destroy dialogs has to look the id up again
// afterwards.
Dialog* DialogManager::Impl::FindDialog(DialogId id) const {
    auto found = dialogs.find(id);
    return found == dialogs.end() ? nullptr : found->second.get();
}

Item* DialogManager::Impl::FindItem(DialogId id) const {
    auto found = items.find(id);
    return found == items.end() ? nullptr : found->second.get();
}

// The map holds the item's number and not its address, so a list handle is resolved in two steps
// and gives null when either one fails.
Item* DialogManager::Impl::FindList(host::ListHandle list) const {
    auto found = lists.find(NumberOfHandle(list));
    return found == lists.end() ? nullptr : FindItem(found->second);
}

// Goes from the entry's number to its item, then searches that item's entries in order. `item` and
// `index` may be null and are written only on success. The result points into the item's vector,
// so adding or removing entries there can invalidate it.
Entry* DialogManager::Impl::FindEntry(host::EntryHandle entry, Item** item, std::size_t* index) const {
    const DialogId id = NumberOfHandle(entry);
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

// Unlike dialogs and items, the record lies in the map itself, so the pointer is good only until
// that record is erased. The tracker and drawer lookups below work the same way.
NotifierRecord* DialogManager::Impl::FindNotifier(host::DialogNotifier notifier) {
    auto found = notifiers.find(NumberOfHandle(notifier));
    return found == notifiers.end() ? nullptr : &found->second;
}

TrackerRecord* DialogManager::Impl::FindTracker(host::Tracker tracker) {
    auto found = trackers.find(NumberOfHandle(tracker));
    return found == trackers.end() ? nullptr : &found->second;
}

DrawerRecord* DialogManager::Impl::FindDrawer(host::Drawer drawer) {
    auto found = drawers.find(NumberOfHandle(drawer));
    return found == drawers.end() ? nullptr : &found->second;
}

Item* DialogManager::Impl::ItemByNumber(const Dialog& dialog, std::int32_t number) const {
    for (DialogId id : dialog.items) {
        Item* item = FindItem(id);
        if (item != nullptr && item->number == number) return item;
    }
    return nullptr;
}

// Writes `*id` only on success. The window size is asked for before anything is created, so a
// failure leaves no record behind and uses up no id.
ErrCode DialogManager::Impl::NewDialog(host::PluginRef plugin, const char* name, std::int32_t resourceId,
                                       host::DialogStyle style, void* userData, std::int32_t options, bool modal,
                                       DialogId* id) {
    std::int32_t width = 0, height = 0;
    if (!env.DialogWindowSize(plugin, resourceId, &width, &height)) return host::kNotFoundErr;
    const host::PixelRect screen = env.ScreenRect();
    auto dialog = std::make_unique<Dialog>();
    dialog->id = NewId();
    dialog->plugin = plugin;
    dialog->name = name != nullptr ? name : "";
    dialog->resourceId = resourceId;
    dialog->style = style;
    dialog->options = options;
    dialog->userData = userData;
    dialog->modal = modal;
    // Centres the dialog on the screen: 300 pixels on a screen from 0 to 1000 gives left 350 and
    // right 650. One wider than the screen hangs over both sides, as 1200 gives left -100. Right
    // and bottom are derived from left and top, so the rounding of the halves never changes the
    // size.
    dialog->bounds.left = screen.left + (Width(screen) - width) / 2;
    dialog->bounds.top = screen.top + (Height(screen) - height) / 2;
    dialog->bounds.right = dialog->bounds.left + width;
    dialog->bounds.bottom = dialog->bounds.top + height;
    // The reference stays good after the move below, because only the owning pointer changes hands
    // and not the dialog itself.
    Dialog& created = *dialog;
    dialogs.emplace(created.id, std::move(dialog));
    // These two styles get a menu item with an empty rectangle from the start. The dialog has no
    // items yet, so its number cannot clash and the result needs no check; a later NewItem with
    // that number is refused.
    if (!modal && (style == host::kFloatingDialogStyle || style == host::kTabbedFloatingDialogStyle)) {
        DialogId menu = 0;
        NewItem(created, host::kDialogMenuItem, ItemKind::DialogMenu, host::kPopupMenuType, host::PixelRect{}, &menu);
    }
    *id = created.id;
    return kNoErr;
}

void DialogManager::Impl::DestroyDialog(DialogId id) {
    Dialog* dialog = FindDialog(id);
    if (dialog == nullptr) return;
    // A dialog on the modal stack is not erased here. It is ended with the cancel item instead,
    // and a further call does nothing once `ended` is set.
    if (IsOnModalStack(id)) {
        if (!dialog->ended) EndModal(*dialog, host::kDialogCancelItem, true);
        return;
    }
    // A copy, because DestroyItem removes the id from dialog->items while this loop runs.
    const std::vector<DialogId> itemIds = dialog->items;
    for (DialogId item : itemIds) DestroyItem(item);
    dialogs.erase(id);
}

ErrCode DialogManager::Impl::NewItem(Dialog& dialog, std::int32_t number, ItemKind kind, const std::string& type,
                                     const host::PixelRect& rect, DialogId* id) {
    // Keeps numbers unique within a dialog, which ItemByNumber relies on when it returns the first
    // match.
    if (ItemByNumber(dialog, number) != nullptr) return host::kAlreadyExistsErr;
    auto item = std::make_unique<Item>();
    item->id = NewId();
    item->dialog = dialog.id;
    item->number = number;
    item->kind = kind;
    item->type = type;
    item->rect = rect;
    if (kind == ItemKind::Slider) {
        item->minimum = kSliderMinimum;
        item->maximum = kSliderMaximum;
    }
    // The list gets an id of its own, registered so that FindList can lead back to the item. For
    // other kinds no id is assigned here, and DestroyItem takes 0 to mean that there is no list.
    if (HasList(kind)) {
        item->list = NewId();
        lists.emplace(item->list, item->id);
    }
    SyncFromValue(*item);
    dialog.items.push_back(item->id);
    *id = item->id;
    // Comes last because it gives the item away: `item` is null afterwards, so its id has to be
    // stored and handed out first.
    items.emplace(item->id, std::move(item));
    return kNoErr;
}

void DialogManager::Impl::DestroyItem(DialogId id) {
    Item* item = FindItem(id);
    if (item == nullptr) return;
    // Unhooks the item from its dialog first, so that neither the item order nor the focus names
    // an id that no longer exists. Focus 0 means that no item has it.
    if (Dialog* dialog = FindDialog(item->dialog)) {
        dialog->items.erase(std::remove(dialog->items.begin(), dialog->items.end(), id), dialog->items.end());
        if (dialog->focus == id) dialog->focus = 0;
        dialog->dirty = true;
    }
    // The entry and list ids can be read only while the item lives, so their registrations go
    // before the item. Left behind, they would be numbers leading to no item.
    for (const Entry& entry : item->entries) entries.erase(entry.id);
    if (item->list != 0) lists.erase(item->list);
    items.erase(id);
}

// Builds a snapshot by copying, with items in the dialog's own order; an unknown id gives nullopt.
// Draw procedures are reported only as present or not, and entries are copied without their ids.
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
    state.drawProcedure = dialog->draw != nullptr;
    state.plugin = dialog->plugin;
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
        // The stored selection may reach past the text, so it is cut to the text just copied. With
        // five bytes, 3 to 9 becomes 3 to 5, and 8 to 2 becomes 5 to 5. The start is settled first
        // because clamp needs its lower bound to be no greater than its upper one.
        s.selectionStart = std::min(item->selectionStart, s.text.size());
        s.selectionEnd = std::clamp(item->selectionEnd, s.selectionStart, s.text.size());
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
        s.drawProcedure = item->draw != nullptr;
        for (const Entry& entry : item->entries)
            s.entries.push_back(
                {entry.number, entry.text, entry.selected, entry.checked, entry.enabled, entry.separator});
        state.items.push_back(std::move(s));
    }
    return state;
}

}  // namespace emu
