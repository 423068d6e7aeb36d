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

// The styles' constant fields, set once when the panel is built, before its first
// MiseAJourStyles: StyleHampe and StyleEtiquette stroked with round caps, miter joins and a miter
// limit of 10, StyleHampe not filled; StylePointePleine filled and not stroked. Touches no other
// field (widths are the redraw's, colours MiseAJourStyles').
void InitialiseStyles();

// Rewrites the colours of the three styles and the fill flag of StyleEtiquette (AvecFond) from
// the current colour settings in the model ModeCouleurDoc: the lines' colour to the strokes of
// StyleHampe and StyleEtiquette and the fill of StylePointePleine, the background's to the fill
// of StyleEtiquette; in a CMYK document the kind of StylePointePleine's unpainted stroke becomes
// four-colour. Sets nothing else. Always 0.
std::int32_t MiseAJourStyles();

// The text colour: the lines' colour as StyleEtiquette's stroke holds it when the padlock
// (CadenasCouleur) is set, else the text's own colour in the document's model. Also stored in
// CouleurTexte.
host::Colour TrouveCouleurTexte();

// A new document colour model: ModeCouleurDoc takes it and the stroke colours of StyleHampe
// and StyleEtiquette are rewritten from the lines' colour in that model. False when the model
// is the one already held (nothing changes). On true the cursor tracking opens the colours
// dialog (unless it is displayed), whose OK brings the other colours into the new model.
bool ChangeModeCouleur(std::int16_t modele);

// A screen channel of `niveau` (0 to 65535), truncated toward zero. A level the channel cannot
// hold (a gray above 100 % kept through a switch from RGB, NaN) is held to 0..65535, not wrapped.
std::uint16_t CanalEcran(float niveau);

// A screen channel from one of the host's own colour preferences (`cle` read without a prefix,
// a fraction 0 to 1): the fraction times 65535 through CanalEcran; `secours` stands for the
// fraction when the host does not answer.
std::uint16_t CanalPreferenceHote(const char* cle, double secours);

// Screen colour of CMYK fractions (0 to 1), in single precision, channels truncated toward
// zero: black 1 gives (0, 0, 0), all 0 gives (65535, 65535, 65535). A channel outside 0..65535
// (fractions outside 0..1) is held to it.
host::RGBColour16 CMJNenRVB(float cyan, float magenta, float jaune, float noir);

// One stored colour, current or provisional: the RGB-or-gray flag, the red-or-gray, green and
// blue levels, and the four CMYK percentages.
struct CouleurStockee {
    Drapeau rvb = 0;
    float rougeGris = 0, vert = 0, bleu = 0;
    float cyan = 0, magenta = 0, jaune = 0, noir = 0;
};

// The lines', background's and text's current colours, from `reglages`.
CouleurStockee CouleurContour();
CouleurStockee CouleurFond();
CouleurStockee CouleurDuTexte();

// Their provisional copies, the ones the colours dialog edits.
CouleurStockee CouleurContourProv();
CouleurStockee CouleurFondProv();
CouleurStockee CouleurDuTexteProv();

// The host colour of a stored colour in a document of `modele`: CMYK fractions (percentages /
// 100) in a CMYK document; otherwise RGB levels / 255 with the flag set, else gray percentage /
// 100. Nothing is clamped. The one rule for the styles and the text.
host::Colour CouleurHote(const CouleurStockee& couleur, std::int16_t modele);

// How a stored colour is shown on screen in a document of `modele`: CMYK through CMJNenRVB of
// the percentages / 100; an RGB colour as level × 255 per channel (255 gives 65025); a gray as
// (100 - gray) × 650.25 on all three (0 % gives 65025, 100 % gives 0). Channels are truncated and
// held to 0..65535 (a gray above 100 %, kept through a switch from RGB, shows black).
host::RGBColour16 CouleurEcran(const CouleurStockee& couleur, std::int16_t modele);
