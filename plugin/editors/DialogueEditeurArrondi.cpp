/*
 * Builds and runs the modal shape editor. Constants and small constexpr helpers compute the item
 * rectangles, kItems binds them to drawers and notify procedures, and ValDefautEditeurArrondiProc
 * fills the provisional state from the default copies before the items show it. Most notify
 * procedures only add the shape genre and hand over to procedures shared by the editors; the
 * predefined shapes, corners, Default, Cancel and OK are handled here. Edits stay in the
 * provisional outline, symmetry and corner flags until OK copies them to the defaults; Cancel
 * leaves the defaults as they were. DialEditeurArrondiAffiche is set at initialisation and cleared
 * by OK and Cancel.
 */
#include "editors/DialogueEditeurArrondi.h"

#include "editors/DessinEditeurArrondi.h"
#include "editors/ItemsEditeurs.h"
#include "editors/Predefinis.h"
#include "label/Etiquette.h"
#include "label/RezedudeviTraces.h"
#include "panel/Dessin.h"
#include "settings/DialogueModal.h"
#include "settings/EcritLitPrefs.h"
#include "settings/PositionDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

namespace ie = itemediteur;
// Passed to every shared editor procedure called here, so that it works on the shape's state
// rather than the arrowhead's.
constexpr GenreContour kArrondi = GenreContour::Arrondi;
using host::PixelRect;

// Takes a height and a width but returns top, left, bottom, right: Boite(482, 90, 24, 24) gives
// {482, 90, 506, 114}.
constexpr PixelRect Boite(std::int32_t haut, std::int32_t gauche, std::int32_t hauteur, std::int32_t largeur) {
    return {haut, gauche, haut + hauteur, gauche + largeur};
}

// The layout: the drawing area on top, four rows below it, the preview and its corner boxes on
// the right of the first two rows.
constexpr std::int32_t kMarge = 20;
// The area is square and ends at 470, 10 pixels above row 1. At the editor's 20 pixels a unit, 460
// pixels show 23 units each way.
constexpr std::int32_t kHautZone = 10, kCoteZone = 460;
// Tops of the rows. With the heights below, row 2 covers 516 to 538, row 3 546 to 568 and row 4
// 574 to 594, just inside the 600-pixel dialog; a taller row means moving those under it and
// perhaps kHauteurEditeurArrondi.
constexpr std::int32_t kRang1 = 480, kRang2 = 516, kRang3 = 546, kRang4 = 574;
constexpr std::int32_t kHauteurChamp = 22, kHauteurBouton = 20;
// Row 1: the tools, the state icons, the predefined shapes.
constexpr std::int32_t kCoteOutil = 28, kPasOutil = 32;
// The offset centres a 24-pixel icon in the 28-pixel row: (28 - 24) / 2 = 2.
constexpr std::int32_t kCoteIcone = 24, kDecalageIcone = 2;
// The second tool ends at 20 + 32 + 28 = 80, so the icons take 90 to 114 and 120 to 144, before
// the predefined shapes at 156.
constexpr std::int32_t kGaucheSymetrie = 90, kGaucheAngle = 120;
// Six buttons at a step of 32: the last covers 316 to 344 and leaves 12 pixels before the corner
// boxes at 356.
constexpr std::int32_t kGauchePredefinis = 156, kCotePredefini = 28, kPasPredefini = 32;
// Row 2: the position pictograms and fields.
constexpr std::int32_t kLargeurMot = 20, kEcartMot = 2, kLargeurCoordonnee = 60, kPasCoordonnee = 92;
// Row 3: previous, the number, next; the selection buttons; the count; on the right the grid
// pop-up, as wide as the arrows editor's, for its whole text.
constexpr std::int32_t kGauchePopup = 300, kLargeurPopup = 180;
// The arrows are 11 high in a 22-pixel row, so 5 pixels above them centres them to within a pixel.
constexpr std::int32_t kLargeurFleche = 13, kHauteurFleche = 11, kDecalageFleche = 5;
// Previous ends at 20 + 13 = 33, the number covers 38 to 74 and next starts at 79, which leaves 5
// pixels on both sides of the field.
constexpr std::int32_t kGaucheNumero = 38, kLargeurNumero = 36, kGaucheSuivant = 79;
// Three buttons at a step of 22 cover 104 to 166, 10 pixels short of the count at 176.
constexpr std::int32_t kGaucheSelection = 104, kCoteSelection = 18, kPasSelection = 22, kDecalageSelection = 2;
constexpr std::int32_t kGaucheNombre = 176, kLargeurNombre = 90, kHauteurNombre = 16, kDecalageNombre = 3;
// Row 4: Default on the left, Cancel and OK on the right.
constexpr std::int32_t kLargeurTexteBouton = 80, kGaucheAnnuler = 312, kGaucheOK = 400;
// The preview, 92 x 52, between its corner boxes (14 x 14) 4 pixels away.
constexpr std::int32_t kLargeurApercu = 92, kHauteurApercu = 52, kCoteCoin = 14, kEcartCoin = 4;
// The one free abscissa of the preview group: the three that follow derive from it, so changing it
// moves the preview and its four boxes together.
constexpr std::int32_t kGaucheCoins = 356;
// 356 + 14 + 4 = 374; the preview's right edge is then 466 and the right-hand boxes start at 470.
constexpr std::int32_t kGaucheApercu = kGaucheCoins + kCoteCoin + kEcartCoin;
constexpr std::int32_t kDroiteApercu = kGaucheApercu + kLargeurApercu;
constexpr std::int32_t kGaucheCoinsDroits = kDroiteApercu + kEcartCoin;
// 480 + 52 - 14 = 518, so the lower boxes end at 532, level with the bottom of the preview.
constexpr std::int32_t kHautCoinsBas = kRang1 + kHauteurApercu - kCoteCoin;

