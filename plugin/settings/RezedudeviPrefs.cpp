/*
 * Runs a preferences dialog on provisional values held in the shared `reglages`. The
 * initialisation routine fills those values, creates the controls from a table, adds the popups'
 * entries, and then loads the controls. The controls' callbacks write the user's changes back to
 * the provisional values, which take effect as settings through ValidePrefsProv, called by the OK
 * button. Cancel and the close box skip that call, but all three ways out record the window's
 * position and then clear the open state through Ferme. Restoring the defaults refills the
 * provisional values and reloads the controls with the same function that opening uses.
 */
#include "settings/RezedudeviPrefs.h"

#include "colours/DialogueCouleurs.h"
#include "panel/Affichage.h"
#include "panel/Dessin.h"
#include "panel/Items.h"
#include "panel/RezedudeviDialogue.h"
#include "settings/DessinPrefs.h"
#include "settings/EcritLitPrefs.h"
#include "settings/ItemsDialogue.h"
#include "settings/ItemsPrefs.h"
#include "settings/PositionDialogue.h"
#include "settings/ProvisoiresPrefs.h"
#include "settings/Reglages.h"
#include "settings/ValeursProposees.h"
#include "suites/SuitesHote.h"

namespace {

using host::ErrCode;
using host::kNoErr;
namespace ip = itemprefs;

constexpr const char* kTitre = "Preferences (QEV•Zidede).";

// Bounds and steps of the fields.
constexpr float kMillimetre = 72 / 25.4f;  // 2.8346457 points
// In points, like kMillimetre: 10 * 2.8346457 is about 28.35, the large step of the tie-line
// field.
constexpr float kDixMillimetres = 10 * kMillimetre;
constexpr float kPasFin = 0.1f;
constexpr float kGrandPasFin = 1;
constexpr float kPasZoom = 5;
constexpr float kGrandPasZoom = 50;
constexpr float kPasCorps = 1;
constexpr float kGrandPasCorps = 4;
constexpr float kCorpsMin = 0.1f;
constexpr float kPasMagnetisme = 1;
constexpr float kGrandPasMagnetisme = 10;
constexpr std::int32_t kDecimalesEntier = 0;

// The arrowhead-size popup: the entry of 0 %, a separator, the others.
constexpr std::int32_t kNumeroSeparateur = -1;
// Entry 0 is the 0 % value, so the proposed percentages are numbered from 1. The separator's -1
// keeps it out of that sequence.
constexpr std::int32_t kPremierZoomPropose = 1;

// The panel's rectangular-label button and its pictures by the radius' sign.
constexpr std::int32_t kBoutonRectanglePanneau = item::PremiereForme + 1;
constexpr std::int32_t kImageRectangle = 1055, kImageRectangleConvexe = 1056, kImageRectangleConcave = 1057;

// A font's name as the host gives it.
constexpr std::size_t kTailleNomPolice = 1024;

// Tooltips; those of items 85 to 90 for arrowheads, then for points.
constexpr const char* kBulleEpaisseur = "Lines weights by default.";
constexpr const char* kBulleCouleurs = "Display the colors dialog.";
constexpr const char* kBulleFlechesOuPoints = "Arrows/Points by default.";
// Indexed by FlechesOuPointsProv reduced to 0 or 1: points come first, arrowheads second.
// kBullePointes follows the same order, and swapping the entries of one table alone would make the
// tooltips disagree.
constexpr const char* kBulleZoom[2] = {"Points size by default (from 0%).", "Arrowheads size by default (from 0%)."};
constexpr const char* kBullePointes[2] = {"Points shape by default.", "Arrowheads shape by default."};
// Indexed by CalqueSepareProv reduced to 0 or 1: the active layer at 0, a separate layer at 1.
constexpr const char* kBulleCalque[2] = {"Zidede will be on the active layer.",
                                         "Zidede will be on a new layer (QEV•Zidede)."};
constexpr const char* kBulleAttache = "Length of the tie line by default (+ or -).";
constexpr const char* kBulleRayon = "Radius for the round rectangular labels by default (+ ou -).";
constexpr const char* kBulleDecalageHoriz = "Horizontal text gap by default (+ or -).";
constexpr const char* kBulleDecalageVerti = "Vertical text gap by default (+ or -).";
constexpr const char* kBulleTexteAvant = "Fixed text before the variable label's text by default.";
constexpr const char* kBulleTexteApres = "Fixed text after the variable label's text.";
constexpr const char* kBullePolices = "Names of the installed fonts.";
constexpr const char* kBulleCorps = "Size of the text.";
constexpr const char* kBulleOutilsGroupe = "Independent tool or associated with the eyedropper tool.";
constexpr const char* kBulleSon = "Enable/Disable the sound of QEV•Zidede.";
constexpr const char* kBulleMagnetisme = "Magnetism distance.";
constexpr const char* kBulleOK = "Validation of the new default settings";
constexpr const char* kBulleAnnuler = "No modification.";
constexpr const char* kBulleParDefaut = "Back to the default values.";

// The item types, shortly, for the table below.
constexpr const char* kZone = host::kPicturePushButtonType;
constexpr const char* kRadio = host::kPictureRadioButtonType;
constexpr const char* kSpin = host::kSpinEditType;
constexpr const char* kSpinPopup = host::kSpinEditPopupType;
constexpr const char* kCase = host::kTextCheckBoxType;
constexpr const char* kBouton = host::kTextPushButtonType;
constexpr const char* kSaisie = host::kTextEditType;

// An item as the dialog creates it: number, type, rectangle, procedures (null: the host's
// default), tooltip (null: none or chosen by the provisional values) and text (null: none).
struct DescriptionItem {
    // The radio callbacks turn this number into a choice by subtracting the first number of the
    // group, so the buttons of a group must keep consecutive numbers.
    std::int32_t numero;
    const char* type;
    // Top, left, bottom, right: {12, 32, 31, 110} is a field 19 pixels high and 78 wide.
    host::PixelRect rect;
    host::ItemNotifyProc notify;
    host::ItemDrawProc draw;
    // Null in seven rows: Zoom, its zone, the four arrowhead buttons and CalqueSepare.
    // BullesProvisoires supplies the text of all seven while the dialog is being set up.
    const char* bulle;
    const char* texte;
};

// clang-format off
constexpr DescriptionItem kItems[] = {
    {ip::ZoneCouleurs, kZone, {12, 8, 31, 22}, CouleursPrefsCBP, BidonDraw, kBulleCouleurs, nullptr},
    {ip::ZoneEpaisseur, kZone, {12, 22, 31, 30}, nullptr, BidonDraw, kBulleEpaisseur, nullptr},
    {ip::Epaisseur, kSpinPopup, {12, 32, 31, 110}, EpaisseurPrefsCBP, nullptr, kBulleEpaisseur, nullptr},
    {ip::FlechesOuPoints, kZone, {36, 8, 55, 17}, FlechesOuPointsPrefsCBP, BidonDraw, kBulleFlechesOuPoints, nullptr},
    {ip::ZoneZoom, kZone, {36, 17, 55, 30}, nullptr, BidonDraw, nullptr, nullptr},
    {ip::Zoom, kSpinPopup, {36, 32, 55, 110}, ZoomPrefsCBP, nullptr, nullptr, nullptr},
    {ip::PremierePointe, kRadio, {62, 10, 78, 26}, RadioFlechesPrefsCBP, RadioFlechesPrefsDraw, nullptr, nullptr},
    {ip::PremierePointe + 1, kRadio, {62, 27, 78, 43}, RadioFlechesPrefsCBP, RadioFlechesPrefsDraw, nullptr, nullptr},
    {ip::PremierePointe + 2, kRadio, {62, 44, 78, 60}, RadioFlechesPrefsCBP, RadioFlechesPrefsDraw, nullptr, nullptr},
    {ip::DernierePointe, kRadio, {62, 61, 78, 77}, RadioFlechesPrefsCBP, RadioFlechesPrefsDraw, nullptr, nullptr},
    {ip::PremiereForme, kRadio, {62, 192, 78, 208}, RadioEtiqPrefsCBP, RadioEtiqPrefsDraw, "No label.", nullptr},
    {ip::PremiereForme + 1, kRadio, {62, 209, 78, 225}, RadioEtiqPrefsCBP, RadioEtiqPrefsDraw, "Rectangular label.",
     nullptr},
    {ip::PremiereForme + 2, kRadio, {62, 226, 78, 242}, RadioEtiqPrefsCBP, RadioEtiqPrefsDraw, "Round or oval label.",
     nullptr},
    {ip::PremiereForme + 3, kRadio, {62, 243, 78, 259}, RadioEtiqPrefsCBP, RadioEtiqPrefsDraw,
     "Triangular or trapezoid-shaped label.", nullptr},
    {ip::DerniereForme, kRadio, {62, 260, 78, 276}, RadioEtiqPrefsCBP, RadioEtiqPrefsDraw, "Customizable label.",
     nullptr},
    {ip::FocusAttache, kZone, {12, 190, 31, 210}, FocusPrefsCBP, BidonDraw, kBulleAttache, nullptr},
    {ip::Attache, kSpin, {12, 212, 31, 290}, AttachePrefsCBP, nullptr, kBulleAttache, nullptr},
    {ip::FocusRayon, kZone, {36, 190, 55, 210}, FocusPrefsCBP, BidonDraw, kBulleRayon, nullptr},
    {ip::Rayon, kSpin, {36, 212, 55, 290}, RayonPrefsCBP, nullptr, kBulleRayon, nullptr},
    {ip::FocusDecalageHoriz, kZone, {88, 8, 107, 30}, FocusPrefsCBP, BidonDraw, kBulleDecalageHoriz, nullptr},
    {ip::DecalageHoriz, kSpin, {88, 32, 107, 110}, DecalageHorizPrefsCBP, nullptr, kBulleDecalageHoriz, nullptr},
    {ip::FocusDecalageVerti, kZone, {88, 190, 107, 210}, FocusPrefsCBP, BidonDraw, kBulleDecalageVerti, nullptr},
    {ip::DecalageVerti, kSpin, {88, 212, 107, 290}, DecalageVertiPrefsCBP, nullptr, kBulleDecalageVerti, nullptr},
    // Each fixed text's zone lies under its field, which is drawn over it.
    {ip::ZoneTexteAvant, kZone, placeprefs::kTexteAvant, ZoneTexteAvantPrefsCBP, BidonDraw, kBulleTexteAvant, nullptr},
    {ip::TexteAvant, kSaisie, placeprefs::kTexteAvant, TexteAvantPrefsCBP, nullptr, kBulleTexteAvant, nullptr},
    {ip::ZoneTexteApres, kZone, placeprefs::kTexteApres, ZoneTexteApresPrefsCBP, BidonDraw, kBulleTexteApres, nullptr},
    {ip::TexteApres, kSaisie, placeprefs::kTexteApres, TexteApresPrefsCBP, nullptr, kBulleTexteApres, nullptr},
    {ip::Polices, host::kTextEditScrollingPopupType, {150, 10, 169, 180}, PolicesPrefsCBP, nullptr, kBullePolices,
     nullptr},
    {ip::ZoneCouleurTexte, kZone, {153, 196, 166, 212}, CouleursPrefsCBP, BidonDraw, kBulleCouleurs, nullptr},
    {ip::FocusCorps, kZone, {153, 212, 166, 228}, FocusPrefsCBP, CorpsPrefsDraw, kBulleCorps, nullptr},
    {ip::Corps, kSpin, {150, 232, 169, 310}, CorpsPrefsCBP, nullptr, kBulleCorps, nullptr},
    {ip::CalqueSepare, kCase, {186, 10, 202, 250}, CalqueSeparePrefsCBP, nullptr, nullptr,
     "Zidede on a separate layer."},
    {ip::OutilsGroupe, kCase, placeprefs::kOutilsGroupe, OutilsGroupePrefsCBP, nullptr, kBulleOutilsGroupe,
     "Associated with the eyedropper tool."},
    {ip::Son, kCase, {226, 10, 242, 120}, SonPrefsCBP, nullptr, kBulleSon, "Sound"},
    {ip::FocusMagnetisme, kZone, {226, 190, 245, 210}, FocusPrefsCBP, BidonDraw, kBulleMagnetisme, nullptr},
    {ip::Magnetisme, kSpin, {226, 212, 245, 290}, MagnetismePrefsCBP, nullptr, kBulleMagnetisme, nullptr},
    {ip::ParDefaut, kBouton, {262, 10, 282, 100}, ParDefautPrefsCBP, nullptr, kBulleParDefaut, "By default"},
    {ip::Annuler, kBouton, {262, 196, 282, 276}, AnnulerPrefsCBP, nullptr, kBulleAnnuler, "Cancel"},
    {ip::OK, kBouton, {262, 286, 282, 366}, OKPrefsCBP, nullptr, kBulleOK, "OK"},
};
// clang-format on

// The focus zones and the fields they stand for.
struct Focus {
    std::int32_t zone;
    std::int32_t champ;
};
// FocusPrefsCBP searches these pairs. A new row of kItems that uses that callback needs its pair
// here, or a click on the zone gets the default handling and moves no focus.
constexpr Focus kFocus[] = {
    {ip::FocusAttache, ip::Attache},
    {ip::FocusRayon, ip::Rayon},
    {ip::FocusDecalageHoriz, ip::DecalageHoriz},
    {ip::FocusDecalageVerti, ip::DecalageVerti},
    {ip::FocusCorps, ip::Corps},
    {ip::FocusMagnetisme, ip::Magnetisme},
};

// The number fields' formats.
constexpr FormatNombre kFormatEpaisseur{host::kPointUnits, true, 0, false, 0, kPasFin, kGrandPasFin};
constexpr FormatNombre kFormatZoom{host::kPercentUnits, true, 0, false, 0, kPasZoom, kGrandPasZoom};
constexpr FormatNombre kFormatAttache{host::kMillimetreUnits, false, 0, false, 0, kMillimetre, kDixMillimetres};
// Shared by the corner radius and both text gaps. They have no lower bound because their sign
// matters: a negative radius, for instance, means concave corners.
constexpr FormatNombre kFormatPointsLibres{host::kPointUnits, false, 0, false, 0, kPasFin, kGrandPasFin};
// The minimum of 0.1 point keeps a text size of zero out of the field.
constexpr FormatNombre kFormatCorps{host::kPointUnits, true, kCorpsMin, false, 0, kPasCorps, kGrandPasCorps};
// No decimals are shown, in keeping with MagnetismePrefsCBP, which reads this field as an integer.
constexpr FormatNombre kFormatMagnetisme{host::kPointUnits, true, 0, false, 0, kPasMagnetisme, kGrandPasMagnetisme,
                                         kDecimalesEntier};

host::DialogHandle DialogueDe(host::ItemHandle item) {
    // Starting from null means that a null item gives a null dialog rather than an unset handle.
    host::DialogHandle dialogue = nullptr;
    if (item != nullptr) hote.Item->GetDialog(item, &dialogue);
    return dialogue;
}

// Any notification: the item's default handling has run.
void TraitementParDefaut(host::ItemHandle item, host::DialogNotifier notifier) {
    // The notification is not tested here, so callers of this function carry on whichever one
    // arrives. Callbacks that use ChangementUtilisateur go on only when it answers true.
    hote.Item->DefaultNotify(item, notifier);
}

// The tooltips that the provisional values choose: items 85 to 90 by FlechesOuPointsProv, 97 by
// CalqueSepareProv.
void BullesProvisoires(host::DialogHandle dialogue) {
    const Reglages& r = reglages;
    // Reducing any non-zero value to 1 keeps the index inside the two-entry tooltip tables.
    const int fleches = r.FlechesOuPointsProv ? 1 : 0;
    BulleItem(dialogue, ip::Zoom, kBulleZoom[fleches]);
    BulleItem(dialogue, ip::ZoneZoom, kBulleZoom[fleches]);
    for (std::int32_t n = ip::PremierePointe; n <= ip::DernierePointe; ++n)
        BulleItem(dialogue, n, kBullePointes[fleches]);
    BulleItem(dialogue, ip::CalqueSepare, kBulleCalque[r.CalqueSepareProv ? 1 : 0]);
}

// The buttons of a radio group: the one of `choisi` (from 0) set, the others clear.
void MontreChoix(host::DialogHandle dialogue, std::int32_t premier, std::int32_t dernier, std::int32_t choisi) {
    // With four arrowhead buttons and `choisi` at 2, PremierePointe + 2 is set and the other three
    // are cleared. A value outside the group clears every button.
    for (std::int32_t n = premier; n <= dernier; ++n) MontreBooleen(dialogue, n, n - premier == choisi);
}

// Every control shows its provisional value (the font apart: its list is filled once).
void MontreProvisoires(host::DialogHandle dialogue, PremiereErreur& erreur) {
    const Reglages& r = reglages;
    // Pairs each number field with its format and provisional value so that one loop can set them
    // all. The magnetism distance is cast to float only to fit this common table.
    const struct {
        std::int32_t numero;
        const FormatNombre& format;
        float valeur;
    } nombres[] = {
        {ip::Epaisseur, kFormatEpaisseur, r.EpaisseurProv},
        {ip::Zoom, kFormatZoom, r.ZoomProv},
        {ip::Attache, kFormatAttache, r.LongueurAttacheProv},
        {ip::Rayon, kFormatPointsLibres, r.RadiusProv},
        {ip::DecalageHoriz, kFormatPointsLibres, r.DecalageHorizTexteEtiquetteProv},
        {ip::DecalageVerti, kFormatPointsLibres, r.DecalageVertiTexteEtiquetteProv},
        {ip::Corps, kFormatCorps, r.CorpsProv},
        {ip::Magnetisme, kFormatMagnetisme, static_cast<float>(r.DistanceMagnetismeProv)},
    };
    // A field that fails does not stop the loop: the same `erreur` is handed to all eight fields,
    // and the caller decides what to do with it.
    for (const auto& n : nombres) FixeNombre(ItemDialogue(dialogue, n.numero), n.format, n.valeur, erreur);
    MontreChoix(dialogue, ip::PremierePointe, ip::DernierePointe, r.NumeroFlecheProv);
    MontreChoix(dialogue, ip::PremiereForme, ip::DerniereForme, r.NumeroEtiqProv);
    MontreBooleen(dialogue, ip::CalqueSepare, r.CalqueSepareProv != 0);
    MontreBooleen(dialogue, ip::OutilsGroupe, r.OutilsGroupeProv != 0);
    MontreBooleen(dialogue, ip::Son, r.SonProv != 0);
    MontreTexte(dialogue, ip::TexteAvant, r.PtrTexteAvantProv.Chaine());
    MontreTexte(dialogue, ip::TexteApres, r.PtrTexteApresProv.Chaine());
    // Done here as well as in the callbacks, because the tooltips depend on provisional values
    // that opening or restoring the defaults may have changed.
    BullesProvisoires(dialogue);
}

// The popups' proposed values, before the fields' values so that the value selects its entry.
void ValeursProposees(host::DialogHandle dialogue, PremiereErreur& erreur) {
    host::ItemHandle epaisseur = ItemDialogue(dialogue, ip::Epaisseur);
    AjouteValeurs(epaisseur, kEpaisseursProposees, host::kPointUnits, kDecimalesEpaisseurs, 0, erreur);
    host::ItemHandle zoom = ItemDialogue(dialogue, ip::Zoom);
    // The 0 % value is added alone, as an array of one element, so that the separator can be
    // placed between it and the values of kZoomsProposes.
    const float zero[] = {kZoomNul};
    AjouteValeurs(zoom, zero, host::kPercentUnits, 0, 0, erreur);
    AjouteEntree(zoom, kNumeroSeparateur, nullptr, erreur);
    AjouteValeurs(zoom, kZoomsProposes, host::kPercentUnits, 0, kPremierZoomPropose, erreur);
}

// The dialog is no longer open.
void Ferme(host::DialogHandle dialogue) {
    // Only the shared state changes here; the window itself is not asked to close. A second call
    // for the same dialog has no further effect.
    reglages.DialPrefsAffiche = 0;
    // The handle is forgotten only if it is still this dialog's, so closing one dialog cannot
    // erase the handle of another recorded since.
    if (reglages.DialoguePrefs == dialogue) reglages.DialoguePrefs = nullptr;
}

// The panel's rectangular-label button shows the corners of the provisional radius.
void ImageRectanglePanneau() {
    // The sign alone picks the picture: 0 gives 1055, a radius of 3 gives 1056 and a radius of -3
    // gives 1057.
    const float rayon = reglages.RadiusProv;
    const std::int32_t image = rayon == 0  ? kImageRectangle
                               : rayon > 0 ? kImageRectangleConvexe
                                           : kImageRectangleConcave;
    // When ItemPanneau finds no button there is no picture to change, and the provisional radius
    // stays as it is.
    if (host::ItemHandle bouton = ItemPanneau(kBoutonRectanglePanneau)) hote.Item->SetPictureID(bouton, image);
}

// One fixed text open for editing, the other shown in its box.
void OuvreTexteFixe(host::DialogHandle dialogue, std::int32_t zone, std::int32_t champ, std::int32_t autreZone,
                    std::int32_t autreChamp) {
    // The first pair of numbers is the text to edit, the second the other text. For the text
    // before the label, ZoneTexteAvant and TexteApres are hidden while ZoneTexteApres and
    // TexteAvant are shown. Each zone shares its field's rectangle, so just one of the two should
    // be visible.
    if (host::ItemHandle z = ItemDialogue(dialogue, zone)) hote.Item->Show(z, false);
    if (host::ItemHandle c = ItemDialogue(dialogue, autreChamp)) hote.Item->Show(c, false);
    MontreEtActive(dialogue, autreZone, true);
    MontreEtActive(dialogue, champ, true);
    // The field takes the focus only after it has been shown and enabled.
    FocusItem(dialogue, champ);
    RedessineDialogue(dialogue);
}

}  // namespace

