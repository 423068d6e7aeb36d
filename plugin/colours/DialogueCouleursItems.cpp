/*
 * Builds the controls of the colours dialog and answers their events, with the provisional fields
 * of `reglages` as the shared state behind them. Two creation routines make either the four CMYK
 * rows or the three RGB-or-gray rows, starting on the lines' colour. Handlers write what the user
 * changed into the provisional fields, then either redraw a preview or call AppliqueRegleItems,
 * which rewrites the colour items from those fields and ends in MontreCache for the layout.
 * Sliders and fields take a shorter path through CanalDepuisItem, which updates only the other
 * item of the same row. Cancel leaves the provisional values as they are, while OK hands the
 * dialog to ValideCouleursProv.
 */
#include "colours/DialogueCouleursItems.h"

#include <algorithm>

#include "colours/Couleurs.h"
#include "colours/DessinCouleurs.h"
#include "colours/DialogueCouleurs.h"
#include "colours/EtatDialogueCouleurs.h"
#include "colours/ValidationCouleurs.h"
#include "panel/Dessin.h"
#include "settings/ItemsDialogue.h"
#include "settings/PositionDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

namespace ic = itemcouleurs;

constexpr std::int32_t kLargeur = 318;
constexpr float kMaxRVB = 255, kMaxGris = 100, kMaxPourcent = 100;
// In the CMYK rows the slider moves by this finer step while the field beside it takes kPetitPas;
// both share kGrandPas.
constexpr float kPasFinCMJN = 0.1f;
constexpr float kPetitPas = 1, kGrandPas = 10;
constexpr std::int32_t kDecimalesCMJN = 2;

// The rows' tops and the dialog's height by variant and kind.
struct Disposition {
    // Tops of the radio row and of the button row, then the height of the whole dialog, in pixels.
    // The three layouts keep the same gaps: buttons 42 below the radios, bottom edge 100 below
    // them.
    std::int32_t radio, boutons, hauteur;
};
constexpr Disposition kDispositionCMJN{200, 242, 300};
constexpr Disposition kDispositionRVB{180, 222, 280};
// A gray has one row instead of three, so everything under the rows sits 50 pixels higher than in
// the RGB layout: the radios go from 180 to 130 and the height from 280 to 230.
constexpr Disposition kDispositionGris{130, 172, 230};
constexpr std::int32_t kHauteurLigne = 24, kHauteurBouton = 20, kDecalageCadenas = 6, kHauteurCadenas = 12;

// The horizontal half of an item's bounds, the same in all three layouts. The top and height come
// from the Disposition in force when Deplace is called.
struct Place {
    std::int32_t numero, gauche, largeur;
};
constexpr Place kRadios[] = {{ic::RadioContour, 20, 56}, {ic::RadioFond, 95, 95}, {ic::RadioTexte, 200, 56}};
constexpr Place kCadenas{ic::Cadenas, 268, 24};
constexpr Place kBoutons[] = {{ic::OK, 254, 54}, {ic::Annuler, 6, 68}, {ic::ParDefaut, 127, 72}};

constexpr const char* kBulleAngle1 = "Arrowheads angle (from 0° to 90°).";
// Indexed by the hollow flag: 0 solid, 1 hollow.
constexpr const char* kBulleAngle2[2] = {"Angle of the solid arrowhead (from 0° to 90°).",
                                         "Angle of the hollow arrowhead (from 0° to 90°)."};
constexpr const char* kBulleCadenas[2] = {"Lines and texts can have different colors.",
                                          "Lines and texts will have the same color."};
constexpr const char* kBullesCMJNGlissiere[4] = {"Slider for the cyan.", "Slider for the magneta.",
                                                 "Slider for the yellow.", "Slider for the black."};
constexpr const char* kBullesCMJNZone[4] = {
    "Percentage for cyan (from 0% to 100%).", "Percentage for magneta (from 0% to 100%).",
    "Percentage for yellow (from 0% to 100%).", "Percentage for black (from 0% to 100%)."};
