// The colours dialog's opening: the initialisation procedure ValeursDefautCouleurs (declared in
// DialogueCouleurs.h) and the items both variants share.
#include "colours/DessinCouleurs.h"
#include "colours/DialogueCouleurs.h"
#include "colours/DialogueCouleursItems.h"
#include "colours/EtatDialogueCouleurs.h"
#include "colours/ValidationCouleurs.h"
#include "panel/Dessin.h"
#include "settings/ItemsDialogue.h"
#include "settings/PositionDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

namespace ic = itemcouleurs;

// Opens the dialog in one pass over shared state: the current settings are copied into the
// provisional fields of `reglages`, the items are created and given those values, then the layout
// rule arranges them. The document's colour model picks the variant, while the table of common
// items serves both. Calls to the host go on after a refusal, and the error collected in `erreur`
// decides the result at the end.
constexpr const char* kTitreCMJN = "CMYK colors (QEV•Zidede).";
constexpr const char* kTitreRVB = "RGB colors (QEV•Zidede).";
// Angles run from 0 to 90. Margins may go down to -10 and have no upper bound.
constexpr float kAngleMax = 90, kMargeMin = -10, kPasMarge = 1, kGrandPasMarge = 10;

// clang-format off
constexpr DefinitionItem kCommuns[] = {
    {ic::Angle1, host::kSpinEditType, {7, 38, 29, 92}, AnglePointe1CBP, nullptr, nullptr,
     "Arrowheads angle (from 0° to 90°).", nullptr},
    {ic::AnglePt1, host::kPicturePushButtonType, {2, 10, 32, 34}, nullptr, AnglePt1Draw, Angle1TracProc,
     "Arrowheads angle (from 0° to 90°).", nullptr},
    {ic::Angle2, host::kSpinEditType, {7, 238, 29, 292}, AnglePointe2CBP, nullptr, nullptr, nullptr, nullptr},
    {ic::AnglePt2, host::kPicturePushButtonType, {6, 185, 32, 234}, nullptr, AnglePt2Draw, Angle2TracProc,
     "Solid/hollow arrowhead.", nullptr},
    {ic::MargeHoriz, host::kSpinEditType, {32, 238, 54, 292}, MargeHorizTexteCBP, nullptr, nullptr,
     "Horizontal margin by default.", nullptr},
    {ic::DecalageTxt, host::kPicturePushButtonType, {32, 7, 79, 255}, nullptr, DecalageTxtDraw, DecalageTxtTrackProc,
     "Click and drag to modify the default margins.", nullptr},
    {ic::MargeVerti, host::kSpinEditType, {57, 238, 79, 292}, MargeVertiTexteCBP, nullptr, nullptr,
     "Vertical margin by default", nullptr},
    {ic::RadioContour, host::kTextRadioButtonType, {0, 20, 24, 76}, RadioCouleurContourFondTexteCBP, nullptr, nullptr,
     "To modify the color of the lines.", nullptr},
    {ic::RadioFond, host::kTextRadioButtonType, {0, 95, 24, 190}, RadioCouleurContourFondTexteCBP, nullptr, nullptr,
     "To modify the color of the background.", "Background"},
    {ic::RadioTexte, host::kTextRadioButtonType, {0, 200, 24, 256}, RadioCouleurContourFondTexteCBP, nullptr, nullptr,
     "To modify the color of the text.", nullptr},
    {ic::Cadenas, host::kPictureRadioButtonType, {6, 268, 18, 292}, CadenasCouleurCBP, CadenasCouleurDraw, nullptr,
     nullptr, nullptr},
    {ic::AvecSansFond, host::kPicturePushButtonType, {113, 13, 125, 25}, AvecSansFondCBP, BidonDraw, nullptr,
     "With/without background.", nullptr},
    {ic::Annuler, host::kTextPushButtonType, {0, 6, 20, 74}, AnnulerCouleursCBP, nullptr, nullptr,
     "No modification.", "Cancel"},
    {ic::ParDefaut, host::kTextPushButtonType, {0, 127, 20, 199}, CouleursParDefautCBP, nullptr, nullptr,
     "Back to the default values.", "Default"},
    {ic::OK, host::kTextPushButtonType, {0, 254, 20, 308}, OKCouleursCBP, nullptr, nullptr,
     "Validation of the new default settings", "OK"},
};
// clang-format on