host::ErrCode ValeursDefautProcPrefs(host::DialogHandle dialog) {
    Reglages& r = reglages;
    // This test precedes any write to `reglages`, so an early return leaves the shared state
    // untouched.
    if (dialog == nullptr || hote.Dialog == nullptr || hote.Item == nullptr) return host::kBadParameterErr;
    // Setup runs to its end even when a call fails; the codes are gathered here and tested once,
    // before the dialog is declared open.
    PremiereErreur erreur;
    r.DialoguePrefs = dialog;
    // PosDialPrefs is the position recorded by OK, Cancel or the close box, so the window comes
    // back from where it was left.
    erreur(hote.Dialog->SetBoundsRect(dialog, BornesDepuisPosition(r.PosDialPrefs, kHauteurPrefs, kLargeurPrefs)));
    erreur(hote.Dialog->SetText(dialog, kTitre));
    erreur(hote.Dialog->SetDrawProc(dialog, PrefsDraw));
    // The close box is handled through this routine. Without it, closing the window that way would
    // leave DialPrefsAffiche at 1.
    erreur(hote.Dialog->SetNotifyProc(dialog, FermePrefsCBP));

    // The provisional values must be filled before the controls and tooltips that read them are
    // set; this also discards changes left over from a cancelled session.
    RemplitPrefsProv();
    // Items are created in table order, which puts each fixed text's zone ahead of the field that
    // shares its rectangle.
    for (const DescriptionItem& d : kItems)
        CreeItem(dialog, {d.numero, d.type, d.rect, d.notify, d.draw, nullptr, d.bulle, d.texte}, erreur);
    ValeursProposees(dialog, erreur);
    MontreProvisoires(dialog, erreur);
    // The font is remembered by name, and its number is looked up again at each opening, so the
    // stored setting does not depend on the order of the font list.
    r.NumeroPoliceProv = RechercheNomsPolices(ItemDialogue(dialog, ip::Polices), r.NomPoliceProv);

    // On failure the handle recorded above is forgotten and the open flag is not raised, so the
    // rest of the plug-in is not left with a dialog that failed to initialise.
    if (erreur.Valeur() != kNoErr) {
        r.DialoguePrefs = nullptr;
        return erreur.Valeur();
    }
    r.DialPrefsAffiche = 1;
    return kNoErr;
}

