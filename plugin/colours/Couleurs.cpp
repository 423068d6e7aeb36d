/*
 * Turns the stored colour settings into host colours for the document's paths and text, and into
 * 16-bit channels for the screen. Small readers gather the settings into a CouleurStockee, which
 * CouleurHote or CouleurEcran converts according to the document's colour model. Results for
 * drawing are kept in the shared record `couleurs`, where order matters: ModeCouleurDoc has to be
 * current before MiseAJourStyles runs, and StyleEtiquette's stroke colour has to be written before
 * TrouveCouleurTexte can give it to padlocked text.
 */
#include "colours/Couleurs.h"

#include "host/DocumentSuite.h"
#include "suites/SuitesHote.h"

Couleurs couleurs;

static_assert(kModeCMJN == host::kDocumentCmyk, "the CMYK model is the host's");

namespace {

// The styles' constant fields.
constexpr host::LineCap kBoutRond = host::kRoundCap;
constexpr host::LineJoin kJointureAngle = host::kMiterJoin;
constexpr float kLimiteAngle = 10;

// Stored levels: RGB from 0 to 255, gray and CMYK in percent.
constexpr float kMaxNiveauRVB = 255;
constexpr float kPourCent = 100;

// Screen channels run from 0 to 65535; a stored RGB level shows as level × 255 (its top is
// 65025) and a gray percentage as (100 - gray) × 255 × 2.55, the same top.
constexpr float kMaxCanal = 65535;
constexpr float kCanalParNiveauRVB = 255;
constexpr float kCanalParPourCentGris = 650.25f;  // 255 × 2.55, exact in single precision

}  // namespace

std::uint16_t CanalEcran(float niveau) {
    // Negated on purpose: comparisons with NaN are false, so NaN lands here and gives 0 along with
    // zero and negative levels.
    if (!(niveau > 0)) return 0;
    // Catches what the cast below cannot represent, since converting a float outside the integer
    // type's range is undefined behaviour.
    if (niveau >= kMaxCanal) return static_cast<std::uint16_t>(kMaxCanal);
    return static_cast<std::uint16_t>(niveau);
}

std::uint16_t CanalPreferenceHote(const char* cle, double secours) {
    double fraction = secours;
    // The fallback is restored after a failed call, in case `fraction` was written before the
    // error came back. A fraction of 0.5 gives 32767.5, truncated to 32767.
    if (hote.Preference == nullptr || hote.Preference->GetRealPreference(nullptr, cle, &fraction) != host::kNoErr)
        fraction = secours;
    return CanalEcran(static_cast<float>(fraction) * kMaxCanal);
}

void InitialiseStyles() {
    for (host::PathStyle* style : {&couleurs.StyleHampe, &couleurs.StyleEtiquette}) {
        style->strokePaint = true;
        style->stroke.cap = kBoutRond;
        style->stroke.join = kJointureAngle;
        style->stroke.miterLimit = kLimiteAngle;
    }
    couleurs.StyleHampe.fillPaint = false;
    couleurs.StylePointePleine.fillPaint = true;
    couleurs.StylePointePleine.strokePaint = false;
}

std::int32_t MiseAJourStyles() {
    const std::int16_t modele = couleurs.ModeCouleurDoc;
    // Converted once and copied to three places, so that poles, label outlines and solid
    // arrowheads share exactly the same colour.
    const host::Colour lignes = CouleurHote(CouleurContour(), modele);
    couleurs.StyleEtiquette.fillPaint = reglages.AvecFond != 0;
    couleurs.StyleEtiquette.fill.colour = CouleurHote(CouleurFond(), modele);
    couleurs.StyleEtiquette.stroke.colour = lignes;
    couleurs.StyleHampe.stroke.colour = lignes;
    couleurs.StylePointePleine.fill.colour = lignes;
    // The unpainted stroke of solid arrowheads follows the model by its kind alone.
    if (modele == kModeCMJN) couleurs.StylePointePleine.stroke.colour.kind = host::ColourKind::FourColour;
    return 0;
}

host::Colour TrouveCouleurTexte() {
    // With the padlock set, the text copies a colour already converted, so it is as fresh as the
    // last write to that stroke by MiseAJourStyles or ChangeModeCouleur; otherwise the settings
    // are read anew.
    couleurs.CouleurTexte = reglages.CadenasCouleur ? couleurs.StyleEtiquette.stroke.colour
                                                    : CouleurHote(CouleurDuTexte(), couleurs.ModeCouleurDoc);
    return couleurs.CouleurTexte;
}

bool ChangeModeCouleur(std::int16_t modele) {
    if (modele == couleurs.ModeCouleurDoc) return false;
    couleurs.ModeCouleurDoc = modele;
    const host::Colour lignes = CouleurHote(CouleurContour(), modele);
    // Only strokes are rewritten: the fills of StyleEtiquette and StylePointePleine keep the
    // previous model's colours until MiseAJourStyles runs.
    couleurs.StyleHampe.stroke.colour = lignes;
    couleurs.StyleEtiquette.stroke.colour = lignes;
    return true;
}