// Each common item's initial value, the provisional copies filled first.
void ValeursCommunes(host::DialogHandle dialog, PremiereErreur& erreur) {
    // Only the Prov fields are read here, so they must be filled before this runs.
    const Reglages& r = reglages;
    const FormatNombre angle{host::kNoUnits, true, 0, true, kAngleMax};
    // The false turns the maximum off, so the 0 after it is not a limit.
    const FormatNombre marge{host::kPointUnits, true, kMargeMin, false, 0, kPasMarge, kGrandPasMarge};
    FixeNombre(ItemDialogue(dialog, ic::Angle1), angle, r.AnglePointe1Prov, erreur);
    FixeNombre(ItemDialogue(dialog, ic::Angle2), angle, r.AnglePointe2Prov, erreur);
    FixeNombre(ItemDialogue(dialog, ic::MargeHoriz), marge, r.MargeHorizProv, erreur);
    FixeNombre(ItemDialogue(dialog, ic::MargeVerti), marge, r.MargeVertiProv, erreur);
    MontreBooleen(dialog, ic::AnglePt2, r.FlagFlecheCreuseProv != 0);
    // The lines are selected at opening, in step with the variant's items, which are created
    // showing the lines' provisional colour.
    MontreBooleen(dialog, ic::RadioContour, true);
    MontreBooleen(dialog, ic::Cadenas, r.CadenasCouleurProv != 0);
    FocusItem(dialog, ic::Angle1);
}

}  // namespace

host::ErrCode ValeursDefautCouleurs(host::DialogHandle dialog) {
    // Nothing has been touched yet at this point, so a refusal here leaves the dialog and the
    // settings as they were.
    if (dialog == nullptr || hote.Dialog == nullptr || hote.Item == nullptr) return host::kBadParameterErr;
    PremiereErreur erreur;
    erreur(hote.Dialog->SetDrawProc(dialog, CouleursDraw));
    // Must precede the creation of the variant's items, which show the provisional lines' colour.
    RemplitCouleursProv();
    const bool cmjn = DocumentCMJN();
    if (cmjn)
        CreationCouleursCMJN(dialog);
    else
        CreationCouleursRVBDialogue(dialog);
    erreur(hote.Dialog->SetText(dialog, cmjn ? kTitreCMJN : kTitreRVB));
    // Overwrites whatever an earlier opening left in these copies, so edits that were cancelled do
    // not reappear.
    RemplitReglagesProv();
    // The items must exist before ValeursCommunes sets their values.
    CreeItems(dialog, kCommuns, erreur);
    ValeursCommunes(dialog, erreur);
    // The dialog opens where the panel placed it, or where it was left: the layout keeps that place.
    host::PixelRect actuel{};
    // Only the place comes from the stored position; height and width are the dialog's present
    // ones. If the rectangle cannot be read, the dialog stays where it is and the opening
    // continues.
    if (hote.Dialog->GetBoundsRect(dialog, &actuel) == host::kNoErr)
        erreur(hote.Dialog->SetBoundsRect(
            dialog,
            BornesDepuisPosition(reglages.PosDialCouleurs, actuel.bottom - actuel.top, actuel.right - actuel.left)));
    // Comes after the move because the layout stores the dialog's rectangle in PosDialCouleurs;
    // run earlier, it would replace the remembered place. It also gives the radio row and push
    // buttons their real tops: the table creates them at 0, where the lines' radio (0 to 24) would
    // overlap the first angle field (7 to 29).
    AppliqueRegleItems(dialog);
    if (erreur.Valeur() != host::kNoErr) return erreur.Valeur();
    // Reached only when no error was recorded; after a failure the flag keeps its previous value.
    reglages.DialCouleursAffiche = 1;
    return host::kNoErr;
}