constexpr std::int32_t kImageSuivant = 1004, kImageSuivantEnfonce = 1005;
constexpr std::int32_t kImagePrecedent = 1006, kImagePrecedentEnfonce = 1007;
// First of six consecutive picture numbers: kItems adds 0 to 5 to it, in step with the item
// numbers from PremierPredefini.
constexpr std::int32_t kImageDeplace = 1008, kImageAjout = 1009, kPremiereImagePredefinie = 1032;

// Here i runs from 0 to 5, while the shape numbers given to Predefinie run from 1 to 6.
constexpr PixelRect Predefini(int i) {
    return Boite(kRang1, kGauchePredefinis + i * kPasPredefini, kCotePredefini, kCotePredefini);
}
constexpr PixelRect Selection(int i) {
    return Boite(kRang3 + kDecalageSelection, kGaucheSelection + i * kPasSelection, kCoteSelection, kCoteSelection);
}
constexpr PixelRect Mot(int i) { return Boite(kRang2, kMarge + i * kPasCoordonnee, kHauteurChamp, kLargeurMot); }
// Placed 2 pixels after its pictogram and stepped with it: field 0 covers 42 to 102, pictogram 1
// starts at 112 and field 1 covers 134 to 194.
constexpr PixelRect Coordonnee(int i) {
    return Boite(kRang2, kMarge + kLargeurMot + kEcartMot + i * kPasCoordonnee, kHauteurChamp, kLargeurCoordonnee);
}
constexpr PixelRect kRectSymetrie = Boite(kRang1 + kDecalageIcone, kGaucheSymetrie, kCoteIcone, kCoteIcone);
constexpr PixelRect kRectAngle = Boite(kRang1 + kDecalageIcone, kGaucheAngle, kCoteIcone, kCoteIcone);
// Gives {551, 20, 562, 33}; kRectSuivant has the same top and size, 59 pixels further right.
constexpr PixelRect kRectPrecedent = Boite(kRang3 + kDecalageFleche, kMarge, kHauteurFleche, kLargeurFleche);
constexpr PixelRect kRectSuivant = Boite(kRang3 + kDecalageFleche, kGaucheSuivant, kHauteurFleche, kLargeurFleche);