// By edited colour (lines, background, text): row 0 RGB, row 0 gray, row 1, row 2.
constexpr const char* kBullesRVB[3][4] = {
    {"Red level for the outline (from 0 to 255).", "Gray level for the outline (from 0 % to 100 %).",
     "Green level for the outline (from 0 to 255).", "Blue level for the outline (from 0 to 255)."},
    {"Red level for the background (from 0 to 255).", "Gray level for the background (from 0 % to 100 %).",
     "Green level for the background (from 0 to 255).", "Blue level for the background (from 0 to 255)."},
    {"Red level for the text (from 0 to 255).", "Gray level for the text (from 0 % to 100 %).",
     "Green level for the text (from 0 to 255).", "Blue level for the text (from 0 to 255)."}};

// Rectangles are top, left, bottom, right. The RGB rows are 25 then 24 pixels apart, so they are
// listed here instead of being computed from kHauteurLigne as the CMYK ones are.
constexpr host::PixelRect kZonesRVB[3] = {{87, 251, 109, 291}, {112, 251, 134, 291}, {136, 251, 158, 291}};
constexpr host::PixelRect kMotsRVB[3] = {{89, 237, 111, 247}, {114, 237, 136, 247}, {138, 237, 160, 247}};
// One drawer per letter button, by row. The RGB variant uses the first three, the CMYK variant all
// four.
constexpr host::ItemDrawProc kDessinsMots[4] = {RouNDraw, VDraw, BDraw, NDraw};

// Used by both variants. Row 0 spans 93 to 106 and row 3, found only in CMYK, 165 to 178, which is
// above the CMYK radio row at 200.
constexpr host::PixelRect GlissiereRect(int rang) {
    return {93 + kHauteurLigne * rang, 37, 106 + kHauteurLigne * rang, 235};
}
constexpr host::PixelRect ZoneCMJNRect(int rang) {
    return {87 + kHauteurLigne * rang, 251, 107 + kHauteurLigne * rang, 291};
}
constexpr host::PixelRect MotCMJNRect(int rang) {
    return {87 + kHauteurLigne * rang, 232, 107 + kHauteurLigne * rang, 250};
}
// The outer frame is one pixel larger than the inner one on each side. Its rectangle is also that
// of the RGB/gray button.
constexpr host::PixelRect kCadreInterieur{89, 9, 108, 28}, kCadreExterieur{88, 8, 109, 29};
constexpr std::int32_t kStyleCadreInterieur = 0, kStyleCadreExterieur = 2;
constexpr std::int32_t kPoliceZones = host::kSmallPaletteFont;

// Row of kBullesRVB for the edited colour. This holds only while the enumeration keeps the table's
// order: lines, background, text.
int IndexEditee() { return static_cast<int>(Editee()); }

// Creates one item and attaches what it is given; a null `notify`, `draw` or `bulle` leaves that
// part unset. The result is null when the host refuses the creation, so callers test it before
// using the item directly.
host::ItemHandle Cree(host::DialogHandle dialog, std::int32_t numero, const char* type, const host::PixelRect& rect,
                      host::ItemNotifyProc notify, host::ItemDrawProc draw, const char* bulle) {
    host::ItemHandle item = nullptr;
    if (hote.Item->Create(dialog, numero, type, rect, &item) != host::kNoErr) return nullptr;
    if (notify != nullptr) hote.Item->SetNotifyProc(item, notify);
    if (draw != nullptr) hote.Item->SetDrawProc(item, draw);
    if (bulle != nullptr) hote.Item->SetTipString(item, bulle);
    return item;
}

// This helper and the three after it skip an item the dialog does not have, so callers need not
// check for it first.
void Valeur(host::DialogHandle dialog, std::int32_t numero, float valeur) {
    if (host::ItemHandle item = ItemDialogue(dialog, numero)) hote.Item->SetFloatValue(item, valeur);
}

