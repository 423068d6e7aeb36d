/*
 * Builds the modal dialog in which the customised arrowhead is edited and answers its items. A
 * constant table ties item numbers to rectangles, notify procedures, drawers and help texts; the
 * initialisation routine loads the provisional outline, creates the items from that table, then
 * runs the common opening step. The notify procedures either hand over to code common to both
 * outline kinds, passing kFleche, or change Editeur(kFleche).prov themselves and refresh the
 * dialog. That provisional outline is the working copy: OK makes it the default and stores it,
 * while Cancel leaves the default as it was.
 */
#include "editors/DialogueEditeurFleches.h"

#include "editors/DessinEditeurFleches.h"
#include "editors/ItemsEditeurs.h"
#include "editors/Predefinis.h"
#include "label/RezedudeviTraces.h"
#include "panel/Dessin.h"
#include "settings/DialogueModal.h"
#include "settings/EcritLitPrefs.h"
#include "settings/PositionDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

namespace ie = itemediteur;
// Selects the arrowhead's state and geometry in the procedures that also serve the label corner;
// passing the other kind here would edit the other editor's outline.
constexpr GenreContour kFleche = GenreContour::Fleche;
using host::PixelRect;

// Turns top, left, height and width into the top, left, bottom, right order of PixelRect.
// Boite(10, 20, 260, 460), the drawing area, gives {10, 20, 270, 480}.
constexpr PixelRect Boite(std::int32_t haut, std::int32_t gauche, std::int32_t hauteur, std::int32_t largeur) {
    return {haut, gauche, haut + hauteur, gauche + largeur};
}

// The layout: the drawing area (460 x 260) and the preview (460 x 28) on top, three rows below.
constexpr std::int32_t kMarge = 20, kLargeurZone = 460;
// The area ends at 10 + 260 = 270, which leaves 6 pixels before the preview at 276.
constexpr std::int32_t kHautZone = 10, kHauteurZone = 260;
// The preview ends at 276 + 28 = 304, again 6 pixels above the first row. Changing either height
// means moving what lies below by hand, since the tops are not derived from one another.
constexpr std::int32_t kHautApercu = 276, kHauteurApercu = 28;
// Row 3 ends at 372 + 22 = 394, within the dialog's height of 400.
constexpr std::int32_t kRang1 = 310, kRang2 = 342, kRang3 = 372;
constexpr std::int32_t kHauteurChamp = 22;
// Row 1: the tools, the state icons, the predefined arrows.
constexpr std::int32_t kCoteOutil = 28, kPasOutil = 32;
// A 24-pixel icon set 2 pixels down is centred on the 28-pixel tools. The three icons start at 88,
// 116 and 144, and the last ends at 168, before the predefined arrows at 186.
constexpr std::int32_t kCoteIcone = 24, kDecalageIcone = 2, kGaucheIcones = 88, kPasIcone = 28;
// The sixth button starts at 186 + 5 * 48 = 426 and ends at 470, inside the right edge of the
// drawing area at 480.
constexpr std::int32_t kGauchePredefinis = 186, kLargeurPredefini = 44, kHauteurPredefini = 24, kPasPredefini = 48;
// Row 2: the position pictograms and fields, the selection buttons, the angle/round button,
// previous, the number, next, and the count.
constexpr std::int32_t kLargeurMot = 16, kLargeurCoordonnee = 62, kPasCoordonnee = 88;
// Four buttons at 200, 218, 236 and 254, the last ending at 268. The offset of 4 centres 14 pixels
// in a field height of 22.
constexpr std::int32_t kGaucheSelection = 200, kCoteSelection = 14, kPasSelection = 18, kDecalageSelection = 4;
// The button is 24 pixels high, 2 more than the fields, so it starts 1 pixel above the row to stay
// centred on it.
constexpr std::int32_t kGaucheAngle = 278, kDecalageAngle = -1;
// 11 pixels cannot be centred exactly in 22: an offset of 5 leaves 5 above and 6 below.
constexpr std::int32_t kLargeurFleche = 13, kHauteurFleche = 11, kDecalageFleche = 5;
// Previous covers 312 to 325, the number 328 to 364 and next 367 to 380, with 3 pixels between
// neighbours.
constexpr std::int32_t kGauchePrecedent = 312, kGaucheNumero = 328, kLargeurNumero = 36, kGaucheSuivant = 367;
constexpr std::int32_t kGaucheNombre = 386, kLargeurNombre = 94;
// Row 3: the grid pop-up on the left, Default, Cancel and OK on the right.
constexpr std::int32_t kLargeurPopup = 180;
// The three buttons cover 268 to 338, 344 to 410 and 416 to 480: gaps of 6 pixels, with OK flush
// with the right edge of the drawing area.
constexpr std::int32_t kGaucheDefaut = 268, kLargeurDefaut = 70;
constexpr std::int32_t kGaucheAnnuler = 344, kLargeurAnnuler = 66;
constexpr std::int32_t kGaucheOK = 416, kLargeurOK = 64;

