// The arrows editor (resource 17000): the customised arrowhead's outline on a grid. Its entry
// point and its initialisation.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceEditeurFleches = 17000;
inline constexpr const char* kNomEditeurFleches = "bidon";

// Initialisation routine, run by the dialog manager when the dialog opens. For now the window
// opens empty and the routine answers 0; the controls come with the editor's own code.
host::ErrCode ValDefautEditeurFlechesProc(host::DialogHandle dialog);

// Runs the editor modally under `nom`, DialEditeurFlechesAffiche set while it runs; does nothing
// (kNoErr) while it is already up. The dialog manager's code.
host::ErrCode OuvreEditeurFleches(const char* nom);
