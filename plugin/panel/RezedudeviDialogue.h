// The floating panel "Rededozuru" (dialog resource 16400): its construction, item by item over a
// background it paints itself, its size and docking, and its inert and working states.
#pragma once

#include "framework/BaseADMDialog.h"

class RezedudeviDialogue : public host::BaseADMDialog {
public:
    explicit RezedudeviDialogue(host::PluginRef plugin);
    ~RezedudeviDialogue() override;

    host::ErrCode Init() override;

    // Inert (0: tool not selected) or working (1).
    void ActiveZones(int active);

    // The item groups Init creates, in this order: the label shapes, the arrowheads, the fonts,
    // the texts. The host's first error.
    static host::ErrCode CreationRadioRezedudevi(host::DialogHandle dialog);
    static host::ErrCode CreationRadioFleches(host::DialogHandle dialog);
    static host::ErrCode CreationPolices(host::DialogHandle dialog);
    static host::ErrCode CreationPourTexte(host::DialogHandle dialog);
};

// Fills the list of the font item `item` with every installed font (numbered from 0, until the
// host's first error) and selects the last whose name is a prefix of `nom` (0 when none is);
// answers that position.
std::int32_t RechercheNomsPolices(host::ItemHandle item, const char* nom);

inline constexpr std::int32_t kRessourcePanneau = 16400;
inline constexpr const char* kNomPanneau = "Rededozuru";
inline constexpr const char* kGroupeAncrageDefaut = "SDK Dialogs";
inline constexpr std::int32_t kCodeAncrageDefaut = 7168;
inline constexpr const char* kTitrePanneau = "Zidede 5.3";
// The panel's width with its help pages shown; the inert panel's cover moves that far right when
// the panel works.
inline constexpr std::int32_t kLargeurPanneauAide = 412;
