/*
 * Paints the label corner's editor: the dialog background, the enlarged drawing area, the small
 * preview and the buttons. Each procedure reads the editor's state when it is called and changes
 * none of it, so an edit shows up at the next redraw. The drawing area and the preview trace the
 * same provisional outline through DessineContour; the preview passes its own projection for each
 * corner. Within a procedure the order of calls is the order of the layers.
 */
#include "editors/DessinEditeurArrondi.h"

#include "editors/DessineBezier.h"
#include "editors/ItemsEditeurs.h"
#include "suites/SuitesHote.h"

namespace {

namespace ie = itemediteur;
constexpr GenreContour kArrondi = GenreContour::Arrondi;

// The guide curves of the drawing area, in its pixels: the Bezier quarter circle of radius 12
// units about the outline point (12, 12), and a second curve between the same ends.
constexpr float kGuideProche = 217.45166f, kGuideLoin = 327.45166f;
// Outline 0 falls on pixel 110 and 12 on pixel 350, so a unit is 20 pixels. The near control is
// 350 - 0.5523 * 240 = 217.45, the usual handle length for a quarter circle.
constexpr float kGuideBord = 110, kGuideBout = 350;
constexpr host::Bezier kGuides[] = {
    {{kGuideBord, kGuideBout}, {kGuideBord, kGuideProche}, {kGuideProche, kGuideBord}, {kGuideBout, kGuideBord}},
    {{kGuideBord, kGuideBout}, {kGuideLoin, kGuideBout}, {kGuideBout, kGuideProche}, {kGuideBout, kGuideBord}},
};

// The preview's corners: where the outline's origin lands and which way each axis runs.
constexpr double kDroit = 1, kMiroir = -1;

// The cast drops the fraction towards zero: 45.9 becomes 45.
std::int32_t Tronque(double valeur) { return static_cast<std::int32_t>(valeur); }

void Trait(host::Drawer drawer, std::int32_t h1, std::int32_t v1, std::int32_t h2, std::int32_t v2) {
    hote.Drawer->DrawLine(drawer, {h1, v1}, {h2, v2});
}

}  // namespace

void EditeurArrondiDraw(host::DialogHandle dialog, host::Drawer drawer) {
    // The default drawing goes first so that the pictograms and the icon land on top of it.
    hote.Dialog->DefaultDraw(dialog, drawer);
    DessinePictogrammes(dialog, drawer);
    DessineIconeSous(dialog, drawer, ie::Symetrie,
                     Editeur(kArrondi).etat.Symetrie ? kIconeSymetrique : kIconeIndependant);
}

void ZoneDessinEditeurArrondiDraw(host::ItemHandle, host::Drawer drawer) {
    const EditeurOuvert& e = Editeur(kArrondi);
    const Contour& c = e.prov;
    DessineFondZone(drawer);
    if (e.GrilleAffichee) {
        DessineGrille(drawer, kArrondi);
        // Both curves are gathered in one trace and drawn together in the grid's colour.
        TraceContour guides;
        for (const host::Bezier& guide : kGuides) DessineBezier(guide, kNiveauBezier, guides.lignes);
        hote.Drawer->SetRGBColour(drawer, e.grille);
        DessineTrace(drawer, guides);
        // The axis of symmetrical movement, across the grid.
        Trait(drawer, kGrilleDerniereH, kGrilleDerniereVArrondi, kGrillePremiere, kGrillePremiere);
    }
    // Set outside the grid block because that block leaves the grid's colour in the drawer.
    hote.Drawer->SetRGBColour(drawer, e.traits);
    DessineTrace(drawer, DessineContour(c, kArrondi));
    DessineCadreZone(drawer, kArrondi);
    const int nb = NombrePoints(c);
    // An empty outline has no last point: nb - 1 would index the tables at -1.
    if (nb > 0) {  // the label's top edge from point 0 and left edge from the last point, to the grid's end
        const std::int32_t bord = OrigineEditeur(kArrondi);
        hote.Drawer->SetRGBColour(drawer, e.traits);
        Trait(drawer, Tronque(VersPixel(kArrondi, c.X[0])), bord, kGrilleDerniereH, bord);
        Trait(drawer, bord, Tronque(VersPixel(kArrondi, c.Y[nb - 1])), bord, kGrilleDerniereVArrondi);
    }
    // Comes last so that the outline and the edges do not cover the handles.
    DessinePoignees(drawer, kArrondi);
}

