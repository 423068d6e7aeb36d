/*
 * Describes the panel's items as constant rows and turns one row at a time into a live host item.
 * A row holds everything CreeItem needs, so layout and wiring change in the tables and the
 * creation code stays the same. The tables are private to this file; other code reaches them
 * through the spans defined after them, which keep the row order, and that order is the order of
 * creation. CreeItem keeps no state between calls, and its result combines the host's creation
 * error with the errors of the later set calls.
 */
#include "panel/TableItems.h"

#include "panel/Aide.h"
#include "panel/Bulles.h"
#include "panel/Controles.h"
#include "panel/ControlesTexte.h"
#include "panel/Dessin.h"
#include "panel/Items.h"
#include "panel/MenuPanneau.h"
#include "panel/Raccourcis.h"
#include "suites/SuitesHote.h"

using host::ErrCode;
using host::kNoErr;

namespace {

// The item types, shortly, for the tables below.
constexpr const char* kBouton = host::kPicturePushButtonType;
// Serves the shape and arrowhead rows, and also CadenasMarges, the one radio button in its own
// table.
constexpr const char* kRadio = host::kPictureRadioButtonType;
// Three rows use it, all 7 pixels high and running from 25 to 182 across, each followed by the
// static item that shows its reading.
constexpr const char* kCurseur = host::kSliderType;
// Display only: no row of this type has a notify or track procedure.
constexpr const char* kStatique = host::kTextStaticType;
constexpr const char* kSaisie = host::kTextEditType;
constexpr const char* kSpin = host::kSpinEditType;
// Used by Epaisseur and Zoom alone; the other spin fields are kSpin.
constexpr const char* kSpinPopup = host::kSpinEditPopupType;

// clang-format off
constexpr DescriptionItem kCouvertureTable = {item::PanneauInerte, host::kPictureStaticType,
    {0, 0, kHauteurGrandPanneau, kLargeurPanneau}, ReveillePanneauCBP, nullptr, BidonPanneauDraw, kBulleCouverture};

// Rectangles read top, left, bottom, right: {4, 182, 24, 202} is 20 pixels square, 4 down and 182
// across. Fields are filled by position, so an absent procedure needs its nullptr to keep the
// later ones in place. Each Focus row is a narrow button just left of the field it goes with, and
// all of them share MotCBP. The two angle buttons have no notify procedure and act through their
// track procedures.
constexpr DescriptionItem kReglagesTable[] = {
    {item::BoutonQEV, kBouton, {4, 182, 24, 202}, QEVCBP, QEVTrackProc, nullptr, kBulleQEV},
    {item::BoutonWeb, kBouton, {12, 172, 22, 182}, URLCBP, nullptr, nullptr, kPageWeb},
    {item::CadenasMarges, kRadio, {32, 0, 44, 24}, CadenasCBP, nullptr, CadenasDraw, nullptr},
    {item::MargeHoriz, kCurseur, {30, 25, 37, 182}, MargeHorizCBP, nullptr, nullptr, kBulleMargeHoriz},
    {item::LectureMargeHoriz, kStatique, {26, 180, 36, 208}, nullptr, nullptr, ZoneMargeHorizTexteDraw,
     kBulleMargeHoriz},
    {item::MargeVerti, kCurseur, {45, 25, 52, 182}, MargeVertiCBP, nullptr, nullptr, kBulleMargeVerti},
    {item::LectureMargeVerti, kStatique, {41, 180, 51, 208}, nullptr, nullptr, ZoneMargeVertiTexteDraw,
     kBulleMargeVerti},
    {item::Epaisseur, kSpinPopup, {79, 25, 98, 99}, EpaisCBP, nullptr, nullptr, kBulleEpaisseur},
    {item::FocusEpaisseur, kBouton, {79, 15, 98, 23}, MotCBP, EpaisTrackProc, BidonPanneauDraw, kBulleEpaisseur},
    {item::ZoneCouleurs, kBouton, {79, 0, 98, 14}, AppelDialogueCouleursCBP, nullptr, BidonDraw, kBulleCouleurs},
    {item::Zoom, kSpinPopup, {58, 25, 77, 99}, ZoomCBP, nullptr, nullptr, kBulleZoom},
    {item::FocusZoom, kBouton, {58, 8, 75, 20}, MotCBP, ZoomTrackProc, BidonPanneauDraw, kBulleZoom},
    {item::FlechesOuPoints, kBouton, {58, 0, 74, 8}, FlechesOuPointsCBP, nullptr, BidonPanneauDraw,
     kBulleFlechesOuPoints},
    {item::Attache, kSpin, {58, 128, 77, 202}, AttacheCBP, nullptr, nullptr, kBulleAttacheSignee},
    {item::FocusAttache, kBouton, {58, 104, 77, 127}, MotCBP, AttacheTrackProc, BidonDraw, kBulleAttacheSignee},
    {item::LongueurHampe, kSpin, {79, 128, 98, 202}, LongueurHampeCBP, nullptr, nullptr, kBulleLongueurHampe},
    {item::FocusLongueurHampe, kBouton, {79, 104, 98, 127}, MotCBP, nullptr, BidonDraw, kBulleLongueurHampe},
    {item::AngleHampe, kCurseur, {106, 25, 113, 182}, RotationEtiqCBP, nullptr, nullptr, kBulleAngle},
    {item::LectureAngle, kStatique, {101, 180, 111, 208}, nullptr, nullptr, ZoneAngleRotationDraw, nullptr},
    {item::AngleAugmente, kBouton, {103, 0, 111, 24}, nullptr, AngleHampeAugmenteTrackProc, BidonPanneauDraw,
     kBulleAngleAugmente},
    {item::AngleDiminue, kBouton, {111, 0, 119, 24}, nullptr, AngleHampeDiminueTrackProc, BidonPanneauDraw,
     kBulleAngleDiminue},
};

// Shape buttons 17 pixels apart; the last opens the shape editor with ALT.
constexpr DescriptionItem kFormesTable[] = {
    {item::PremiereForme, kRadio, {6, 4, 22, 20}, RadioEtiqCBP, nullptr, EtiqDraw, kBulleSansForme},
    {item::PremiereForme + 1, kRadio, {6, 21, 22, 37}, RadioEtiqCBP, nullptr, EtiqDraw, kBulleRectangle},
    {item::PremiereForme + 2, kRadio, {6, 38, 22, 54}, RadioEtiqCBP, nullptr, EtiqDraw, kBulleEllipse},
    {item::PremiereForme + 3, kRadio, {6, 55, 22, 71}, RadioEtiqCBP, nullptr, EtiqDraw,
     kBulleTriangle},
    {item::FormeEditable, kRadio, {6, 72, 22, 88}, RadioEtiqCBP, RezedudevIpecialeTrackProc, EtiqDraw,
     kBulleFormeEditable},
};

// Arrowhead buttons 17 pixels apart; the last opens the arrows editor with ALT.
constexpr DescriptionItem kPointesTable[] = {
    {item::PremierePointe, kRadio, {6, 99, 22, 115}, RadioPointesFlechesCBP, nullptr, RadioFlechesDraw,
     kBullePointes},
    {item::PremierePointe + 1, kRadio, {6, 116, 22, 132}, RadioPointesFlechesCBP, nullptr, RadioFlechesDraw,
     kBullePointes},
    {item::PremierePointe + 2, kRadio, {6, 133, 22, 149}, RadioPointesFlechesCBP, nullptr, RadioFlechesDraw,
     kBullePointes},
    {item::PointeEditable, kRadio, {6, 150, 22, 166}, RadioPointesFlechesCBP, FlecheSpecialeTrackProc,
     RadioFlechesDraw, kBullePointeEditable},
};

// ZoneCouleurTexte has the same notify procedure as ZoneCouleurs among the settings, so a change
// to AppelDialogueCouleursCBP reaches both colour zones.
constexpr DescriptionItem kPolicesTable[] = {
    {item::Polices, host::kTextEditScrollingPopupType, {164, 3, 184, 99}, NomsPolicesCBP, nullptr, nullptr,
     kBullePolices},
    {item::Corps, kSpin, {164, 128, 184, 202}, CorpsCBP, nullptr, nullptr, kBulleCorps},
    {item::FocusCorps, kBouton, {167, 109, 180, 125}, MotCBP, nullptr, CorpsDraw, kBulleCorps},
    {item::ZoneCouleurTexte, kBouton, {167, 89, 180, 109}, AppelDialogueCouleursCBP, nullptr, BidonPanneauDraw,
     kBulleCouleurs},
};

// Rows overlap on purpose of display: the text kinds share one strip, and ActiveZones shows the
// zone of the kind in force. TexteLibre, from 3 to 185 across, lies over the before, automatic and
// after fields and part of Increment. ZoneTexteAvant and TexteAvant have the same rectangle, as do
// ZoneTexteApres and TexteApres, so moving one of a pair means moving the other.
constexpr DescriptionItem kTextesTable[] = {
    {item::DecalageVerti, kSpin, {123, 170, 142, 202}, DecalageVertiTexteEtiquetteCBP, nullptr, nullptr,
     kBulleDecalageVerti},
    {item::FocusDecalageVerti, kBouton, {123, 146, 142, 169}, MotCBP, DecalageVertiTrackProc, BidonDraw,
     kBulleDecalageVerti},
    {item::DecalageHoriz, kSpin, {123, 128, 142, 160}, DecalageHorizTexteEtiquetteCBP, nullptr, nullptr,
     kBulleDecalageHoriz},
    {item::FocusDecalageHoriz, kBouton, {123, 104, 142, 127}, MotCBP, DecalageHorizTrackProc, BidonDraw,
     kBulleDecalageHoriz},
    {item::TypeTexte, host::kPopupListType, {123, 4, 142, 99}, ListeTypeTexteCBP, nullptr, nullptr, kBulleTypeTexte},
    {item::ZoneTexteAvant, kBouton, {144, 3, 162, 53}, InvisibleAvantCBP, nullptr, BidonDraw, kBulleTexteAvant},
    {item::TexteAvant, kSaisie, {144, 3, 162, 53}, TexteAvantCBP, nullptr, nullptr, kBulleTexteAvant},
    {item::TexteAuto, kSaisie, {144, 56, 162, 106}, ChoixDepartCBP, nullptr, nullptr, nullptr},
    {item::FocusTexteAuto, kBouton, {144, 52, 162, 56}, MotCBP, nullptr, BidonDraw, nullptr},
    {item::ZoneTexteApres, kBouton, {144, 109, 162, 159}, InvisibleApresCBP, nullptr, BidonDraw, kBulleTexteApres},
    {item::TexteApres, kSaisie, {144, 109, 162, 159}, TexteApresCBP, nullptr, nullptr, kBulleTexteApres},
    {item::Increment, kSaisie, {144, 169, 162, 201}, IncrementCBP, nullptr, nullptr, kBulleIncrement},
    {item::FocusIncrement, kBouton, {147, 160, 162, 169}, MotCBP, nullptr, IncrementDraw, kBulleIncrement},
    {item::TextesLibresPreferes, host::kPopupMenuType, {145, 184, 162, 200}, ChoixTexteLibreCBP, nullptr, nullptr,
     kBulleTexteLibre},
    {item::TexteLibre, kSaisie, {144, 3, 163, 185}, TexteLibreCBP, nullptr, nullptr, nullptr},
};

// The help strip, right of the panel's normal width.
constexpr DescriptionItem kAideTable[] = {
    {item::TexteAide, host::kTextStaticMultiLineType, {2, 210, 169, 408}, nullptr, nullptr, nullptr,
     kBulleTexteAide},
    {item::AideSuivante, kBouton, {171, 375, 182, 388}, FlecheDroiteCBP, nullptr, nullptr, kBulleAideSuivante},
    {item::AidePrecedente, kBouton, {171, 226, 182, 239}, FlecheGaucheCBP, nullptr, nullptr, kBulleAidePremiere},
    {item::PageAide, kStatique, {171, 280, 185, 300}, nullptr, nullptr, nullptr, kBulleNumeroPage},
    {item::BarreAide, kStatique, {171, 300, 185, 310}, nullptr, nullptr, nullptr, nullptr},
    {item::NombrePagesAide, kStatique, {171, 310, 185, 330}, nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this const, and the spans below, external linkage;
// without it they would be local to this file.
const DescriptionItem kItemCouverture = kCouvertureTable;
// A span takes its length from the array, so a new row needs no count updated. It owns nothing,
// but the arrays last as long as the program.
const std::span<const DescriptionItem> kItemsReglages{kReglagesTable};
const std::span<const DescriptionItem> kItemsFormes{kFormesTable};
const std::span<const DescriptionItem> kItemsPointes{kPointesTable};
const std::span<const DescriptionItem> kItemsPolices{kPolicesTable};
const std::span<const DescriptionItem> kItemsTextes{kTextesTable};
// The strip's right edge, 408, must stay within kLargeurPanneauAide, 412.
const std::span<const DescriptionItem> kItemsAide{kAideTable};

// An error does not always mean there is no item. When creation succeeds but a later set call
// fails, the error comes back while *item still holds the live, partly equipped item; only a null
// *item shows that creation itself failed.
ErrCode CreeItem(host::DialogHandle dialogue, const DescriptionItem& d, host::ItemHandle* item) {
    host::ItemHandle cree = nullptr;
    const ErrCode creation = hote.Item->Create(dialogue, d.numero, d.type, d.rect, &cree);
    // Written before the early return, so the caller's handle is defined on failure too, whatever
    // the host left in `cree`.
    if (item != nullptr) *item = creation == kNoErr ? cree : nullptr;
    // Without an item there is nothing to attach procedures to.
    if (creation != kNoErr) return creation;
    ErrCode premiere = kNoErr;
    // Keeps the first error and lets the remaining calls run. If SetTrackProc gave 5 and
    // SetTipString 7, the draw procedure would still be set and the result would be 5.
    const auto note = [&premiere](ErrCode e) {
        if (premiere == kNoErr) premiere = e;
    };
    // A null field skips its call, which leaves the host's default in place. BarreAide has all
    // four null, so it is created and nothing more is set.
    if (d.notify != nullptr) note(hote.Item->SetNotifyProc(cree, d.notify));
    if (d.track != nullptr) note(hote.Item->SetTrackProc(cree, d.track));
    if (d.draw != nullptr) note(hote.Item->SetDrawProc(cree, d.draw));
    if (d.bulle != nullptr) note(hote.Item->SetTipString(cree, d.bulle));
    return premiere;
}