void Actif(host::DialogHandle dialog, std::int32_t numero, bool actif) {
    if (host::ItemHandle item = ItemDialogue(dialog, numero)) hote.Item->Enable(item, actif);
}

void Visible(host::DialogHandle dialog, std::int32_t numero, bool visible) {
    if (host::ItemHandle item = ItemDialogue(dialog, numero)) hote.Item->Show(item, visible);
}

void Maximum(host::DialogHandle dialog, std::int32_t numero, float maximum) {
    if (host::ItemHandle item = ItemDialogue(dialog, numero)) hote.Item->SetMaxFloatValue(item, maximum);
}

void Cadres(host::DialogHandle dialog) {
    if (host::ItemHandle c =
            Cree(dialog, ic::CadreInterieur, host::kFrameType, kCadreInterieur, nullptr, nullptr, nullptr))
        hote.Item->SetStyle(c, kStyleCadreInterieur);
    if (host::ItemHandle c =
            Cree(dialog, ic::CadreExterieur, host::kFrameType, kCadreExterieur, nullptr, nullptr, nullptr))
        hote.Item->SetStyle(c, kStyleCadreExterieur);
}

// Joins the fixed horizontal place with the layout's vertical one. The gray OK button, for
// example, gets top 172, left 254, bottom 192, right 308.
void Deplace(host::DialogHandle dialog, const Place& place, std::int32_t haut, std::int32_t hauteur) {
    if (host::ItemHandle item = ItemDialogue(dialog, place.numero))
        hote.Item->SetBoundsRect(item, {haut, place.gauche, haut + hauteur, place.gauche + place.largeur});
}

// The edited colour's row `rang` (RGB: red-or-gray, green, blue; CMYK: cyan to black).
float* Canal(CouleurEditee couleur, bool cmjn, int rang) {
    const ReglagesCouleur c = ProvDe(couleur);
    return cmjn ? c.cmjn[rang] : c.rvbNiveaux[rang];
}

// The row of a slider, field or letter button of the variant; -1 for another item.
int RangDe(std::int32_t numero, std::int32_t premier, int rangs) {
    return numero >= premier && numero < premier + rangs ? static_cast<int>(numero - premier) : -1;
}

// The value of a slider or field becomes its channel of the edited colour (and of its partner
// under the padlock); the other item of its row shows it; the dialog is redrawn.
void CanalDepuisItem(host::ItemHandle item) {
    const bool cmjn = DocumentCMJN();
    const int rangs = cmjn ? ic::kRangsCMJN : ic::kRangsRVB;
    const std::int32_t numero = NumeroItem(item);
    const std::int32_t glissiere = cmjn ? ic::GlissiereCMJN : ic::GlissiereRVB;
    const std::int32_t zone = cmjn ? ic::ZoneCMJN : ic::ZoneRVB;
    // The item is looked up first among the sliders, then among the fields. An item in neither
    // range changes nothing.
    const int rangGlissiere = RangDe(numero, glissiere, rangs);
    const int rang = rangGlissiere >= 0 ? rangGlissiere : RangDe(numero, zone, rangs);
    if (rang < 0) return;
    const float valeur = ValeurReelle(item);
    const CouleurEditee editee = Editee();
    *Canal(editee, cmjn, rang) = valeur;
    // The padlock ties lines and text only, so editing the background never spreads to another
    // colour.
    if (reglages.CadenasCouleurProv && editee != CouleurEditee::Fond) {
        const CouleurEditee autre = editee == CouleurEditee::Contour ? CouleurEditee::Texte : CouleurEditee::Contour;
        *Canal(autre, cmjn, rang) = valeur;
    }
    const host::DialogHandle dialog = DialogueDeItem(item);
    // The number tells which half of the row the user moved: a slider updates its field, and a
    // field updates its slider.
    Valeur(dialog, (numero == glissiere + rang ? zone : glissiere) + rang, valeur);
    RedessineDialogue(dialog);
}

