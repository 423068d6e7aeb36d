// The preferences dialog's items by number, and the places in its window that its construction
// and its drawing share (dialog pixels: points h, v; rectangles top, left, bottom, right).
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

namespace itemprefs {
inline constexpr std::int32_t OK = 1;
inline constexpr std::int32_t Annuler = 2;
inline constexpr std::int32_t ParDefaut = 3;
inline constexpr std::int32_t Epaisseur = 80;  // spin edit popup
inline constexpr std::int32_t ZoneEpaisseur = 81;
inline constexpr std::int32_t ZoneCouleurs = 82;
inline constexpr std::int32_t ZoneCouleurTexte = 83;
inline constexpr std::int32_t FlechesOuPoints = 84;
inline constexpr std::int32_t Zoom = 85;  // spin edit popup
inline constexpr std::int32_t ZoneZoom = 86;
inline constexpr std::int32_t PremierePointe = 87;  // arrowhead buttons 87 to 90
inline constexpr std::int32_t DernierePointe = 90;
inline constexpr std::int32_t PremiereForme = 92;  // label shape buttons 92 to 96
inline constexpr std::int32_t DerniereForme = 96;
inline constexpr std::int32_t CalqueSepare = 97;  // check box
inline constexpr std::int32_t Attache = 98;
inline constexpr std::int32_t FocusAttache = 99;
inline constexpr std::int32_t Rayon = 100;
inline constexpr std::int32_t FocusRayon = 101;
inline constexpr std::int32_t DecalageHoriz = 102;
inline constexpr std::int32_t FocusDecalageHoriz = 103;
inline constexpr std::int32_t DecalageVerti = 104;
inline constexpr std::int32_t FocusDecalageVerti = 105;
inline constexpr std::int32_t TexteAvant = 106;
inline constexpr std::int32_t TexteApres = 107;
inline constexpr std::int32_t ZoneTexteAvant = 108;  // over item 106
inline constexpr std::int32_t ZoneTexteApres = 109;  // over item 107
inline constexpr std::int32_t Polices = 110;
inline constexpr std::int32_t Corps = 111;
inline constexpr std::int32_t FocusCorps = 112;    // also the text-colour glyph
inline constexpr std::int32_t OutilsGroupe = 113;  // check box
inline constexpr std::int32_t Son = 114;           // check box
inline constexpr std::int32_t Magnetisme = 115;
inline constexpr std::int32_t FocusMagnetisme = 116;
}  // namespace itemprefs

namespace placeprefs {
// The line-weight sample (a swatch 17 high, 10 wide): its top and left.
inline constexpr std::int32_t kHautEchantillon = 13, kGaucheEchantillon = 10;
// The arrows/points switch, shared by items 84 (its left part) and 86 (its right part).
inline constexpr host::PixelPoint kSwitch{10, 39};
// The pictures beside the fields they stand for.
inline constexpr host::PixelPoint kAttache{192, 16};
inline constexpr host::PixelPoint kRayon{192, 39};
inline constexpr host::PixelPoint kEcartHoriz{10, 92};
inline constexpr host::PixelPoint kEcartVerti{192, 92};
inline constexpr host::PixelPoint kMagnetisme{192, 229};
// The two separator lines, each from its left end to its right end.
inline constexpr host::PixelPoint kSeparateurs[2][2] = {{{10, 116}, {366, 116}}, {{10, 178}, {366, 178}}};
// The fixed texts' fields, and the boxes drawn in their place while they are hidden.
inline constexpr host::PixelRect kTexteAvant{124, 10, 143, 180};
inline constexpr host::PixelRect kTexteApres{124, 196, 143, 366};
// The association check box, the asterisk beside it (the start of its baseline) and the note.
inline constexpr host::PixelRect kOutilsGroupe{206, 10, 222, 250};
inline constexpr host::PixelPoint kAsterisque{252, 218};
inline constexpr host::PixelRect kNote{246, 10, 258, 366};
}  // namespace placeprefs
