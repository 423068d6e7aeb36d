// The panel's items by number: what each item of the floating panel is, named once for the
// panel's construction, controls, menu, drawing and help, and for the tool that shows values in it.
#pragma once

#include <cstdint>

namespace item {
inline constexpr std::int32_t Menu = -5;          // the dialog's built-in pop-up menu
inline constexpr std::int32_t BoutonQEV = 1;      // the command button: every default at once
inline constexpr std::int32_t BoutonWeb = 2;      // the maker's web page
inline constexpr std::int32_t CadenasMarges = 3;  // the margins padlock
inline constexpr std::int32_t MargeHoriz = 4;     // slider
inline constexpr std::int32_t MargeVerti = 5;     // slider
inline constexpr std::int32_t PremiereForme = 6;  // shape buttons 6 (none) to 10 (customised)
inline constexpr std::int32_t FormeEditable = 10;
inline constexpr std::int32_t PremierePointe = 12;  // arrowhead buttons 12 to 15
inline constexpr std::int32_t PointeEditable = 15;
inline constexpr std::int32_t Epaisseur = 16;  // spin edit popup
inline constexpr std::int32_t FocusEpaisseur = 17;
inline constexpr std::int32_t Zoom = 18;  // spin edit popup
inline constexpr std::int32_t FocusZoom = 19;
inline constexpr std::int32_t FlechesOuPoints = 20;
inline constexpr std::int32_t ZoneCouleurs = 21;  // the colour swatch
inline constexpr std::int32_t ZoneCouleurTexte = 22;
inline constexpr std::int32_t Polices = 23;     // the font list
inline constexpr std::int32_t Corps = 24;       // the text size
inline constexpr std::int32_t FocusCorps = 25;  // also the text-colour glyph
inline constexpr std::int32_t Attache = 26;     // the tie line's length
inline constexpr std::int32_t FocusAttache = 27;
inline constexpr std::int32_t LongueurHampe = 28;  // pole 0's length
inline constexpr std::int32_t FocusLongueurHampe = 29;
inline constexpr std::int32_t AngleHampe = 30;  // pole 0's angle, slider
inline constexpr std::int32_t AngleAugmente = 31;
inline constexpr std::int32_t AngleDiminue = 32;
inline constexpr std::int32_t DecalageHoriz = 33;
inline constexpr std::int32_t DecalageVerti = 34;
inline constexpr std::int32_t FocusDecalageVerti = 35;
inline constexpr std::int32_t FocusDecalageHoriz = 36;
inline constexpr std::int32_t TypeTexte = 37;       // automatic or free text
inline constexpr std::int32_t ZoneTexteAvant = 38;  // click zone over item 39
inline constexpr std::int32_t TexteAvant = 39;
inline constexpr std::int32_t TexteAuto = 40;  // the next automatic value
inline constexpr std::int32_t FocusTexteAuto = 42;
inline constexpr std::int32_t TexteApres = 43;
inline constexpr std::int32_t ZoneTexteApres = 44;  // click zone over item 43
inline constexpr std::int32_t Increment = 45;
inline constexpr std::int32_t FocusIncrement = 46;  // also the "+"
inline constexpr std::int32_t TextesLibresPreferes = 47;
inline constexpr std::int32_t TexteLibre = 48;
inline constexpr std::int32_t TexteAide = 50;
inline constexpr std::int32_t AideSuivante = 51;
inline constexpr std::int32_t AidePrecedente = 52;
inline constexpr std::int32_t NombrePagesAide = 53;
inline constexpr std::int32_t PageAide = 54;
inline constexpr std::int32_t BarreAide = 55;     // the "/" between the numbers
inline constexpr std::int32_t LectureAngle = 56;  // the angle readout
inline constexpr std::int32_t LectureMargeHoriz = 57;
inline constexpr std::int32_t LectureMargeVerti = 58;
inline constexpr std::int32_t PanneauInerte = 70;  // covers the panel while the tool is not selected
// ActiveZones passes the panel's state to items 1 to this one.
inline constexpr std::int32_t DernierActivable = 61;
}  // namespace item