host::ErrCode Sonorise(std::int32_t numero) {
    // A missing suite is reported as an error code instead of being dereferenced; otherwise the
    // host's own code is returned.
    if (hote.BasicServices == nullptr) return host::kSuiteNotFoundErr;
    return hote.BasicServices->PlaySound(hote.Self, numero);
}

// The field is read only once ChangementUtilisateur answers true, so other notifications leave the
// provisional weight alone. The other number fields follow the same pattern, except the radius.
void EpaisseurPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.EpaisseurProv = ValeurReelle(item);
}

void ZoomPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.ZoomProv = ValeurReelle(item);
}

void AttachePrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.LongueurAttacheProv = ValeurReelle(item);
}

void DecalageHorizPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.DecalageHorizTexteEtiquetteProv = ValeurReelle(item);
}

void DecalageVertiPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.DecalageVertiTexteEtiquetteProv = ValeurReelle(item);
}

void CorpsPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.CorpsProv = ValeurReelle(item);
}

// Reads an integer where the other number fields read a real value, to match a format without
// decimals.
void MagnetismePrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.DistanceMagnetismeProv = ValeurEntiere(item);
}

// Unlike the other number callbacks, this one reads its field on every notification. The default
// handling runs first so that the value is read after the host has dealt with the event. The new
// radius must be stored before the panel's picture is chosen, because ImageRectanglePanneau reads
// it from `reglages`.
void RayonPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    TraitementParDefaut(item, notifier);
    reglages.RadiusProv = ValeurReelle(item);
    ImageRectanglePanneau();
    RedessineDialogue(DialogueDe(item));
}

void FlechesOuPointsPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    TraitementParDefaut(item, notifier);
    Reglages& r = reglages;
    // Flips between points (0) and arrowheads (1). The flip must precede the calls below, as
    // BullesProvisoires reads the new value to choose its texts.
    r.FlechesOuPointsProv = r.FlechesOuPointsProv ? 0 : 1;
    const host::DialogHandle dialogue = DialogueDe(item);
    BullesProvisoires(dialogue);
    RedessineItem(dialogue, ip::FlechesOuPoints);
    RedessineItem(dialogue, ip::ZoneZoom);
    // All four buttons are redrawn because the mode applies to the whole row, not just to the
    // selected shape.
    RedessineItems(dialogue, ip::PremierePointe, ip::DernierePointe);
}

void RadioFlechesPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const std::int32_t numero = NumeroItem(item);
    // A number outside the group is ignored, which keeps the stored choice within the row of
    // buttons. The third button, PremierePointe + 2, is stored as 2.
    if (numero < ip::PremierePointe || numero > ip::DernierePointe) return;
    reglages.NumeroFlecheProv = numero - ip::PremierePointe;
    const host::DialogHandle dialogue = DialogueDe(item);
    // The whole group is redrawn so that the previously chosen button also changes its look.
    RedessineItems(dialogue, ip::PremierePointe, ip::DernierePointe);
    FocusItem(dialogue, ip::Epaisseur);
}