// The second number of the pair is the image given for the pressed state; the table passes both.
constexpr std::int32_t kImageSuivant = 1004, kImageSuivantEnfonce = 1005;
constexpr std::int32_t kImagePrecedent = 1006, kImagePrecedentEnfonce = 1007;
// The six predefined arrows use consecutive images from kPremiereImagePredefinie, so button i
// shows 1042 + i, from 1042 to 1047.
constexpr std::int32_t kImageDeplace = 1008, kImageAjout = 1009, kPremiereImagePredefinie = 1042;

// Tool 0 starts at 20 and tool 1 at 52, with 4 pixels between them.
constexpr PixelRect Outil(int i) { return Boite(kRang1, kMarge + i * kPasOutil, kCoteOutil, kCoteOutil); }
constexpr PixelRect Icone(int i) {
    return Boite(kRang1 + kDecalageIcone, kGaucheIcones + i * kPasIcone, kCoteIcone, kCoteIcone);
}
// `i` counts from 0 here, whereas Predefinie takes arrow numbers from 1: rectangle 0 belongs to
// arrow 1.
constexpr PixelRect Predefini(int i) {
    return Boite(kRang1 + kDecalageIcone, kGauchePredefinis + i * kPasPredefini, kHauteurPredefini, kLargeurPredefini);
}
constexpr PixelRect Mot(int i) { return Boite(kRang2, kMarge + i * kPasCoordonnee, kHauteurChamp, kLargeurMot); }
// The field starts 2 pixels after its pictogram: X covers 38 to 100 and Y covers 126 to 188, which
// leaves 12 pixels before the selection buttons.
constexpr PixelRect Coordonnee(int i) {
    return Boite(kRang2, kMarge + kLargeurMot + 2 + i * kPasCoordonnee, kHauteurChamp, kLargeurCoordonnee);
}
constexpr PixelRect Selection(int i) {
    return Boite(kRang2 + kDecalageSelection, kGaucheSelection + i * kPasSelection, kCoteSelection, kCoteSelection);
}
// Takes the left edge itself instead of an index, because the number field stands between the two
// buttons and they follow no regular step.
constexpr PixelRect Fleche(std::int32_t gauche) {
    return Boite(kRang2 + kDecalageFleche, gauche, kHauteurFleche, kLargeurFleche);
}

