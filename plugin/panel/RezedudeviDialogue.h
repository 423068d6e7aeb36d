// The floating panel "Rededozuru" (dialog resource 16400). For now it is created empty: its
// initialisation derives the current settings from their defaults, places the modal dialogs,
// restores the docking and shows or hides the panel; its items come with the panel's own code.
#pragma once

#include "framework/BaseADMDialog.h"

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
inline constexpr const char* kTitrePanneau = "Zidede 5.3";
// The inert panel's cover: it lies over the whole panel while the tool is not selected.
inline constexpr std::int32_t kItemPanneauInerte = 70;
// The panel's width with its help pages shown; the cover moves that far right when the panel works.
inline constexpr std::int32_t kLargeurPanneauAide = 412;
