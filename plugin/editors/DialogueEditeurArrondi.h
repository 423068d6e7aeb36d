// The shape editor (resource 17100): the customised label corner's outline on a grid. Its entry
// point and its initialisation.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceEditeurArrondi = 17100;
// The editor's names as its callers give them: the panel's shape button, the panel's menu.
inline constexpr const char* kNomEditeurArrondi = "bidon";
inline constexpr const char* kNomEditeurArrondiMenu = "ModèleBidon";

// Initialisation routine, run by the dialog manager when the dialog opens. For now the window
// opens empty and the routine answers 0; the controls come with the editor's own code.
host::ErrCode ValDefautEditeurArrondiProc(host::DialogHandle dialog);

// Runs the editor modally under `nom`, DialEditeurArrondiAffiche set while it runs; does nothing
// (kNoErr) while it is already up. The dialog manager's code.
host::ErrCode OuvreEditeurArrondi(const char* nom);