// Works like RadioFlechesPrefsCBP for the label shapes, storing the offset from PremiereForme, but
// does not move the focus.
void RadioEtiqPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const std::int32_t numero = NumeroItem(item);
    if (numero < ip::PremiereForme || numero > ip::DerniereForme) return;
    reglages.NumeroEtiqProv = numero - ip::PremiereForme;
    RedessineItems(DialogueDe(item), ip::PremiereForme, ip::DerniereForme);
}

void CalqueSeparePrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.CalqueSepareProv = ValeurBooleenne(item) ? 1 : 0;
    const host::DialogHandle dialogue = DialogueDe(item);
    // The check box's tooltip describes its current state, so it is refreshed once the new value
    // has been stored.
    BullesProvisoires(dialogue);
    FocusItem(dialogue, ip::Epaisseur);
}

void OutilsGroupePrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.OutilsGroupeProv = ValeurBooleenne(item) ? 1 : 0;
    RedessineDialogue(DialogueDe(item));
}

void SonPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.SonProv = ValeurBooleenne(item) ? 1 : 0;
    // The sound is played when the box is ticked, without waiting for OK, so the user hears what
    // is being enabled. Its return code is ignored: a sound that fails to play does not undo the
    // choice.
    if (reglages.SonProv) Sonorise(kSonPrefs);
}

