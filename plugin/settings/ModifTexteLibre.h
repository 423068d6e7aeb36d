// The preferred free texts dialog (resource 17200), opened from the panel's free-text menu.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceModifTexteLibre = 17200;
inline constexpr const char* kNomDialogueModifTexteLibre = "bidon";

// Initialisation routine, run by the dialog manager when the dialog opens. For now the window
// opens empty and the routine answers 0; the controls come with the dialog's own code.
host::ErrCode DialModifTexteLibreProc(host::DialogHandle dialog);

// Runs the dialog modally, DialModifTexteLibreAffiche set while it runs; does nothing (kNoErr)
// while it is already up. The dialog manager's code.
host::ErrCode OuvreModifTexteLibre();
