// The preferred free texts dialog (resource 17200), opened from the panel's free-text menu.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceModifTexteLibre = 17200;
inline constexpr const char* kNomDialogueModifTexteLibre = "bidon";

// Initialisation routine, run by the dialog manager when the dialog opens: the dialog at
// PosDialModifTexteLibre (490 x 220) with its title; each provisional free text a copy of its
// text, shown in its field (ModifTexteLibreCBP.h), item 12 with the keyboard focus; the Cancel,
// Default and OK buttons; DialModifTexteLibreAffiche set. Answers the host's code when an item
// cannot be made (the dialog then does not open), else 0.
host::ErrCode DialModifTexteLibreProc(host::DialogHandle dialog);

// Runs the dialog modally, DialModifTexteLibreAffiche set while it runs; does nothing (kNoErr)
// while it is already up. The dialog manager's code.
host::ErrCode OuvreModifTexteLibre();