// clang-format off
constexpr DefinitionItem kItems[] = {
    {ie::Zone, host::kPictureStaticType, Boite(kHautZone, kMarge, kHauteurZone, kLargeurZone), nullptr,
     ZoneDessinEditeurDraw, ZoneDessinEditeurTrackProc},
    {ie::Apercu, host::kPictureStaticType, Boite(kHautApercu, kMarge, kHauteurApercu, kLargeurZone), nullptr,
     FlecheEchelleUnEditeurDraw},
    {ie::OutilDeplace, host::kPicturePushButtonType, Outil(0), OutilEditeurCBP, OutilEditeurDraw, nullptr,
     "Move points.", nullptr, kImageDeplace},
    {ie::OutilAjout, host::kPicturePushButtonType, Outil(1), OutilEditeurCBP, OutilEditeurDraw, nullptr,
     "Add or delete points.", nullptr, kImageAjout},
    {ie::Symetrie, host::kPicturePushButtonType, Icone(0), SymetriEditCBP, BidonDraw, nullptr, kBulleIndependant},
    {ie::OuvertFerme, host::kPicturePushButtonType, Icone(1), OuvertFermeEditCBP, BidonDraw, nullptr,
     "Opened or closed."},
    {ie::CreusePleine, host::kPicturePushButtonType, Icone(2), CreusePleineEditCBP, BidonDraw, nullptr,
     "Solid or hollow."},
    {ie::PremierPredefini, host::kPicturePushButtonType, Predefini(0), PointePredefinieUnEditCBP, nullptr, nullptr,
     "Predefined arrow 1.", nullptr, kPremiereImagePredefinie},
    {ie::PremierPredefini + 1, host::kPicturePushButtonType, Predefini(1), PointePredefinieDeuxEditCBP, nullptr,
     nullptr, "Predefined arrow 2.", nullptr, kPremiereImagePredefinie + 1},
    {ie::PremierPredefini + 2, host::kPicturePushButtonType, Predefini(2), PointePredefinieTroisEditCBP, nullptr,
     nullptr, "Predefined arrow 3.", nullptr, kPremiereImagePredefinie + 2},
    {ie::PremierPredefini + 3, host::kPicturePushButtonType, Predefini(3), PointePredefinieQuatreEditCBP, nullptr,
     nullptr, "Predefined arrow 4.", nullptr, kPremiereImagePredefinie + 3},
    {ie::PremierPredefini + 4, host::kPicturePushButtonType, Predefini(4), PointePredefinieCinqEditCBP, nullptr,
     nullptr, "Predefined arrow 5.", nullptr, kPremiereImagePredefinie + 4},
    {ie::PremierPredefini + 5, host::kPicturePushButtonType, Predefini(5), PointePredefinieSixEditCBP, nullptr,
     nullptr, "Predefined arrow 6.", nullptr, kPremiereImagePredefinie + 5},
    {ie::MotX, host::kPicturePushButtonType, Mot(0), MotEditeurFlecheCBP, BidonDraw, nullptr, kBulleX},
    {ie::ChampX, host::kSpinEditType, Coordonnee(0), XPtActifEditCBP, nullptr, nullptr, kBulleX},
    {ie::MotY, host::kPicturePushButtonType, Mot(1), MotEditeurFlecheCBP, BidonDraw, nullptr, kBulleY},
    {ie::ChampY, host::kSpinEditType, Coordonnee(1), YPtActifEditCBP, nullptr, nullptr, kBulleY},
    {ie::SelAncre, host::kPicturePushButtonType, Selection(0), SelectControlCBP, SelectControlDraw, nullptr,
     "Selection of a control point."},
    {ie::SelIn, host::kPicturePushButtonType, Selection(1), SelectTanInCBP, SelectTanInDraw, nullptr,
     "Selection of a tangent point (in)."},
    {ie::SelOut, host::kPicturePushButtonType, Selection(2), SelectTanOutCBP, SelectTanOutDraw, nullptr,
     "Selection of a tangent point (out)."},
    {ie::SelDebutTrait, host::kPicturePushButtonType, Selection(3), SelectCtrlLigneCoteCBP, SelectCtrlLigneCoteDraw,
     nullptr, "Selection of the beginning point of the pole."},
    {ie::AngleArrondi, host::kPicturePushButtonType, Boite(kRang2 + kDecalageAngle, kGaucheAngle, kCoteIcone, kCoteIcone),
     PtAngleArrondiCBP, PtAngleArrondiDraw},
    {ie::Precedent, host::kPicturePushButtonType, Fleche(kGauchePrecedent), FlecheMoinsCBP, nullptr, nullptr,
     "Modify the previous point.", nullptr, kImagePrecedent, kImagePrecedentEnfonce},
    {ie::Numero, host::kTextEditType, Boite(kRang2, kGaucheNumero, kHauteurChamp, kLargeurNumero), NumeroPointCBP},
    {ie::Suivant, host::kPicturePushButtonType, Fleche(kGaucheSuivant), FlechePlusCBP, nullptr, nullptr,
     "Modify the next point.", nullptr, kImageSuivant, kImageSuivantEnfonce},
    {ie::NombrePoints, host::kTextStaticType, Boite(kRang2, kGaucheNombre, kHauteurChamp, kLargeurNombre), nullptr,
     nullptr, nullptr, "Number of control points of the arrow (from 1 to 20)."},
    {ie::Grille, host::kPopupListType, Boite(kRang3, kMarge, kHauteurChamp, kLargeurPopup), PasGrilleEditCBP,
     nullptr, nullptr, "Choice of the grid spacing."},
    {ie::ParDefaut, host::kTextPushButtonType, Boite(kRang3, kGaucheDefaut, kHauteurChamp, kLargeurDefaut),
     EditeurFlechesParDefautCBP, nullptr, nullptr, "Back to the last default arrow.", "Default"},
    {ie::Annuler, host::kTextPushButtonType, Boite(kRang3, kGaucheAnnuler, kHauteurChamp, kLargeurAnnuler),
     AnnulerEditeurFlechesCBP, nullptr, nullptr, "No modification.", "Cancel"},
    {ie::OK, host::kTextPushButtonType, Boite(kRang3, kGaucheOK, kHauteurChamp, kLargeurOK), OKEditeurFlechesCBP,
     nullptr, nullptr, "Validation of the new default arrow.", "OK"},
};
// clang-format on