// Sets the edited colour's slider and field of each row.
void CreeRangsCMJN(host::DialogHandle dialog) {
    PremiereErreur erreur;
    // Slider, field and letter button of a row take consecutive numbers from their own bases. The
    // other code relies on this to find a row from an item number and the reverse.
    for (int i = 0; i < ic::kRangsCMJN; ++i) {
        const float valeur = *Canal(Editee(), true, i);
        host::ItemHandle g = Cree(dialog, ic::GlissiereCMJN + i, host::kSliderType, GlissiereRect(i),
                                  CouleurGlissiereCBP, nullptr, kBullesCMJNGlissiere[i]);
        FixeNombre(g, {host::kNoUnits, true, 0, true, kMaxPourcent, kPasFinCMJN, kGrandPas}, valeur, erreur);
        host::ItemHandle z = Cree(dialog, ic::ZoneCMJN + i, host::kTextEditType, ZoneCMJNRect(i), CouleurZoneCBP,
                                  nullptr, kBullesCMJNZone[i]);
        if (z != nullptr) hote.Item->SetFont(z, static_cast<host::DialogFont>(kPoliceZones));
        FixeNombre(z, {host::kNoUnits, true, 0, true, kMaxPourcent, kPetitPas, kGrandPas, kDecimalesCMJN}, valeur,
                   erreur);
        Cree(dialog, ic::MotCMJN + i, host::kPicturePushButtonType, MotCMJNRect(i), MotCouleurCBP, kDessinsMots[i],
             nullptr);
    }
}

}  // namespace

void CreationCouleursCMJN(host::DialogHandle dialog) {
    ChoisitEditee(CouleurEditee::Contour);
    CreeRangsCMJN(dialog);
    Cadres(dialog);
}

// The edited colour is set to the lines first, so that the selection agrees with the values and
// tips put in below. All three rows are created even for a gray, because the user may switch to
// RGB later; MontreCache hides the last two when they are not needed.
void CreationCouleursRVBDialogue(host::DialogHandle dialog) {
    ChoisitEditee(CouleurEditee::Contour);
    PremiereErreur erreur;
    const bool rvb = reglages.RVBProvContour != 0;
    for (int j = 0; j < ic::kRangsRVB; ++j) {
        // Only row 0 changes meaning: it is a percentage up to 100 for a gray and a red level up
        // to 255 otherwise. Green and blue keep 255 in both cases.
        const float maximum = j == 0 && !rvb ? kMaxGris : kMaxRVB;
        const float valeur = *Canal(CouleurEditee::Contour, false, j);
        const char* bulle = kBullesRVB[0][j == 0 ? (rvb ? 0 : 1) : j + 1];
        host::ItemHandle g = Cree(dialog, ic::GlissiereRVB + j, host::kSliderType, GlissiereRect(j),
                                  CouleurGlissiereCBP, nullptr, bulle);
        FixeNombre(g, {host::kNoUnits, true, 0, true, maximum}, valeur, erreur);
        host::ItemHandle z =
            Cree(dialog, ic::ZoneRVB + j, host::kTextEditType, kZonesRVB[j], CouleurZoneCBP, nullptr, bulle);
        if (z != nullptr) hote.Item->SetFont(z, static_cast<host::DialogFont>(kPoliceZones));
        FixeNombre(z, {host::kNoUnits, true, 0, true, maximum}, valeur, erreur);
        Cree(dialog, ic::MotRVB + j, host::kPicturePushButtonType, kMotsRVB[j], MotCouleurCBP, kDessinsMots[j],
             nullptr);
    }
    Cadres(dialog);
    // Present only in the RGB variant, since the choice between RGB and gray has no meaning for a
    // CMYK document.
    Cree(dialog, ic::GrisColore, host::kPicturePushButtonType, kCadreExterieur, GrisColoreCBP, BidonDraw,
         "RGB/Gray levels.");
}