// clang-format off
constexpr DefinitionItem kItems[] = {
    {ie::Zone, host::kPictureStaticType, Boite(kHautZone, kMarge, kCoteZone, kCoteZone), nullptr,
     ZoneDessinEditeurArrondiDraw, ZoneDessinEditeurArrondiTrackProc},
    {ie::OutilDeplace, host::kPictureRadioButtonType, Boite(kRang1, kMarge, kCoteOutil, kCoteOutil),
     OutilEditeurArrondiCBP, OutilEditeurArrondiDraw, nullptr, "Move points.", nullptr, kImageDeplace},
    {ie::OutilAjout, host::kPictureRadioButtonType, Boite(kRang1, kMarge + kPasOutil, kCoteOutil, kCoteOutil),
     OutilEditeurArrondiCBP, OutilEditeurArrondiDraw, nullptr, "Add or delete points.", nullptr, kImageAjout},
    {ie::Symetrie, host::kPicturePushButtonType, kRectSymetrie, SymetrieArrondiEditCBP, BidonDraw},
    {ie::AngleArrondi, host::kPicturePushButtonType, kRectAngle, PtAngleOuArrondiCBP, PtAngleOuArrondiDraw},
    {ie::PremierPredefini, host::kPicturePushButtonType, Predefini(0), ArrondiPredefiniUnEditCBP, nullptr, nullptr,
     "Predefined shape 1.", nullptr, kPremiereImagePredefinie},
    {ie::PremierPredefini + 1, host::kPicturePushButtonType, Predefini(1), ArrondiPredefiniDeuxEditCBP, nullptr,
     nullptr, "Predefined shape 2.", nullptr, kPremiereImagePredefinie + 1},
    {ie::PremierPredefini + 2, host::kPicturePushButtonType, Predefini(2), ArrondiPredefiniTroisEditCBP, nullptr,
     nullptr, "Predefined shape 3.", nullptr, kPremiereImagePredefinie + 2},
    {ie::PremierPredefini + 3, host::kPicturePushButtonType, Predefini(3), ArrondiPredefiniQuatreEditCBP, nullptr,
     nullptr, "Predefined shape 4.", nullptr, kPremiereImagePredefinie + 3},
    {ie::PremierPredefini + 4, host::kPicturePushButtonType, Predefini(4), ArrondiPredefiniCinqEditCBP, nullptr,
     nullptr, "Predefined shape 5.", nullptr, kPremiereImagePredefinie + 4},
    {ie::PremierPredefini + 5, host::kPicturePushButtonType, Predefini(5), ArrondiPredefiniSixEditCBP, nullptr,
     nullptr, "Predefined shape 6.", nullptr, kPremiereImagePredefinie + 5},
    {ie::Apercu, host::kPictureStaticType, Boite(kRang1, kGaucheApercu, kHauteurApercu, kLargeurApercu), nullptr,
     ArrondiEchelleUnEditeurDraw},
    {ie::CoinHG, host::kTextCheckBoxType, Boite(kRang1, kGaucheCoins, kCoteCoin, kCoteCoin), CoinHGCBP},
    {ie::CoinHD, host::kTextCheckBoxType, Boite(kRang1, kGaucheCoinsDroits, kCoteCoin, kCoteCoin), CoinHDCBP},
    {ie::CoinBG, host::kTextCheckBoxType, Boite(kHautCoinsBas, kGaucheCoins, kCoteCoin, kCoteCoin), CoinBGCBP},
    {ie::CoinBD, host::kTextCheckBoxType, Boite(kHautCoinsBas, kGaucheCoinsDroits, kCoteCoin, kCoteCoin), CoinBDCBP},
    {ie::MotX, host::kPicturePushButtonType, Mot(0), MotEditeurArrondiCBP, BidonDraw, nullptr, kBulleX},
    {ie::ChampX, host::kSpinEditType, Coordonnee(0), XPtActifArrondiEditCBP, nullptr, nullptr, kBulleX},
    {ie::MotY, host::kPicturePushButtonType, Mot(1), MotEditeurArrondiCBP, BidonDraw, nullptr, kBulleY},
    {ie::ChampY, host::kSpinEditType, Coordonnee(1), YPtActifArrondiEditCBP, nullptr, nullptr, kBulleY},
    {ie::Grille, host::kPopupListType, Boite(kRang3, kGauchePopup, kHauteurChamp, kLargeurPopup),
     PasGrilleArrondiEditCBP, nullptr, nullptr, "Choice of the grid spacing."},
    {ie::Precedent, host::kPicturePushButtonType, kRectPrecedent, FlecheArrondiMoinsCBP, nullptr, nullptr,
     "Modify the previous point.", nullptr, kImagePrecedent, kImagePrecedentEnfonce},
    {ie::Numero, host::kTextEditType, Boite(kRang3, kGaucheNumero, kHauteurChamp, kLargeurNumero),
     NumeroPointArrondiCBP},
    {ie::Suivant, host::kPicturePushButtonType, kRectSuivant, FlecheArrondiPlusCBP, nullptr, nullptr,
     "Modify the next point.", nullptr, kImageSuivant, kImageSuivantEnfonce},
    {ie::SelAncre, host::kPicturePushButtonType, Selection(0), SelectArrondiControlCBP, SelectArrondiControlDraw,
     nullptr, "Selection of a control point."},
    {ie::SelIn, host::kPicturePushButtonType, Selection(1), SelectArrondiTanInCBP, SelectArrondiTanInDraw, nullptr,
     "Selection of a tangent point (in)."},
    {ie::SelOut, host::kPicturePushButtonType, Selection(2), SelectArrondiTanOutCBP, SelectArrondiTanOutDraw, nullptr,
     "Selection of a tangent point (out)."},
    {ie::NombrePoints, host::kTextStaticType,
     Boite(kRang3 + kDecalageNombre, kGaucheNombre, kHauteurNombre, kLargeurNombre), nullptr, nullptr, nullptr,
     "Number of control points of the shape (from 1 to 20)."},
    {ie::ParDefaut, host::kTextPushButtonType, Boite(kRang4, kMarge, kHauteurBouton, kLargeurTexteBouton),
     EditeurArrondiParDefautCBP, nullptr, nullptr, "Back to the last default shape.", "Default"},
    {ie::Annuler, host::kTextPushButtonType, Boite(kRang4, kGaucheAnnuler, kHauteurBouton, kLargeurTexteBouton),
     AnnulerEditeurArrondiCBP, nullptr, nullptr, "No modification.", "Cancel"},
    {ie::OK, host::kTextPushButtonType, Boite(kRang4, kGaucheOK, kHauteurBouton, kLargeurTexteBouton),
     OKEditeurArrondiCBP, nullptr, nullptr, "Validation of the new default shape.", "OK"},
};
// clang-format on