// A closed/open or solid/hollow toggle: the drawing area, the preview and the icons follow.
void Bascule(bool Contour::*drapeau, host::ItemHandle item, host::DialogNotifier notifier) {
    // Other notifications must not get past this test, or one click could invert the flag more
    // than once.
    if (!ChangementUtilisateur(item, notifier)) return;
    Contour& c = Editeur(kFleche).prov;
    // The pointer to member lets one body serve both `fermee` and `creuse`; it is applied to the
    // provisional outline, so the default copy keeps its value until OK.
    c.*drapeau = !(c.*drapeau);
    RedessineDialogue(DialogueDeItem(item));  // the drawing area, the preview and the icon under the button
}

// Predefined arrow `numero` in the provisional copy, with symmetrical movement.
void Predefinie(int numero, host::ItemHandle item, host::DialogNotifier notifier) {
    // `numero` runs from 1 to 6. The replacement is complete: edits made so far to the provisional
    // outline are lost, with no copy kept here.
    if (!ChangementUtilisateur(item, notifier)) return;
    EditeurOuvert& e = Editeur(kFleche);
    e.prov = ContourPredefini(kFleche, numero);
    e.etat.Symetrie = true;
    // Runs after both the outline and the symmetry have been set, so that what it shows is the
    // newly loaded state.
    ApresChargement(DialogueDeItem(item), kFleche);
}

}  // namespace

// The order matters: the editor's state is filled before the items exist, and the common opening
// step comes last because it needs both.
host::ErrCode ValDefautEditeurFlechesProc(host::DialogHandle dialog) {
    // The steps below call through these two suites without testing them again, so it stops here,
    // before the provisional outline or the flag is touched.
    if (dialog == nullptr || hote.Dialog == nullptr || hote.Item == nullptr) return host::kBadParameterErr;
    // Collects the result of each host call below without stopping the sequence, so a refused
    // title, for instance, still leaves a dialog with its items.
    PremiereErreur erreur;
    Reglages& r = reglages;
    erreur(hote.Dialog->SetText(dialog, kTitreEditeurFleches));
    erreur(hote.Dialog->SetBoundsRect(
        dialog, BornesDepuisPosition(r.PosDialEditeurFleches, kHauteurEditeurFleches, kLargeurEditeurFleches)));
    erreur(hote.Dialog->SetDrawProc(dialog, EditeurFlechesDraw));

    // The colours are looked up at each opening and kept in the editor's state, next to the
    // provisional outline.
    EditeurOuvert& e = Editeur(kFleche);
    e.traits = TrouveCouleursTraits();
    e.tangentes = kCouleurTangentes;
    e.grille = CouleurGrilleHote();
    // Overwrites whatever an earlier, cancelled session left in the provisional copy; this is what
    // makes Cancel effective without any undo.
    e.prov = FlecheEditDefaut();
    e.etat.Symetrie = r.SymetriEditeur != 0;

    // Receives the same error collector as the calls above, so a refusal met while creating items
    // is reported only if nothing failed before it.
    CreeItems(dialog, kItems, erreur);
    OuvertureCommune(dialog, kFleche, erreur);
    // Set even when a step above was refused, since the code returned does not undo the dialog
    // built so far.
    r.DialEditeurFlechesAffiche = 1;
    return erreur.Valeur();
}

// Hands over the same flag that the initialisation sets and that OK and Cancel clear, so the three
// places must keep using this one setting.
host::ErrCode OuvreEditeurFleches(const char* nom) {
    return OuvreDialogueModal(reglages.DialEditeurFlechesAffiche, nom, kRessourceEditeurFleches,
                              ValDefautEditeurFlechesProc);
}

bool ZoneDessinEditeurTrackProc(host::ItemHandle item, host::Tracker tracker) {
    return SuiviZone(kFleche, item, tracker);
}

void XPtActifEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    SaisieCoordonnee(kFleche, Axe::X, item, notifier);
}

void YPtActifEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    SaisieCoordonnee(kFleche, Axe::Y, item, notifier);
}

void MotEditeurFlecheCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // One procedure serves both pictograms and tells them apart by item number: MotX leads to
    // ChampX, and any other item to ChampY.
    MotCoordonnee(item, notifier, NumeroItem(item) == ie::MotX ? ie::ChampX : ie::ChampY);
}

void SelectControlCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // A selection code is a base plus a point number. The base is 0 for anchors, so their code is
    // the point number itself; the two procedures below pass the bases of the handles.
    SelectionGenre(kFleche, 0, item, notifier);
}

void SelectTanInCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    SelectionGenre(kFleche, kBaseSelectionIn, item, notifier);
}

void SelectTanOutCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    SelectionGenre(kFleche, kBaseSelectionOut, item, notifier);
}

void PasGrilleEditCBP(host::ItemHandle item, host::DialogNotifier notifier) { ChoixGrille(kFleche, item, notifier); }

void OutilEditeurCBP(host::ItemHandle item, host::DialogNotifier notifier) { ChoixOutil(kFleche, item, notifier); }

void SymetriEditCBP(host::ItemHandle item, host::DialogNotifier notifier) { BasculeSymetrie(kFleche, item, notifier); }

void PtAngleArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    ConversionAngleArrondi(kFleche, item, notifier);
}

// The sign is the direction of travel through the points: 1 for the next one, -1 in
// FlecheMoinsCBP.
void FlechePlusCBP(host::ItemHandle item, host::DialogNotifier notifier) { ElementVoisin(kFleche, 1, item, notifier); }

void FlecheMoinsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    ElementVoisin(kFleche, -1, item, notifier);
}

void NumeroPointCBP(host::ItemHandle item, host::DialogNotifier notifier) { NumeroPoint(kFleche, item, notifier); }

// The pole start is a single point outside the numbered outline, which is why it has its own code
// and does not go through SelectionGenre.
void SelectCtrlLigneCoteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    // The code has to be stored first: showing the element and redrawing both depend on the
    // current selection.
    Editeur(kFleche).etat.PtClique = kSelectionDebutTrait;
    const host::DialogHandle dialog = DialogueDeItem(item);
    MontreElement(dialog, kFleche);
    // Next, previous and the number have no meaning for an element without a point number, so they
    // are switched off.
    ActiveNavigation(dialog, false);
    RedessineItem(dialog, ie::Zone);
    // Redraws the selection buttons as a range, so the one that was selected before loses its mark
    // too.
    RedessineItems(dialog, ie::SelAncre, ie::SelDebutTrait);
}

void OuvertFermeEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Bascule(&Contour::fermee, item, notifier);
}

void CreusePleineEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Bascule(&Contour::creuse, item, notifier);
}

// The six procedures differ only in the arrow number; the table needs a separate function for each
// button.
void PointePredefinieUnEditCBP(host::ItemHandle item, host::DialogNotifier notifier) { Predefinie(1, item, notifier); }
void PointePredefinieDeuxEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Predefinie(2, item, notifier);
}
void PointePredefinieTroisEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Predefinie(3, item, notifier);
}
void PointePredefinieQuatreEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Predefinie(4, item, notifier);
}
void PointePredefinieCinqEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Predefinie(5, item, notifier);
}
void PointePredefinieSixEditCBP(host::ItemHandle item, host::DialogNotifier notifier) { Predefinie(6, item, notifier); }

// Unlike a predefined arrow, which forces symmetrical movement, this takes the symmetry back from
// the settings, as the initialisation does.
void EditeurFlechesParDefautCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const host::DialogHandle dialog = DialogueDeItem(item);
    EditeurOuvert& e = Editeur(kFleche);
    e.prov = FlecheEditDefaut();
    e.etat.Symetrie = reglages.SymetriEditeur != 0;
    // Resets the grid as well, which loading a predefined arrow does not do.
    GrilleParDefaut(dialog, kFleche);
    ApresChargement(dialog, kFleche);
}

// Nothing is restored here, because the edits were confined to the provisional copy and the next
// opening reloads it from the default.
void AnnulerEditeurFlechesCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    // The place is read from the dialog, so it has to be noted while the dialog still exists; OK
    // does the same.
    RetientPosition(DialogueDeItem(item), reglages.PosDialEditeurFleches);
    reglages.DialEditeurFlechesAffiche = 0;
}

void OKEditeurFlechesCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Reglages& r = reglages;
    RetientPosition(DialogueDeItem(item), r.PosDialEditeurFleches);
    const EditeurOuvert& e = Editeur(kFleche);
    // The storing routine below takes no argument and so works from shared state: the default copy
    // and SymetriEditeur must both be up to date before it is called.
    FixeFlecheEditDefaut(e.prov);
    r.SymetriEditeur = e.etat.Symetrie ? 1 : 0;
    EcritFlecheEditStockee();
    // Another arrowhead in use, or points instead of arrows, leaves the current outline alone. It
    // must follow FixeFlecheEditDefaut, so that the default it reloads is the new one.
    if (r.NumeroFleche == kPointeEditable && r.FlechesOuPoints) PointesParDefaut(kPointeEditable);
    r.DialEditeurFlechesAffiche = 0;
}
