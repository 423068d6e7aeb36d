// The colour model: what the colour settings mean, the three path styles every member of a
// label is painted with, the text colour, and the colours shown on screen. One process-wide
// record, `couleurs`, all zero at load.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "host/PathSuites.h"
#include "settings/Reglages.h"

// The document colour model the host reports for CMYK; every other value is handled as RGB.
inline constexpr std::int16_t kModeCMJN = 2;

struct Couleurs {
    std::int16_t ModeCouleurDoc = 0;    // the current document's colour model, as last read
    host::PathStyle StyleHampe;         // poles, tie line, hollow arrowheads
    host::PathStyle StyleEtiquette;     // label shapes
    host::PathStyle StylePointePleine;  // solid arrowheads and points
    host::Colour CouleurTexte;          // the text colour last computed by TrouveCouleurTexte
};

extern Couleurs couleurs;

// The styles' constant fields (caps, joins, miter limits, which of fill and stroke paint), set
// once when the panel is built, before its first MiseAJourStyles.
void InitialiseStyles();

// Rewrites the colours of the three styles and the fill flag of StyleEtiquette from the colour
// settings in the model ModeCouleurDoc; sets nothing else. Always 0.
std::int32_t MiseAJourStyles();

// The text colour: the lines' colour as StyleEtiquette's stroke holds it when the padlock
// (CadenasCouleur) is set, else the text's own colour in the document's model. Also stored in
// CouleurTexte.
host::Colour TrouveCouleurTexte();

// A new document colour model: ModeCouleurDoc takes it and the stroke colours of StyleHampe
// and StyleEtiquette are rewritten from the lines' colour in that model. False when the model
// is the one already held (nothing changes).
bool ChangeModeCouleur(std::int16_t modele);

// Screen colour of CMYK fractions (0 to 1), in single precision, channels truncated.
host::RGBColour16 CMJNenRVB(float cyan, float magenta, float jaune, float noir);

// One stored colour, current or provisional: the RGB-or-gray flag, the red-or-gray, green and
// blue levels, and the four CMYK percentages.
struct CouleurStockee {
    Drapeau rvb = 0;
    float rougeGris = 0, vert = 0, bleu = 0;
    float cyan = 0, magenta = 0, jaune = 0, noir = 0;
};

// The lines', background's and text's current colours.
CouleurStockee CouleurContour();
CouleurStockee CouleurFond();
CouleurStockee CouleurDuTexte();

// The host colour of a stored colour in a document of `modele`: CMYK fractions in a CMYK
// document; otherwise RGB levels / 255 with the flag set, else gray percentage / 100.
host::Colour CouleurHote(const CouleurStockee& couleur, std::int16_t modele);

// How a stored colour is shown on screen in a document of `modele`.
host::RGBColour16 CouleurEcran(const CouleurStockee& couleur, std::int16_t modele);
