// The floating panel "Rededozuru" (dialog resource 16400): its construction, item by item over a
// background it paints itself, its size and docking, and its inert and working states.
#pragma once

#include "framework/BaseADMDialog.h"

class RezedudeviDialogue : public host::BaseADMDialog {
public:
    explicit RezedudeviDialogue(host::PluginRef plugin);
    ~RezedudeviDialogue() override;

    // Builds the panel: the current settings from their defaults, the modal dialogs' places, the
    // label styles, item 70 and the panel's menu, every item, the help pages, the size that
    // PanneauGrand gives (the panel keeps its place), the visibility, the tab icons and the
    // docking (the stored group and code, else kGroupeAncrageDefaut and kCodeAncrageDefaut). The
    // first failure of the host calls that build it; a missing menu, stored docking or font only
    // leaves that part out.
    host::ErrCode Init() override;

    // Inert (0: tool not selected; item 70 covers the panel and every zone is disabled) or
    // working (1: item 70 moves right by kLargeurPanneauAide). Shows the text zone of the text
    // kind in force (FlagAuto); the angle controls work only with normal poles.
    void ActiveZones(int active);

    // The item groups Init creates, in this order: the label shapes, the arrowheads, the fonts,
    // the texts. The host's first error.
    static host::ErrCode CreationRadioRezedudevi(host::DialogHandle dialog);
    static host::ErrCode CreationRadioFleches(host::DialogHandle dialog);
    static host::ErrCode CreationPolices(host::DialogHandle dialog);
    static host::ErrCode CreationPourTexte(host::DialogHandle dialog);
};

// Fills the list of the font item `item` with every installed font, replacing the entries it
// had (numbered from 0, until the host's first error), selects the last font whose name is a
// prefix of `nom` or `nom` itself (0 when none is; null `nom` is empty), shows its name in the
// field and answers its position. 0 without a list or a font list.
std::int32_t RechercheNomsPolices(host::ItemHandle item, const char* nom);

inline constexpr std::int32_t kRessourcePanneau = 16400;
inline constexpr const char* kNomPanneau = "Rededozuru";
inline constexpr const char* kGroupeAncrageDefaut = "SDK Dialogs";
inline constexpr std::int32_t kCodeAncrageDefaut = 7168;
inline constexpr const char* kTitrePanneau = "Zidede 5.3";
// The panel's width with its help pages shown; the inert panel's cover moves that far right when
// the panel works.
inline constexpr std::int32_t kLargeurPanneauAide = 412;