void ArrondiEchelleUnEditeurDraw(host::ItemHandle, host::Drawer drawer) {
    const EditeurOuvert& e = Editeur(kArrondi);
    const Contour& c = e.prov;
    hote.Drawer->Clear(drawer);
    hote.Drawer->SetRGBColour(drawer, e.traits);
    const int nb = NombrePoints(c);
    // Without points both setbacks are 0, and the edges keep their full length even where a corner
    // is on.
    const float x0 = nb > 0 ? c.X[0] : 0, yn = nb > 0 ? c.Y[nb - 1] : 0;
    const bool hg = editeurs.CoinHGProv != 0, hd = editeurs.CoinHDProv != 0;
    const bool bg = editeurs.CoinBGProv != 0, bd = editeurs.CoinBDProv != 0;
    // With x0 = 12 and both top corners on, the top edge runs from 6 + 12 = 18 to 86 - 12 = 74;
    // with both off it runs from 6 to 86.
    const auto debut = [](bool coin, std::int32_t bord, float retrait) {
        return coin ? Tronque(bord + retrait) : bord;
    };
    const auto fin = [](bool coin, std::int32_t bord, float retrait) { return coin ? Tronque(bord - retrait) : bord; };
    Trait(drawer, debut(hg, kApercuGauche, x0), kApercuHaut, fin(hd, kApercuDroite, x0), kApercuHaut);
    Trait(drawer, debut(bg, kApercuGauche, x0), kApercuBas, fin(bd, kApercuDroite, x0), kApercuBas);
    // The vertical edges are shortened by yn, the height at which the outline meets the side,
    // where the horizontal ones use x0.
    Trait(drawer, kApercuGauche, debut(hg, kApercuHaut, yn), kApercuGauche, fin(bg, kApercuBas, yn));
    Trait(drawer, kApercuDroite, debut(hd, kApercuHaut, yn), kApercuDroite, fin(bd, kApercuBas, yn));

    // Top-left, top-right, bottom-right, bottom-left: the outline mirrored onto each corner.
    const struct {
        bool coin;
        // A scale of -1 runs the axis back from its edge: on the right, X = 12 lands on 86 - 12 =
        // 74, exactly where the shortened top edge stops.
        Projection projection;
    } coins[] = {
        {hg, {kApercuGauche, kApercuHaut, kDroit, kDroit}},
        {hd, {kApercuDroite, kApercuHaut, kMiroir, kDroit}},
        {bd, {kApercuDroite, kApercuBas, kMiroir, kMiroir}},
        {bg, {kApercuGauche, kApercuBas, kDroit, kMiroir}},
    };
    // A corner that is off needs no outline, as its two edges already meet there.
    for (const auto& coin : coins)
        if (coin.coin) DessineTrace(drawer, DessineContour(c, kArrondi, coin.projection));
}

// The second argument tells the kind of element: 0 for anchors, and a separate base for each of
// the two handles in the procedures below.
void SelectArrondiControlDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineMarqueSelection(kArrondi, 0, item, drawer);
}

void SelectArrondiTanInDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineMarqueSelection(kArrondi, kBaseSelectionIn, item, drawer);
}

void SelectArrondiTanOutDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineMarqueSelection(kArrondi, kBaseSelectionOut, item, drawer);
}

void OutilEditeurArrondiDraw(host::ItemHandle item, host::Drawer drawer) { DessineOutil(item, drawer); }

void PtAngleOuArrondiDraw(host::ItemHandle, host::Drawer drawer) {
    host::PixelRect r;
    // The bounds give the corner where the icon goes, so without them nothing is drawn.
    if (hote.Drawer->GetBoundsRect(drawer, &r) != host::kNoErr) return;
    const bool angle = Editeur(kArrondi).etat.PointAngle;
    hote.Drawer->DrawResourceIcon(drawer, angle ? kIconePointAngle : kIconePointArrondi, {r.left, r.top});
}
