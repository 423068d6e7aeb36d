// The dialog suites of the boundary, each a thin adaptor over the dialog manager's model that
// checks its faults in the order of Conventions.h (SuiteChecks.h). Internal to emulator/dialogs.
#pragma once

#include <memory>

#include "dialogs/DialogModel.h"

namespace emu {

// Each adaptor keeps a reference to `model`, which outlives it.
std::unique_ptr<host::DialogSuite> MakeDialogSuite(DialogManager::Impl& model);
std::unique_ptr<host::DialogGroupSuite> MakeDialogGroupSuite(DialogManager::Impl& model);
std::unique_ptr<host::ItemSuite> MakeItemSuite(DialogManager::Impl& model);
std::unique_ptr<host::ListSuite> MakeListSuite(DialogManager::Impl& model);
std::unique_ptr<host::EntrySuite> MakeEntrySuite(DialogManager::Impl& model);
std::unique_ptr<host::DialogNotifierSuite> MakeNotifierSuite(DialogManager::Impl& model);
std::unique_ptr<host::TrackerSuite> MakeTrackerSuite(DialogManager::Impl& model);
std::unique_ptr<host::DrawerSuite> MakeDrawerSuite(DialogManager::Impl& model);

}  // namespace emu
