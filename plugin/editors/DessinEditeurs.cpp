// The drawing both outline editors share: the drawing area's background, grid, frame, handles and
// selection, an outline's trace, the selection buttons' markers, the tool buttons and the position
// pictograms.
#include "editors/ItemsEditeurs.h"
#include "suites/SuitesHote.h"

namespace {

namespace ie = itemediteur;

constexpr std::int32_t kDemiMarque = 2;       // filled markers: 4 x 4
constexpr std::int32_t kDemiCadre = 3;        // selection frames: 6 x 6
constexpr std::int32_t kDemiFleche = 3;       // the pictograms' arrowheads
constexpr std::int32_t kMargePicto = 2;       // the pictograms' ends inside their rectangles
constexpr std::int32_t kDemiPoint = 1;        // the pictograms' middle dot
constexpr std::int32_t kCoteImageOutil = 24;  // pictures 1008 and 1009

// Rectangles run top, left, bottom, right while a point is given h first. With p at h = 100, v =
// 50 and demi = 2 the result is {48, 98, 52, 102}, so demi is half the side.
host::PixelRect Autour(host::PixelPoint p, std::int32_t demi) {
    return {p.v - demi, p.h - demi, p.v + demi, p.h + demi};
}

host::PixelPoint Pixel(GenreContour genre, float x, float y) {
    return {static_cast<std::int32_t>(VersPixel(genre, x)), static_cast<std::int32_t>(VersPixel(genre, y))};
}

void Marque(host::Drawer drawer, host::PixelPoint p, bool disque) {
    const host::PixelRect r = Autour(p, kDemiMarque);
    if (disque)
        hote.Drawer->FillOval(drawer, r);
    else
        hote.Drawer->FillRect(drawer, r);
}

// A handle's line to its anchor and its disc.
void Poignee(host::Drawer drawer, host::PixelPoint poignee, host::PixelPoint ancre) {
    hote.Drawer->DrawLine(drawer, poignee, ancre);
    Marque(drawer, poignee, true);
}

int DerniereLigneV(GenreContour genre) {
    return genre == GenreContour::Fleche ? kGrilleDerniereVFleches : kGrilleDerniereVArrondi;
}

host::PixelPoint Centre(const host::PixelRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// `rect` may be used only after a true result: a missing item or a failed bounds call gives false,
// and the callers then draw nothing for that item.
bool RectItem(host::DialogHandle dialog, std::int32_t numero, host::PixelRect* rect) {
    host::ItemHandle item = ItemDialogue(dialog, numero);
    return item != nullptr && hote.Item->GetBoundsRect(item, rect) == host::kNoErr;
}

// A double arrow across `r`, horizontal or vertical, with a dot at its middle.
void DoubleFleche(host::Drawer drawer, const host::PixelRect& r, bool horizontale) {
    const host::PixelPoint c = Centre(r);
    const host::PixelPoint a =
        horizontale ? host::PixelPoint{r.left + kMargePicto, c.v} : host::PixelPoint{c.h, r.top + kMargePicto};
    // The right and bottom edges lie just outside the rectangle, hence the extra 1 taken off at
    // the far end. With left = 20 and right = 40 the line runs from h = 22 to h = 37, leaving two
    // free pixels on either side.
    const host::PixelPoint b = horizontale ? host::PixelPoint{r.right - 1 - kMargePicto, c.v}
                                           : host::PixelPoint{c.h, r.bottom - 1 - kMargePicto};
    hote.Drawer->DrawLine(drawer, a, b);
    for (const int sens : {1, -1}) {
        // `sens` points from an end into the line, +1 at the left or top and -1 at the right or
        // bottom, so both barbs lean inward. An end at h = 22 gets barbs reaching h = 25.
        const host::PixelPoint bout = sens > 0 ? a : b;
        if (horizontale) {
            hote.Drawer->DrawLine(drawer, bout, {bout.h + sens * kDemiFleche, bout.v - kDemiFleche});
            hote.Drawer->DrawLine(drawer, bout, {bout.h + sens * kDemiFleche, bout.v + kDemiFleche});
        } else {
            hote.Drawer->DrawLine(drawer, bout, {bout.h - kDemiFleche, bout.v + sens * kDemiFleche});
            hote.Drawer->DrawLine(drawer, bout, {bout.h + kDemiFleche, bout.v + sens * kDemiFleche});
        }
    }
    hote.Drawer->FillOval(drawer, Autour(c, kDemiPoint));
}

}  // namespace

void DessineFondZone(host::Drawer drawer) {
    host::PixelRect r;
    hote.Drawer->GetBoundsRect(drawer, &r);
    hote.Drawer->SetColour(drawer, host::kWhiteColour);
    hote.Drawer->FillRect(drawer, r);
    // The sunken edge comes after the fill, which covers the same rectangle and would hide it.
    hote.Drawer->DrawSunkenRect(drawer, r);
}

void DessineGrille(host::Drawer drawer, GenreContour genre) {
    const EditeurOuvert& e = Editeur(genre);
    const int pas = e.etat.PasGrille;
    // A zero step would make the divisions below fail, so zero and negative steps draw no grid.
    if (!e.GrilleAffichee || pas <= 0) return;
    const int bas = DerniereLigneV(genre);
    hote.Drawer->SetRGBColour(drawer, e.grille);
    // The integer division counts the whole steps that fit, and `<=` adds the line at the start. A
    // span of 100 with a step of 30 gives 3, so four lines at offsets 0, 30, 60 and 90, none
    // beyond the limit.
    for (int i = 0; i <= (kGrilleDerniereH - kGrillePremiere) / pas; ++i) {
        const int x = kGrillePremiere + i * pas;
        hote.Drawer->DrawLine(drawer, {x, kGrillePremiere}, {x, bas});
    }
    for (int i = 0; i <= (bas - kGrillePremiere) / pas; ++i) {
        const int y = kGrillePremiere + i * pas;
        hote.Drawer->DrawLine(drawer, {kGrillePremiere, y}, {kGrilleDerniereH, y});
    }
}

void DessineCadreZone(host::Drawer drawer, GenreContour genre) {
    const int bas = genre == GenreContour::Fleche ? kZoneMaxVFleches : kZoneMaxVArrondi;
    hote.Drawer->SetColour(drawer, host::kShadowColour);
    hote.Drawer->FrameRect(drawer, {kZoneMin, kZoneMin, bas, kZoneMaxH});
}

void DessinePoignees(host::Drawer drawer, GenreContour genre) {
    const EditeurOuvert& e = Editeur(genre);
    const Contour& c = e.prov;
    const int nb = NombrePoints(c);
    hote.Drawer->SetRGBColour(drawer, e.tangentes);
    const auto ancre = [&](int k) { return Pixel(genre, c.X[k], c.Y[k]); };
    const auto in = [&](int k) { return Pixel(genre, c.InH[k], c.InV[k]); };
    const auto out = [&](int k) { return Pixel(genre, c.OutH[k], c.OutV[k]); };
    // A pass draws the In handle and square of point k, then the Out handle of k + 1. With three
    // points the loop leaves out In 2, anchor 2 and Out 0, which the block after it draws; a
    // single point is drawn wholly by that block.
    for (int k = 0; k + 1 < nb; ++k) {
        Poignee(drawer, in(k), ancre(k));
        Marque(drawer, ancre(k), false);
        Poignee(drawer, out(k + 1), ancre(k + 1));
    }
    if (nb > 0) {
        Poignee(drawer, in(nb - 1), ancre(nb - 1));
        Marque(drawer, ancre(nb - 1), false);
        Poignee(drawer, out(0), ancre(0));
    }

    const std::int16_t code = e.etat.PtClique;
    if (PointDeSelection(code, nb) < 0) return;  // nothing, or the pole start: drawn by the editor
    const host::RealPoint p = CoordonneesSelection(c, code);
    const host::PixelPoint centre = Pixel(genre, p.x, p.y);
    const bool disque = GenreSelection(code) != 0;
    // The coloured marker drawn above is first covered in white, then framed one pixel further out
    // on each side. The handles' colour must be set again because white has replaced it.
    hote.Drawer->SetColour(drawer, host::kWhiteColour);
    Marque(drawer, centre, disque);
    hote.Drawer->SetRGBColour(drawer, e.tangentes);
    if (disque)
        hote.Drawer->FrameOval(drawer, Autour(centre, kDemiCadre));
    else
        hote.Drawer->FrameRect(drawer, Autour(centre, kDemiCadre));
}

// Sets no colour, so the caller must choose it first. An outline not marked `rempli` ends after
// its lines.
void DessineTrace(host::Drawer drawer, const TraceContour& trace) {
    for (const Ligne& l : trace.lignes) hote.Drawer->DrawLine(drawer, l.de, l.vers);
    if (!trace.rempli || trace.poly.IndexRemplissage <= 0) return;
    host::PixelPoint points[kMaxPointsPoly];
    // Polygon points are stored v first and the host takes h first, so the pair is swapped.
    // AjoutePoint stops at kMaxPointsPoly, which keeps the copy inside the array.
    for (int i = 0; i < trace.poly.IndexRemplissage; ++i) points[i] = {trace.poly.Poly[i].h, trace.poly.Poly[i].v};
    hote.Drawer->FillPolygon(drawer, points, trace.poly.IndexRemplissage);
}

void DessineMarqueSelection(GenreContour genre, int base, host::ItemHandle item, host::Drawer drawer) {
    hote.Item->DefaultDraw(item, drawer);
    host::PixelRect r;
    hote.Drawer->GetBoundsRect(drawer, &r);
    const EditeurOuvert& e = Editeur(genre);
    if (base == kSelectionDebutTrait)
        hote.Drawer->SetColour(drawer, host::kRedColour);
    else
        hote.Drawer->SetRGBColour(drawer, e.tangentes);
    const bool disque = base == kBaseSelectionIn || base == kBaseSelectionOut;
    const host::PixelPoint c = Centre(r);
    // The selected kind shows a hollow frame, the others a filled marker: with an In handle
    // selected, the In button is a ring and the anchor button a small solid square.
    if (GenreSelection(e.etat.PtClique) != base) {
        Marque(drawer, c, disque);
    } else if (disque) {
        hote.Drawer->FrameOval(drawer, Autour(c, kDemiCadre));
    } else {
        hote.Drawer->FrameRect(drawer, Autour(c, kDemiCadre));
    }
}

void DessineOutil(host::ItemHandle item, host::Drawer drawer) {
    host::PixelRect r;
    hote.Drawer->GetBoundsRect(drawer, &r);
    std::int32_t image = 0;
    hote.Item->GetPictureID(item, &image);
    // Comparing two truths serves both buttons: the add button is active when the add tool is
    // chosen (true == true), the move button when it is not (false == false). Exactly one of the
    // two is therefore active.
    const bool actif = (NumeroItem(item) == ie::OutilAjout) == (editeurs.OutilEditeur == kOutilAjoutSuppression);
    hote.Drawer->SetColour(drawer, host::kBackgroundColour);
    hote.Drawer->FillRect(drawer, r);
    hote.Drawer->DrawResourcePicture(
        drawer, image, {(r.left + r.right - kCoteImageOutil) / 2, (r.top + r.bottom - kCoteImageOutil) / 2});
    // The inversion works on pixels already there, so it has to follow the background, the picture
    // and the edge.
    if (actif) {
        hote.Drawer->DrawSunkenRect(drawer, r);
        hote.Drawer->InvertRect(drawer, r);
    } else {
        hote.Drawer->DrawRaisedRect(drawer, r);
    }
}

void DessineIconeSous(host::DialogHandle dialog, host::Drawer drawer, std::int32_t numero, std::int32_t icone) {
    host::PixelRect r;
    if (RectItem(dialog, numero, &r)) hote.Drawer->DrawResourceIcon(drawer, icone, {r.left, r.top});
}

void DessinePictogrammes(host::DialogHandle dialog, host::Drawer drawer) {
    // The one colour set here serves both arrows, since DoubleFleche sets none of its own.
    hote.Drawer->SetColour(drawer, host::kBlackColour);
    host::PixelRect r;
    if (RectItem(dialog, ie::MotX, &r)) DoubleFleche(drawer, r, true);
    if (RectItem(dialog, ie::MotY, &r)) DoubleFleche(drawer, r, false);
}
