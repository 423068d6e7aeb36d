#include "editors/DessinEditeurFleches.h"

#include "editors/DessineBezier.h"
#include "editors/ItemsEditeurs.h"
#include "suites/SuitesHote.h"

namespace {

namespace ie = itemediteur;
constexpr GenreContour kFleche = GenreContour::Fleche;

// State icons drawn by the background under the invisible buttons 15, 13 and 14.
constexpr std::int32_t kIconeIndependant = 1048, kIconeSymetrique = 1049;
constexpr std::int32_t kIconeOuvert = 1050, kIconeFerme = 1051;
constexpr std::int32_t kIconePlein = 1052, kIconeCreux = 1053;
// The angle/round button: this icon for a round point, the next one for an angle point.
constexpr std::int32_t kIconeArrondi = 25006;

// The preview: 2 pixels a unit from pixel (12, 14); the pole runs to x = 446 - 2X.
constexpr double kOrigineApercuH = 12, kOrigineApercuV = 14, kEchelleApercu = 2;
constexpr std::int32_t kFinHampeApercu = 446;
// The drawing area: the pole runs to x = 430; the origin cross, three pixels thick.
constexpr std::int32_t kFinHampeZone = 430;
constexpr std::int32_t kDemiCroix = 6, kDemiEpaisseurCroix = 1;
// The pole start's marker: a 4 x 4 square, framed 6 x 6 while selected.
constexpr std::int32_t kDemiMarque = 2, kDemiCadreMarque = 3;

// Where outline point p lands in the pixels of `projection`, truncated.
host::PixelPoint EnPixels(const Projection& projection, host::RealPoint p) {
    return {static_cast<std::int32_t>(projection.origineH + projection.echelleH * p.x),
            static_cast<std::int32_t>(projection.origineV + projection.echelleV * p.y)};
}

host::PixelRect Carre(host::PixelPoint centre, std::int32_t demi) {
    return {centre.v - demi, centre.h - demi, centre.v + demi, centre.h + demi};
}

// The diagonal cross at the origin pixel, three pixels thick, in the shadow gray.
void CroixOrigine(host::Drawer drawer) {
    const std::int32_t o = kOrigineFleches;
    hote.Drawer->SetColour(drawer, host::kShadowColour);
    for (std::int32_t d = -kDemiEpaisseurCroix; d <= kDemiEpaisseurCroix; ++d) {
        hote.Drawer->DrawLine(drawer, {o - kDemiCroix + d, o - kDemiCroix}, {o + kDemiCroix + d, o + kDemiCroix});
        hote.Drawer->DrawLine(drawer, {o - kDemiCroix + d, o + kDemiCroix}, {o + kDemiCroix + d, o - kDemiCroix});
    }
}

// In red: the pole from its start to x = 430 and the start's marker.
void HampeZone(host::Drawer drawer, const EditeurOuvert& e) {
    const host::PixelPoint debut = EnPixels(ProjectionEditeur(kFleche), e.prov.debutTrait);
    hote.Drawer->SetColour(drawer, host::kRedColour);
    hote.Drawer->DrawLine(drawer, debut, {kFinHampeZone, debut.v});
    if (e.etat.PtClique != kSelectionDebutTrait) {
        hote.Drawer->FillRect(drawer, Carre(debut, kDemiMarque));
        return;
    }
    hote.Drawer->SetColour(drawer, host::kWhiteColour);
    hote.Drawer->FillRect(drawer, Carre(debut, kDemiMarque));
    hote.Drawer->SetColour(drawer, host::kRedColour);
    hote.Drawer->FrameRect(drawer, Carre(debut, kDemiCadreMarque));
}

}  // namespace

void EditeurFlechesDraw(host::DialogHandle dialog, host::Drawer drawer) {
    hote.Dialog->DefaultDraw(dialog, drawer);
    DessinePictogrammes(dialog, drawer);
    const EditeurOuvert& e = Editeur(kFleche);
    DessineIconeSous(dialog, drawer, ie::Symetrie, e.etat.Symetrie ? kIconeSymetrique : kIconeIndependant);
    DessineIconeSous(dialog, drawer, ie::OuvertFerme, e.prov.fermee ? kIconeFerme : kIconeOuvert);
    DessineIconeSous(dialog, drawer, ie::CreusePleine, e.prov.creuse ? kIconeCreux : kIconePlein);
}

void ZoneDessinEditeurDraw(host::ItemHandle, host::Drawer drawer) {
    const EditeurOuvert& e = Editeur(kFleche);
    DessineFondZone(drawer);
    DessineGrille(drawer, kFleche);
    hote.Drawer->SetRGBColour(drawer, e.traits);
    DessineTrace(drawer, DessineContour(e.prov, kFleche));
    DessineCadreZone(drawer, kFleche);
    CroixOrigine(drawer);
    DessinePoignees(drawer, kFleche);
    HampeZone(drawer, e);
}

void FlecheEchelleUnEditeurDraw(host::ItemHandle, host::Drawer drawer) {
    const EditeurOuvert& e = Editeur(kFleche);
    const Projection apercu{kOrigineApercuH, kOrigineApercuV, kEchelleApercu, kEchelleApercu};
    hote.Drawer->Clear(drawer);
    hote.Drawer->SetRGBColour(drawer, e.traits);
    DessineTrace(drawer, DessineContour(e.prov, kFleche, apercu));
    const host::PixelPoint debut = EnPixels(apercu, e.prov.debutTrait);
    const auto fin = static_cast<std::int32_t>(kFinHampeApercu - kEchelleApercu * e.prov.debutTrait.x);
    hote.Drawer->DrawLine(drawer, debut, {fin, debut.v});
}

void SelectControlDraw(host::ItemHandle item, host::Drawer drawer) { DessineMarqueSelection(kFleche, 0, item, drawer); }

void SelectTanInDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineMarqueSelection(kFleche, kBaseSelectionIn, item, drawer);
}

void SelectTanOutDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineMarqueSelection(kFleche, kBaseSelectionOut, item, drawer);
}

void SelectCtrlLigneCoteDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineMarqueSelection(kFleche, kSelectionDebutTrait, item, drawer);
}

void OutilEditeurDraw(host::ItemHandle item, host::Drawer drawer) { DessineOutil(item, drawer); }

void PtAngleArrondiDraw(host::ItemHandle, host::Drawer drawer) {
    const std::int32_t icone = kIconeArrondi + (Editeur(kFleche).etat.PointAngle ? 1 : 0);
    hote.Drawer->DrawResourceIcon(drawer, icone, {0, 0});
}