// The four corners: box, provisional flag, default flag.
struct Coin {
    std::int32_t numero;
    // Pointers to members, so that one table serves the copy in both directions: default to
    // provisional on opening and on Default, provisional to default on OK. A corner left out of
    // kCoins would miss all three.
    Drapeau EtatEditeurs::*prov;
    Drapeau Reglages::*defaut;
};
constexpr Coin kCoins[] = {
    {ie::CoinHG, &EtatEditeurs::CoinHGProv, &Reglages::CoinHG},
    {ie::CoinHD, &EtatEditeurs::CoinHDProv, &Reglages::CoinHD},
    {ie::CoinBG, &EtatEditeurs::CoinBGProv, &Reglages::CoinBG},
    {ie::CoinBD, &EtatEditeurs::CoinBDProv, &Reglages::CoinBD},
};

// Each provisional corner flag from its default copy, its box showing it.
void CoinsDepuisDefaut(host::DialogHandle dialog) {
    for (const Coin& coin : kCoins) {
        // The flag is written first because the box is then set from it, not from the default.
        editeurs.*coin.prov = reglages.*coin.defaut;
        MontreBooleen(dialog, coin.numero, editeurs.*coin.prov != 0);
    }
}

// Shared body of the four corner procedures; the pointer to member says which provisional flag
// takes the box's value. The default flag is not touched before OK.
void CoinCBP(Drapeau EtatEditeurs::*prov, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    editeurs.*prov = ValeurBooleenne(item) ? 1 : 0;
    // The drawing area shows the outline, which a corner flag does not change, so redrawing the
    // preview is enough.
    RedessineItem(DialogueDeItem(item), ie::Apercu);
}

