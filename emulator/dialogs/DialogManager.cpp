// The dialog manager's public face: the suites it offers, the user-action API, inspection and
// rendering, each handed to the model (DialogModel.h).
#include "dialogs/DialogManager.h"

#include "dialogs/DialogModel.h"
#include "dialogs/SuiteAdaptors.h"

namespace emu {

// Turns handles into record numbers on the way in and back into handles on the way out, leaving
// the work to one shared Impl. Every suite adaptor is built over that same Impl, so a change made
// through a suite shows at once in the searches, snapshots and drawings below. The record maps are
// declared before the suite pointers, so they already exist when the adaptors are made and outlive
// them on destruction.
DialogManager::Impl::Impl(DialogManager& manager, DialogEnvironment& environment)
    : owner(manager),
      env(environment),
      dialogSuite(MakeDialogSuite(*this)),
      groupSuite(MakeDialogGroupSuite(*this)),
      itemSuite(MakeItemSuite(*this)),
      listSuite(MakeListSuite(*this)),
      entrySuite(MakeEntrySuite(*this)),
      notifierSuite(MakeNotifierSuite(*this)),
      trackerSuite(MakeTrackerSuite(*this)),
      drawerSuite(MakeDrawerSuite(*this)) {}

DialogManager::DialogManager(DialogEnvironment& environment) : impl_(std::make_unique<Impl>(*this, environment)) {}

// Defaulted here, where Impl is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
DialogManager::~DialogManager() = default;

// The offers receive plain pointers while impl_ keeps ownership, so they must not be used after
// this manager is gone.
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

host::ErrCode DialogManager::Perform(const DialogAction& action) {
    // An action can open a modal dialog whose driver calls Perform again. A click with one nested
    // action counts 1, 2, 1, 0, and only the last step reaches the callback.
    ++performing_;
    const host::ErrCode result = impl_->Perform(action);
    // The count drops before the callback runs, so an action performed from inside the callback
    // counts as outermost and calls it again. A failed action triggers it too.
    if (--performing_ == 0 && afterAction_) afterAction_();
    return result;
}

host::DialogHandle DialogManager::FrontModal() const {
    return impl_->modalStack.empty() ? nullptr : HandleOfNumber<host::DialogHandle>(impl_->modalStack.back());
}

host::DialogHandle DialogManager::FindDialog(std::string_view name) const {
    // Ids only grow and the map is sorted by them, so walking backwards meets the newest first: of
    // 0x100 and 0x105 with the same name, 0x105 is returned.
    for (auto it = impl_->dialogs.rbegin(); it != impl_->dialogs.rend(); ++it)
        if (it->second->name == name) return HandleOfNumber<host::DialogHandle>(it->first);
    return nullptr;
}

host::DialogHandle DialogManager::LastFloating() const {
    for (auto it = impl_->dialogs.rbegin(); it != impl_->dialogs.rend(); ++it)
        if (!it->second->modal) return HandleOfNumber<host::DialogHandle>(it->first);
    return nullptr;
}

std::vector<host::DialogHandle> DialogManager::AllDialogs() const {
    std::vector<host::DialogHandle> all;
    for (const auto& [id, dialog] : impl_->dialogs) all.push_back(HandleOfNumber<host::DialogHandle>(id));
    return all;
}

bool DialogManager::IsRunningModal(host::DialogHandle dialog) const {
    return impl_->IsRunningModal(NumberOfHandle(dialog));
}

std::optional<DialogState> DialogManager::Inspect(host::DialogHandle dialog) const {
    return impl_->Inspect(NumberOfHandle(dialog));
}

DisplayList DialogManager::Render(host::DialogHandle dialog) {
    DisplayList list;
    impl_->DrawDialogInto(NumberOfHandle(dialog), &list);
    return list;
}

DisplayList DialogManager::RenderItem(host::ItemHandle item) {
    DisplayList list;
    // The zero origin puts the item's own corner at (0, 0), wherever its rect lies in the dialog.
    impl_->DrawItemInto(NumberOfHandle(item), &list, {0, 0});
    return list;
}

bool DialogManager::NeedsRedraw(host::DialogHandle dialog) const {
    const Dialog* record = impl_->FindDialog(dialog);
    if (record == nullptr) return false;
    // New records start out dirty, so a dialog reports true before its first drawing.
    if (record->dirty) return true;
    for (DialogId id : record->items)
        if (const Item* item = impl_->FindItem(id); item != nullptr && item->dirty) return true;
    return false;
}

// This refers to the live list, so copy the lines to keep them past ClearErrors.
const std::vector<std::string>& DialogManager::Errors() const { return impl_->errors; }
void DialogManager::ClearErrors() { impl_->errors.clear(); }
void DialogManager::ReportError(std::string line) { impl_->ReportError(std::move(line)); }

}  // namespace emu
