// The floating panel "Rededozuru" (dialog resource 16400). For now it is created empty: its
// initialisation derives the current settings from their defaults, places the modal dialogs,
// restores the docking and shows or hides the panel; its items come with the panel's own code.
#pragma once

#include "host/BaseADMDialog.h"

class RezedudeviDialogue : public host::BaseADMDialog {
public:
    explicit RezedudeviDialogue(host::PluginRef plugin);
    ~RezedudeviDialogue() override;

    host::ErrCode Init() override;

    // Inert (0: tool not selected) or working (1).
    void ActiveZones(int active);
};

inline constexpr std::int32_t kRessourcePanneau = 16400;
inline constexpr const char* kNomPanneau = "Rededozuru";
inline constexpr const char* kGroupeAncrageDefaut = "SDK Dialogs";
inline constexpr std::int32_t kCodeAncrageDefaut = 7168;