// Edits replace the provisional text only, with kLongueurTexteLu passed as the length limit. The
// test is ChangementTexte here, not the ChangementUtilisateur used by the number fields.
void TexteAvantPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementTexte(item, notifier)) RemplaceParTexteItemCoupe(reglages.PtrTexteAvantProv, item, kLongueurTexteLu);
}

void TexteApresPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementTexte(item, notifier)) RemplaceParTexteItemCoupe(reglages.PtrTexteApresProv, item, kLongueurTexteLu);
}

void ZoneTexteAvantPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // The default handling must come first, because OuvreTexteFixe then hides the very item that
    // sent the notification.
    TraitementParDefaut(item, notifier);
    OuvreTexteFixe(DialogueDe(item), ip::ZoneTexteAvant, ip::TexteAvant, ip::ZoneTexteApres, ip::TexteApres);
}

// Mirror of ZoneTexteAvantPrefsCBP: the pairs are swapped, so the text after the label opens and
// the one before it returns to its box.
void ZoneTexteApresPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    TraitementParDefaut(item, notifier);
    OuvreTexteFixe(DialogueDe(item), ip::ZoneTexteApres, ip::TexteApres, ip::ZoneTexteAvant, ip::TexteAvant);
}

void PolicesPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier) || hote.FontList == nullptr) return;
    std::int32_t numero = 0;
    // The entry's number goes straight to GetFontName, so the entries of the list must carry the
    // host's font numbers.
    if (!NumeroEntreeChoisie(item, &numero)) return;
    char nom[kTailleNomPolice] = "";
    // The name is copied only when the host supplies one; at any earlier failure the previous
    // provisional font is kept.
    if (hote.FontList->GetFontName(numero, nom, sizeof nom) == kNoErr) CopieNom(reglages.NomPoliceProv, nom);
}

void FocusPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    TraitementParDefaut(item, notifier);
    const std::int32_t numero = NumeroItem(item);
    // Clicking FocusCorps, for example, puts the focus in Corps. A number that matches no pair
    // changes nothing.
    for (const Focus& focus : kFocus)
        if (focus.zone == numero) FocusItem(DialogueDe(item), focus.champ);
}

void CouleursPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    TraitementParDefaut(item, notifier);
    // The dialog's handle is taken before the colour dialog opens, and the redraw follows once
    // that call returns. Both colour zones, the general one and the text's, share this callback.
    const host::DialogHandle dialogue = DialogueDe(item);
    OuvreDialogueCouleurs(kNomDialogueCouleursPrefs);
    RedessineDialogue(dialogue);
}

void ParDefautPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    TraitementParDefaut(item, notifier);
    const host::DialogHandle dialogue = DialogueDe(item);
    // The defaults go into the provisional values first, because the panel's picture and the
    // controls are then set from them. OK is still needed to validate them.
    PrefsProvParDefaut();
    ImageRectanglePanneau();
    PremiereErreur ignoree;  // a control that refuses its value still shows the others
    MontreProvisoires(dialogue, ignoree);
    RedessineDialogue(dialogue);
    FocusItem(dialogue, ip::Epaisseur);
}

void OKPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const host::DialogHandle dialogue = DialogueDe(item);
    // The position is recorded before Ferme forgets the dialog, and separately from the settings,
    // which ValidePrefsProv handles.
    RetientPosition(dialogue, reglages.PosDialPrefs);
    ValidePrefsProv();
    Ferme(dialogue);
}

// Follows the same path as OK but without ValidePrefsProv, so the provisional values are
// abandoned; RemplitPrefsProv fills them again at the next opening. The position is kept even so,
// as moving the window is not a setting to cancel.
void AnnulerPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const host::DialogHandle dialogue = DialogueDe(item);
    RetientPosition(dialogue, reglages.PosDialPrefs);
    Ferme(dialogue);
}

void FermePrefsCBP(host::DialogHandle dialog, host::DialogNotifier notifier) {
    // Only a click on the close box updates the state, and it counts as a cancellation since
    // nothing is validated.
    if (EstNotification(notifier, host::kCloseHitNotifier)) {
        RetientPosition(dialog, reglages.PosDialPrefs);
        Ferme(dialog);
    }
    // Every notification reaches the default handling. It comes last so that the position is read
    // before the host acts on the close.
    hote.Dialog->DefaultNotify(dialog, notifier);
}