// Of the three flags, only the one for the edited colour counts, and a CMYK document ignores them
// all because its layout is fixed.
void MontreCache(host::DialogHandle dialog, bool contourRVB, bool fondRVB, bool texteRVB) {
    Reglages& r = reglages;
    // The position is recorded before the resize because the new bounds are computed from it.
    // Without this step, a dialog the user had moved would be placed from an older position.
    RetientPosition(dialog, r.PosDialCouleurs);
    Disposition d = kDispositionCMJN;
    if (!DocumentCMJN()) {
        const CouleurEditee editee = Editee();
        const bool rvb = editee == CouleurEditee::Contour ? contourRVB
                         : editee == CouleurEditee::Fond  ? fondRVB
                                                          : texteRVB;
        d = rvb ? kDispositionRVB : kDispositionGris;
        // Row 0 stays visible in both cases, as red or as gray; only green and blue come and go.
        for (int j = 1; j < ic::kRangsRVB; ++j) {
            Visible(dialog, ic::GlissiereRVB + j, rvb);
            Visible(dialog, ic::ZoneRVB + j, rvb);
            Visible(dialog, ic::MotRVB + j, rvb);
        }
    }
    for (const Place& bouton : kBoutons) Deplace(dialog, bouton, d.boutons, kHauteurBouton);
    for (const Place& radio : kRadios) Deplace(dialog, radio, d.radio, kHauteurLigne);
    // The padlock is centred on the radio row: 6 pixels above it, 12 for itself and 6 below make
    // the row's 24.
    Deplace(dialog, kCadenas, d.radio + kDecalageCadenas, kHauteurCadenas);
    hote.Dialog->SetBoundsRect(dialog, BornesDepuisPosition(r.PosDialCouleurs, d.hauteur, kLargeur));
    RedessineDialogue(dialog);
}

void BullesAngle2EtCadenas(host::DialogHandle dialog) {
    BulleItem(dialog, ic::Angle2, kBulleAngle2[reglages.FlagFlecheCreuseProv ? 1 : 0]);
    BulleItem(dialog, ic::Cadenas, kBulleCadenas[reglages.CadenasCouleurProv ? 1 : 0]);
}

// Brings the colour rows in line with the provisional values and the edited colour. It changes no
// setting of a colour, so it can be called again after any change to them.
void AppliqueRegleItems(host::DialogHandle dialog) {
    const Reglages& r = reglages;
    const CouleurEditee editee = Editee();
    const bool cmjn = DocumentCMJN();
    // A background that is switched off has nothing to edit, so its rows are disabled. The lines'
    // and text's rows are always enabled.
    const bool actifs = editee != CouleurEditee::Fond || r.AvecFondProv != 0;
    const ReglagesCouleur c = ProvDe(editee);
    const bool rvb = *c.rvb != 0;
    const int rangs = cmjn ? ic::kRangsCMJN : ic::kRangsRVB;
    const std::int32_t glissiere = cmjn ? ic::GlissiereCMJN : ic::GlissiereRVB;
    const std::int32_t zone = cmjn ? ic::ZoneCMJN : ic::ZoneRVB;
    const std::int32_t mot = cmjn ? ic::MotCMJN : ic::MotRVB;
    for (int i = 0; i < rangs; ++i) {
        if (!cmjn) {
            // The maximum goes in before the value: when a gray gives way to a red of 200, the
            // item already accepts 255 and no longer has the gray's limit of 100.
            const float maximum = i == 0 && !rvb ? kMaxGris : kMaxRVB;
            Maximum(dialog, glissiere + i, maximum);
            Maximum(dialog, zone + i, maximum);
            const char* bulle = kBullesRVB[IndexEditee()][i == 0 ? (rvb ? 0 : 1) : i + 1];
            BulleItem(dialog, glissiere + i, bulle);
            BulleItem(dialog, zone + i, bulle);
        }
        const float valeur = *Canal(editee, cmjn, i);
        Valeur(dialog, glissiere + i, valeur);
        Valeur(dialog, zone + i, valeur);
        for (std::int32_t n : {glissiere + i, zone + i, mot + i}) Actif(dialog, n, actifs);
    }
    // The background switch follows the selection and not AvecFondProv, so it stays usable for
    // turning the background back on.
    Actif(dialog, ic::AvecSansFond, editee == CouleurEditee::Fond);
    BullesAngle2EtCadenas(dialog);
    // At most one of these flags is true, that of the edited colour, which is the only one
    // MontreCache looks at.
    MontreCache(dialog, editee == CouleurEditee::Contour && rvb, editee == CouleurEditee::Fond && rvb,
                editee == CouleurEditee::Texte && rvb);
}

