// The About dialog (resource 16600), opened modally from the plug-in's item in the About menu.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceAbout = 16600;
inline constexpr const char* kNomDialogueAbout = "About";

// Initialisation routine. For now the window opens empty and the routine answers 0; the
// dialog's content comes with its own code.
host::ErrCode AboutParDefautProc(host::DialogHandle dialog);
