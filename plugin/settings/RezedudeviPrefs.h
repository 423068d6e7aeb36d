// The preferences dialog (resource 16900), opened modally by a double-click on the tool.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourcePrefs = 16900;
inline constexpr const char* kNomDialoguePrefs = "bidon";

// Initialisation routine, run by the dialog manager when the dialog opens. For now the window
// opens empty and the routine answers 0; the controls come with the dialog's own code.
host::ErrCode ValeursDefautProcPrefs(host::DialogHandle dialog);
