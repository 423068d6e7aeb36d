// The colours dialog (resource 16700): where it is opened from, and its initialisation.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceCouleurs = 16700;
// The dialog's names as its callers give them.
inline constexpr const char* kNomDialogueCouleurs = "ÉtiqBidon";
inline constexpr const char* kNomDialogueCouleursPrefs = "ModèleBidon";

// Initialisation routine, run by the dialog manager when the dialog opens: the variant of the
// document's colour model, its items filled from the provisional copies (OuvertureCouleurs.cpp).
host::ErrCode ValeursDefautCouleurs(host::DialogHandle dialog);

// Runs the colours dialog modally under `nom`, DialCouleursAffiche set while it runs; does
// nothing (kNoErr) while it is already up. The dialog manager's code.
host::ErrCode OuvreDialogueCouleurs(const char* nom);