// The angle and margin handlers share one pattern: nothing happens unless ChangementUtilisateur
// accepts the notification, then the value is stored and only the preview showing it is redrawn.
// Both margins share a single preview.
void AnglePointe1CBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.AnglePointe1Prov = ValeurReelle(item);
    RedessineItem(DialogueDeItem(item), ic::AnglePt1);
}

void AnglePointe2CBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.AnglePointe2Prov = ValeurReelle(item);
    RedessineItem(DialogueDeItem(item), ic::AnglePt2);
}

void MargeHorizTexteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.MargeHorizProv = ValeurReelle(item);
    RedessineItem(DialogueDeItem(item), ic::DecalageTxt);
}

void MargeVertiTexteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.MargeVertiProv = ValeurReelle(item);
    RedessineItem(DialogueDeItem(item), ic::DecalageTxt);
}

void RadioCouleurContourFondTexteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const host::DialogHandle dialog = DialogueDeItem(item);
    const std::int32_t numero = NumeroItem(item);
    // Anything other than the background or text radio selects the lines.
    const CouleurEditee choisie = numero == ic::RadioFond    ? CouleurEditee::Fond
                                  : numero == ic::RadioTexte ? CouleurEditee::Texte
                                                             : CouleurEditee::Contour;
    // Choosing the colour already being edited skips the refresh, as its rows already show it.
    if (choisie != Editee()) {
        ChoisitEditee(choisie);
        AppliqueRegleItems(dialog);
    }
    RedessineDialogue(dialog);
}

void CadenasCouleurCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Reglages& r = reglages;
    r.CadenasCouleurProv = r.CadenasCouleurProv ? 0 : 1;
    const host::DialogHandle dialog = DialogueDeItem(item);
    // The item is set from the stored flag, so what it shows cannot drift from the setting.
    hote.Item->SetBooleanValue(item, r.CadenasCouleurProv != 0);
    BullesAngle2EtCadenas(dialog);
    // Closing the padlock makes the two colours equal at once; opening it copies nothing, and they
    // stay equal until one is edited.
    if (r.CadenasCouleurProv) {
        // The text is the source only while it is being edited. With the lines or the background
        // selected, the lines' colour is copied onto the text.
        const bool texte = Editee() == CouleurEditee::Texte;
        const ReglagesCouleur source = ProvDe(texte ? CouleurEditee::Texte : CouleurEditee::Contour);
        const ReglagesCouleur cible = ProvDe(texte ? CouleurEditee::Contour : CouleurEditee::Texte);
        if (DocumentCMJN()) {
            for (int i = 0; i < ic::kRangsCMJN; ++i) *cible.cmjn[i] = *source.cmjn[i];
        } else {
            *cible.rvb = *source.rvb;
            // For a gray only the first level is copied, so the target keeps its own green and
            // blue for a later return to RGB.
            const int rangs = *source.rvb ? ic::kRangsRVB : 1;
            for (int j = 0; j < rangs; ++j) *cible.rvbNiveaux[j] = *source.rvbNiveaux[j];
        }
        AppliqueRegleItems(dialog);
    }
    RedessineDialogue(dialog);
}

void AvecSansFondCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    // The background's colour is left untouched by the switch, so turning it off and on again
    // brings back the same colour.
    reglages.AvecFondProv = reglages.AvecFondProv ? 0 : 1;
    const host::DialogHandle dialog = DialogueDeItem(item);
    AppliqueRegleItems(dialog);
    RedessineDialogue(dialog);
}

