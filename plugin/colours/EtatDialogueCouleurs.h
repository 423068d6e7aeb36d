// The colours dialog's own state (which colour its edit items show, the arrowhead trackers' last
// position) and the item numbers, plus handles on the provisional colours it edits. One
// process-wide record, `dialcouleurs`, reset to its load state by RemetDialogueCouleurs.
#pragma once

#include <cstdint>

#include "colours/Couleurs.h"
#include "host/HostTypes.h"
#include "settings/Reglages.h"

namespace itemcouleurs {
inline constexpr std::int32_t OK = 1, Annuler = 2, ParDefaut = 3;
inline constexpr std::int32_t AnglePt1 = 107, Angle1 = 108, Angle2 = 110, MargeHoriz = 111, MargeVerti = 112;
inline constexpr std::int32_t DecalageTxt = 113, AnglePt2 = 114;
inline constexpr std::int32_t RadioContour = 115, RadioFond = 116, RadioTexte = 117, Cadenas = 118, AvecSansFond = 119;
inline constexpr std::int32_t CadreInterieur = 128, CadreExterieur = 127, GrisColore = 129;
// RGB rows 0 to 2: slider, field, letter button; CMYK rows 0 to 3 likewise.
inline constexpr std::int32_t GlissiereRVB = 120, ZoneRVB = 130, MotRVB = 137;
inline constexpr std::int32_t GlissiereCMJN = 123, ZoneCMJN = 133, MotCMJN = 140;
inline constexpr int kRangsRVB = 3, kRangsCMJN = 4;
}  // namespace itemcouleurs

// Which of the three colours the edit items show.
enum class CouleurEditee { Contour, Fond, Texte };

struct DialogueCouleursEtat {
    Drapeau FlagCouleurContour = 0, FlagCouleurFond = 0, FlagCouleurTexte = 0;  // exactly one is 1 while open
    host::PixelPoint PlaceActuelle;  // the last horizontal position seen by the arrowhead-angle trackers
};

extern DialogueCouleursEtat dialcouleurs;

// Puts `dialcouleurs` back to its load state.
void RemetDialogueCouleurs();

// The edited colour as the three flags say (the lines when none is set); choosing one sets
// exactly its flag.
CouleurEditee Editee();
void ChoisitEditee(CouleurEditee couleur);

// A stored colour's settings, to be read and written in place: the RGB-or-gray flag, the
// red-or-gray, green and blue levels, the cyan, magenta, yellow and black percentages.
struct ReglagesCouleur {
    Drapeau* rvb;
    float* rvbNiveaux[3];
    float* cmjn[4];
};

// The provisional copies the dialog edits, and the current settings OK commits them to.
ReglagesCouleur ProvDe(CouleurEditee couleur);
ReglagesCouleur CouranteDe(CouleurEditee couleur);

// The document is CMYK (ModeCouleurDoc 2).
bool DocumentCMJN();

// Screen colours of the provisional lines, background and text in the document's model.
host::RGBColour16 EcranContourProv();
host::RGBColour16 EcranFondProv();
host::RGBColour16 EcranTexteProv();
// The screen colour of the edited colour.
host::RGBColour16 EcranEditeeProv();
