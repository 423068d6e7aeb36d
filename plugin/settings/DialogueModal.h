// Running one of the plug-in's modal dialogs once at a time: its open flag is held set while it
// runs, and a dialog whose flag is set is not opened again.
#pragma once

#include "host/Suites.h"
#include "settings/Reglages.h"

// Runs the plug-in's modal dialog `nom` from resource `ressource` with the initialisation
// routine `init`, `affiche` set while it runs and cleared after; does nothing (kNoErr) while
// `affiche` is already set. The dialog manager's code.
host::ErrCode OuvreDialogueModal(Drapeau& affiche, const char* nom, std::int32_t ressource, host::DialogInitProc init);