// Green and blue keep their values while hidden and reappear on the return to RGB. The first level
// is shared by both forms: a red of 80 becomes a gray of 80 %, and a red of 200 becomes 100 % and
// returns as a red of 100.
void GrisColoreCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier) || DocumentCMJN()) return;
    const ReglagesCouleur prov = ProvDe(Editee());
    *prov.rvb = *prov.rvb ? 0 : 1;
    // A red level of up to 255 becomes a gray level, in percent: held to 100, as its field shows.
    if (*prov.rvb == 0) *prov.rvbNiveaux[0] = std::min(*prov.rvbNiveaux[0], kMaxGris);
    const host::DialogHandle dialog = DialogueDeItem(item);
    AppliqueRegleItems(dialog);
    RedessineDialogue(dialog);
}

void CouleurGlissiereCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // The default handling runs first so that the item holds its new value when CanalDepuisItem
    // reads it. The field handler below keeps the same order.
    hote.Item->DefaultNotify(item, notifier);
    CanalDepuisItem(item);
}

void CouleurZoneCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    hote.Item->DefaultNotify(item, notifier);
    CanalDepuisItem(item);
}

void MotCouleurCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    hote.Item->DefaultNotify(item, notifier);
    const std::int32_t numero = NumeroItem(item);
    // A letter button acts as a label: it moves the focus to the field of its own row. The variant
    // is told from the item's number, so the document's model is not consulted.
    if (numero >= ic::MotRVB && numero < ic::MotRVB + ic::kRangsRVB)
        MotCouleurPlusCBP(item, ic::ZoneRVB + (numero - ic::MotRVB));
    else if (numero >= ic::MotCMJN && numero < ic::MotCMJN + ic::kRangsCMJN)
        MotCouleurPlusCBP(item, ic::ZoneCMJN + (numero - ic::MotCMJN));
}

void MotCouleurPlusCBP(host::ItemHandle item, std::int32_t champ) { FocusItem(DialogueDeItem(item), champ); }

// The position is recorded so that the dialog can reopen where the user left it. No current colour
// setting is written.
void AnnulerCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!DefautPuisChangementUtilisateur(item, notifier)) return;
    RetientPosition(DialogueDeItem(item), reglages.PosDialCouleurs);
    reglages.DialCouleursAffiche = 0;
}

void CouleursParDefautCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!DefautPuisChangementUtilisateur(item, notifier)) return;
    const host::DialogHandle dialog = DialogueDeItem(item);
    CouleursProvParDefaut();
    // The radios, angles, margins, padlock and hollow state are set one by one here because
    // AppliqueRegleItems does not write their values. It runs last, for the colour rows, the tips
    // that depend on the restored flags, and the layout.
    for (std::int32_t n : {ic::RadioContour, ic::RadioFond, ic::RadioTexte})
        MontreBooleen(dialog, n, n == ic::RadioContour);
    MontreBooleen(dialog, ic::AnglePt2, reglages.FlagFlecheCreuseProv != 0);
    MontreBooleen(dialog, ic::Cadenas, reglages.CadenasCouleurProv != 0);
    Valeur(dialog, ic::Angle1, reglages.AnglePointe1Prov);
    Valeur(dialog, ic::MargeHoriz, reglages.MargeHorizProv);
    Valeur(dialog, ic::MargeVerti, reglages.MargeVertiProv);
    Valeur(dialog, ic::Angle2, reglages.AnglePointe2Prov);
    FocusItem(dialog, ic::Angle1);
    AppliqueRegleItems(dialog);
    RedessineDialogue(dialog);
}

void OKCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!DefautPuisChangementUtilisateur(item, notifier)) return;
    // The flag is cleared before the validation, so code reached from ValideCouleursProv already
    // finds the dialog marked as not displayed.
    reglages.DialCouleursAffiche = 0;
    ValideCouleursProv(DialogueDeItem(item));
}