host::RGBColour16 CMJNenRVB(float cyan, float magenta, float jaune, float noir) {
    // Black is folded into each ink before inverting: with cyan 0.5 and black 0.5, `c` is 0.5 ×
    // 0.5 + 0.5 = 0.75, so red is 0.25 × 65535 = 16383.75, truncated to 16383.
    const float blanc = 1.0f - noir;
    const float c = blanc * cyan + noir;
    const float m = blanc * magenta + noir;
    const float j = blanc * jaune + noir;
    return {CanalEcran((1.0f - c) * kMaxCanal), CanalEcran((1.0f - m) * kMaxCanal), CanalEcran((1.0f - j) * kMaxCanal)};
}

// The values fill CouleurStockee by position, so their order has to follow its declaration: flag,
// red or gray, green, blue, then the four inks. The same holds for the five readers below.
CouleurStockee CouleurContour() {
    const Reglages& r = reglages;
    return {r.RVBContour,  r.RougeGrisContour, r.VertContour,  r.BleuContour,
            r.CyanContour, r.MagentaContour,   r.JauneContour, r.NoirCMJNContour};
}

CouleurStockee CouleurFond() {
    const Reglages& r = reglages;
    return {r.RVBFond, r.RougeGrisFond, r.VertFond, r.BleuFond, r.CyanFond, r.MagentaFond, r.JauneFond, r.NoirCMJNFond};
}

CouleurStockee CouleurDuTexte() {
    const Reglages& r = reglages;
    return {r.RVBTexte,  r.RougeGrisTexte, r.VertTexte,  r.BleuTexte,
            r.CyanTexte, r.MagentaTexte,   r.JauneTexte, r.NoirTexteCMJN};
}

CouleurStockee CouleurContourProv() {
    const Reglages& r = reglages;
    return {r.RVBProvContour,  r.RougeGrisProvContour, r.VertProvContour,  r.BleuProvContour,
            r.CyanContourProv, r.MagentaContourProv,   r.JauneContourProv, r.NoirCMJNContourProv};
}

CouleurStockee CouleurFondProv() {
    const Reglages& r = reglages;
    return {r.RVBProvFond,  r.RougeGrisProvFond, r.VertProvFond,  r.BleuProvFond,
            r.CyanFondProv, r.MagentaFondProv,   r.JauneFondProv, r.NoirCMJNFondProv};
}

CouleurStockee CouleurDuTexteProv() {
    const Reglages& r = reglages;
    return {r.RVBTexteProv,  r.RougeGrisTexteProv, r.VertTexteProv,  r.BleuTexteProv,
            r.CyanTexteProv, r.MagentaTexteProv,   r.JauneTexteProv, r.NoirTexteCMJNProv};
}

host::Colour CouleurHote(const CouleurStockee& couleur, std::int16_t modele) {
    host::Colour resultat;
    // The model is tested before the flag: in a CMYK document `rvb` has no effect. Only the fields
    // of the chosen kind are set; the others keep their defaults.
    if (modele == kModeCMJN) {
        resultat.kind = host::ColourKind::FourColour;
        resultat.cyan = couleur.cyan / kPourCent;
        resultat.magenta = couleur.magenta / kPourCent;
        resultat.yellow = couleur.jaune / kPourCent;
        resultat.black = couleur.noir / kPourCent;
    } else if (couleur.rvb) {
        resultat.kind = host::ColourKind::Rgb;
        resultat.red = couleur.rougeGris / kMaxNiveauRVB;
        resultat.green = couleur.vert / kMaxNiveauRVB;
        resultat.blue = couleur.bleu / kMaxNiveauRVB;
    } else {
        resultat.kind = host::ColourKind::Gray;
        resultat.gray = couleur.rougeGris / kPourCent;
    }
    return resultat;
}

host::RGBColour16 CouleurEcran(const CouleurStockee& couleur, std::int16_t modele) {
    if (modele == kModeCMJN)
        return CMJNenRVB(couleur.cyan / kPourCent, couleur.magenta / kPourCent, couleur.jaune / kPourCent,
                         couleur.noir / kPourCent);
    if (couleur.rvb)
        return {CanalEcran(couleur.rougeGris * kCanalParNiveauRVB), CanalEcran(couleur.vert * kCanalParNiveauRVB),
                CanalEcran(couleur.bleu * kCanalParNiveauRVB)};
    // The percentage counts ink, so it is inverted for the screen: 40 % gives 60 × 650.25 = 39015.
    const std::uint16_t gris = CanalEcran((kPourCent - couleur.rougeGris) * kCanalParPourCentGris);
    return {gris, gris, gris};
}
