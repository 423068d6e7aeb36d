// The outline editors' process-wide record, `editeurs`: for each editor the provisional outline
// it edits and its editing state, the tool both share and the shape's provisional corner flags;
// and the bridges between an outline and the stored copies in the settings.
#pragma once

#include <cstdint>

#include "editors/Contour.h"
#include "editors/EditionContour.h"
#include "host/HostTypes.h"
#include "settings/Reglages.h"

// One editor while it is open; loaded at each opening, never stored.
struct EditeurOuvert {
    Contour prov;                 // the provisional outline (arrowhead: with closed, hollow, pole start)
    EtatEdition etat;             // selection, grid spacing, magnetism, symmetry, PasEncore, angle flag
    bool GrilleAffichee = true;   // the grid is shown
    host::RGBColour16 traits;     // CouleurTraits / CouleurTraitsArrondi
    host::RGBColour16 tangentes;  // CouleurTangentes / CouleurTangentesArrondi
    host::RGBColour16 grille;     // CouleurGrille / CouleurGrilleArrondi
};

// OutilEditeur's values.
inline constexpr std::int32_t kOutilDeplacement = 0;
inline constexpr std::int32_t kOutilAjoutSuppression = 1;

struct EtatEditeurs {
    EditeurOuvert fleches, arrondi;
    std::int32_t OutilEditeur = kOutilDeplacement;  // both editors
    Drapeau CoinHGProv = 0, CoinHDProv = 0, CoinBGProv = 0, CoinBDProv = 0;
};

extern EtatEditeurs editeurs;

// Puts `editeurs` back to its load state.
void RemetEditeurs();

// The open state of the editor of `genre`.
EditeurOuvert& Editeur(GenreContour genre);

// The fixed colour of handles, anchors and selection frames (20223, 32767, 65535).
inline constexpr host::RGBColour16 kCouleurTangentes{20223, 32767, 65535};

// TrouveCouleursTraits: the label's line colour on screen. RGB (RVBContour set): each level
// 0..255 truncated, times 255; gray: ((100 - RougeGrisContour) truncated) x 255 x 255 / 100.
host::RGBColour16 TrouveCouleursTraits();
// The host's light grid colour: its preferences "Grid/Color/Lite/r", "g" and "b" (0 to 1, no
// prefix) times 65535, truncated; a light gray (0.86) for a channel the host does not answer.
host::RGBColour16 CouleurGrilleHote();
// The handles' colour in the shape editor: the colour of the layer holding the pending label's
// shape while that art is live and its layer answers one, kCouleurTangentes otherwise.
host::RGBColour16 CouleurTangentesArrondi();

// The customised arrowhead's default copy as an outline (count held to 0..20), and back: the
// count (both copies, FixeNbPtsFlecheDefaut), the six tables for points 0..count-1, closed,
// hollow and the pole start. Nothing is written to the store.
Contour FlecheEditDefaut();
void FixeFlecheEditDefaut(const Contour& c);
// The customised label corner's default copy (no flags), and back.
Contour ArrondiEditDefaut();
void FixeArrondiEditDefaut(const Contour& c);