// Predefined shape `numero` in the provisional copy, with symmetrical movement.
void Predefinie(int numero, host::ItemHandle item, host::DialogNotifier notifier) {
    // Boxes and fields are also set by the program, as in CoinsDepuisDefaut; this test keeps the
    // procedure to the user's own changes.
    if (!ChangementUtilisateur(item, notifier)) return;
    EditeurOuvert& e = Editeur(kArrondi);
    // Replaces the whole provisional outline, including edits not yet validated; the default copy
    // still holds the earlier shape, which Default can bring back.
    e.prov = ContourPredefini(kArrondi, numero);
    e.etat.Symetrie = true;
    // Called last, once the outline and the symmetry are both in place, since it refreshes the
    // dialog from them.
    ApresChargement(DialogueDeItem(item), kArrondi);
}

}  // namespace

host::ErrCode ValDefautEditeurArrondiProc(host::DialogHandle dialog) {
    // Tested before anything is changed: on this return the provisional state is untouched and the
    // displayed flag is not set.
    if (dialog == nullptr || hote.Dialog == nullptr || hote.Item == nullptr) return host::kBadParameterErr;
    // Keeps the first refusal while the later calls still run, so one failing item does not stop
    // the rest of the setup.
    PremiereErreur erreur;
    Reglages& r = reglages;
    erreur(hote.Dialog->SetDrawProc(dialog, EditeurArrondiDraw));
    erreur(hote.Dialog->SetText(dialog, kTitreEditeurArrondi));
    erreur(hote.Dialog->SetBoundsRect(
        dialog, BornesDepuisPosition(r.PosDialEditeurArrondi, kHauteurEditeurArrondi, kLargeurEditeurArrondi)));

    EditeurOuvert& e = Editeur(kArrondi);
    // The colours, the grid and the outline are set before the items are created, so a repaint
    // asked for by the host finds them ready.
    e.traits = TrouveCouleursTraits();
    e.tangentes = CouleurTangentesArrondi();
    e.grille = CouleurGrilleHote();
    e.prov = ArrondiEditDefaut();
    // The setting is a numeric flag and the editor's state a bool: nonzero means symmetrical, and
    // OK writes it back as 1 or 0.
    e.etat.Symetrie = r.SymetriEditeur != 0;

    // The items must exist before the three calls below, which give them their values.
    CreeItems(dialog, kItems, erreur);
    OuvertureCommune(dialog, kArrondi, erreur);
    CoinsDepuisDefaut(dialog);
    MontreBooleen(dialog, ie::OutilDeplace, true);
    // Set even if a call above was refused; the refusal is reported through the return value
    // alone.
    r.DialEditeurArrondiAffiche = 1;
    return erreur.Valeur();
}

host::ErrCode OuvreEditeurArrondi(const char* nom) {
    // The flag given here is the one that the initialisation sets and that OK and Cancel clear.
    return OuvreDialogueModal(reglages.DialEditeurArrondiAffiche, nom, kRessourceEditeurArrondi,
                              ValDefautEditeurArrondiProc);
}

bool ZoneDessinEditeurArrondiTrackProc(host::ItemHandle item, host::Tracker tracker) {
    return SuiviZone(kArrondi, item, tracker);
}

void XPtActifArrondiEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    SaisieCoordonnee(kArrondi, Axe::X, item, notifier);
}

void YPtActifArrondiEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    SaisieCoordonnee(kArrondi, Axe::Y, item, notifier);
}

void MotEditeurArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // Attached to both pictograms, so the item's number picks the field: MotX leads to ChampX, and
    // otherwise it is ChampY.
    MotCoordonnee(item, notifier, NumeroItem(item) == ie::MotX ? ie::ChampX : ie::ChampY);
}

void SelectArrondiControlCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // The third argument tells the kinds of point apart: 0 for anchors, kBaseSelectionIn and
    // kBaseSelectionOut for the two handles.
    SelectionGenre(kArrondi, 0, item, notifier);
}

void SelectArrondiTanInCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    SelectionGenre(kArrondi, kBaseSelectionIn, item, notifier);
}

void SelectArrondiTanOutCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    SelectionGenre(kArrondi, kBaseSelectionOut, item, notifier);
}

void PasGrilleArrondiEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    ChoixGrille(kArrondi, item, notifier);
}

void OutilEditeurArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // One procedure serves both tool buttons; the item passed on tells which was chosen.
    ChoixOutil(kArrondi, item, notifier);
}

void SymetrieArrondiEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    BasculeSymetrie(kArrondi, item, notifier);
}

void PtAngleOuArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    ConversionAngleArrondi(kArrondi, item, notifier);
}

void FlecheArrondiPlusCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // The step is 1 for the next point and -1 for the previous one; the shared procedure deals
    // with the ends of the range.
    ElementVoisin(kArrondi, 1, item, notifier);
}

void FlecheArrondiMoinsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    ElementVoisin(kArrondi, -1, item, notifier);
}

void NumeroPointArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    NumeroPoint(kArrondi, item, notifier);
}

// The six procedures differ only in the shape number, 1 for the button at Predefini(0) up to 6 for
// the one at Predefini(5).
void ArrondiPredefiniUnEditCBP(host::ItemHandle item, host::DialogNotifier notifier) { Predefinie(1, item, notifier); }
void ArrondiPredefiniDeuxEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Predefinie(2, item, notifier);
}
void ArrondiPredefiniTroisEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Predefinie(3, item, notifier);
}
void ArrondiPredefiniQuatreEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Predefinie(4, item, notifier);
}
void ArrondiPredefiniCinqEditCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    Predefinie(5, item, notifier);
}
void ArrondiPredefiniSixEditCBP(host::ItemHandle item, host::DialogNotifier notifier) { Predefinie(6, item, notifier); }

void CoinHGCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // The flag must match the one kCoins pairs with the same box, or the box would show one corner
    // and change another.
    CoinCBP(&EtatEditeurs::CoinHGProv, item, notifier);
}
void CoinHDCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    CoinCBP(&EtatEditeurs::CoinHDProv, item, notifier);
}
void CoinBGCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    CoinCBP(&EtatEditeurs::CoinBGProv, item, notifier);
}
void CoinBDCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    CoinCBP(&EtatEditeurs::CoinBDProv, item, notifier);
}

void EditeurArrondiParDefautCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const host::DialogHandle dialog = DialogueDeItem(item);
    EditeurOuvert& e = Editeur(kArrondi);
    // Reads the default copy again, as on opening, so the result is the last shape validated with
    // OK, not one of the predefined ones.
    e.prov = ArrondiEditDefaut();
    e.etat.Symetrie = reglages.SymetriEditeur != 0;
    CoinsDepuisDefaut(dialog);
    GrilleParDefaut(dialog, kArrondi);
    // Comes after the outline, symmetry, corners and grid are restored, so that the refresh shows
    // all of them.
    ApresChargement(dialog, kArrondi);
}

void AnnulerEditeurArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    // The place is read while the dialog is still up, and is kept even though the edits are
    // dropped.
    RetientPosition(DialogueDeItem(item), reglages.PosDialEditeurArrondi);
    // Nothing has to be undone: the provisional state is loaded again from the defaults at the
    // next opening. Clearing the flag lets the editor be opened again.
    reglages.DialEditeurArrondiAffiche = 0;
}

void OKEditeurArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Reglages& r = reglages;
    RetientPosition(DialogueDeItem(item), r.PosDialEditeurArrondi);
    const EditeurOuvert& e = Editeur(kArrondi);
    // The outline, the symmetry and the corners must all reach their default copies before
    // EcritArrondiEditStockee stores them; a value copied later would miss the stored version.
    FixeArrondiEditDefaut(e.prov);
    r.SymetriEditeur = e.etat.Symetrie ? 1 : 0;
    // The reverse of CoinsDepuisDefaut, through the same table.
    for (const Coin& coin : kCoins) r.*coin.defaut = editeurs.*coin.prov;
    EcritArrondiEditStockee();
    r.DialEditeurArrondiAffiche = 0;
    // Runs after the defaults are updated, so the arrows are redrawn with the new shape. Each is
    // traced again from its own recorded Clic and AngleHampe; with no arrows the loop does
    // nothing.
    for (int k = 0; k < NombreFleches(); ++k)
        TraceFleche(static_cast<std::int8_t>(k), etiquette.Clic[k], etiquette.AngleHampe[k], false);
}
