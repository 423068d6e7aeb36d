/*
 * Turns mouse positions, typed values and button actions into changes of an outline, for both the
 * arrowhead and the label corner, without touching the dialog. The state shared by these functions
 * is EtatEdition, whose PtClique holds one selection code: a base for the kind of element plus the
 * point number, or a special code for the pole start or nothing. A drag goes through DeplacePoint,
 * which picks an element once, then moves it until RelacheEditeur re-arms the picking. With
 * symmetry on, moves, typed values and conversions also update the mirror point: across the
 * horizontal axis for the arrowhead, across the diagonal for the corner.
 */
#include "editors/EditionContour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "label/Utilitaires.h"

namespace {

// The two coordinates of one element of the outline.
struct Element {
    // Both point into the arrays of the Contour they were taken from, so writing through them
    // edits the outline; they must not outlive it.
    float* h = nullptr;
    float* v = nullptr;
};

// The higher base is tested first, since an Out code also passes the In test. Code
// kBaseSelectionIn + 3 gives kBaseSelectionIn, and subtracting it leaves point 3. The special
// codes must be ruled out by the caller.
int BaseSelection(std::int16_t code) {
    if (code >= kBaseSelectionOut) return kBaseSelectionOut;
    if (code >= kBaseSelectionIn) return kBaseSelectionIn;
    return 0;
}

// The element of kind `base` of point k (which must be in range).
Element ElementDe(Contour& c, int base, int k) {
    // Along the outline, the In handle is the control point that leaves point k and the Out handle
    // the one that arrives at it, as the split in OutilAjoutSuppression shows.
    if (base == kBaseSelectionIn) return {&c.InH[k], &c.InV[k]};
    if (base == kBaseSelectionOut) return {&c.OutH[k], &c.OutV[k]};
    return {&c.X[k], &c.Y[k]};
}

// The mirror of a handle is the other kind of handle of the mirror point.
int BaseMiroir(int base) {
    // Reflection reverses the direction of travel, so what leaves a point on one side arrives at
    // its mirror on the other.
    if (base == kBaseSelectionIn) return kBaseSelectionOut;
    if (base == kBaseSelectionOut) return kBaseSelectionIn;
    return 0;
}

int ZoneMaxV(GenreContour genre) { return genre == GenreContour::Fleche ? kZoneMaxVFleches : kZoneMaxVArrondi; }
int GrilleDerniereV(GenreContour genre) {
    return genre == GenreContour::Fleche ? kGrilleDerniereVFleches : kGrilleDerniereVArrondi;
}

// The test is a square, not a disc, and its edge is excluded: with a tolerance of 4, a gap of 3
// pixels on both axes matches and a gap of 4 on one does not.
bool Proche(GenreContour genre, host::PixelPoint souris, float x, float y, int tolerance) {
    return std::abs(VersPixel(genre, x) - souris.h) < tolerance && std::abs(VersPixel(genre, y) - souris.v) < tolerance;
}

// The pole start has no point number, so k is -1 for it; it counts as a selection for the
// arrowhead alone.
bool Selectionne(const EtatEdition& e, GenreContour genre, int k) {
    return e.PtClique == kSelectionDebutTrait ? genre == GenreContour::Fleche : k >= 0;
}

// Picking for a drag: anchors, In handles, Out handles, then the pole start.
bool Saisit(Contour& c, EtatEdition& e, GenreContour genre, host::PixelPoint souris) {
    // The order of the search is the priority. On an angle point both handles lie on the anchor,
    // so a click there takes the anchor; between points at the same place, the lowest number wins.
    const int nb = NombrePoints(c);
    for (const int base : {0, int{kBaseSelectionIn}, int{kBaseSelectionOut}}) {
        for (int k = 0; k < nb; ++k) {
            const Element el = ElementDe(c, base, k);
            if (Proche(genre, souris, *el.h, *el.v, kToleranceSaisie)) {
                e.PtClique = static_cast<std::int16_t>(base + k);
                return true;
            }
        }
    }
    if (genre == GenreContour::Fleche && Proche(genre, souris, c.debutTrait.x, c.debutTrait.y, kToleranceSaisie)) {
        e.PtClique = kSelectionDebutTrait;
        return true;
    }
    // A miss leaves PtClique as it was, so DeplacePoint goes on with the element selected earlier,
    // if there is one.
    return false;
}

void DeplaceAncreArrondi(Contour& c, int k, float x, float y) {
    const int nb = NombrePoints(c);
    // The shift must be computed before the anchor is overwritten, because the handles move by
    // this amount, not to the new position.
    const float dx = x - c.X[k], dy = y - c.Y[k];
    c.X[k] = x;
    c.Y[k] = y;
    // The outline is open, so the first anchor has no arriving curve. Only the horizontal part of
    // its In handle follows: moving X from 3 to 5 adds 2 to InH.
    if (k == 0) {
        c.InH[k] += dx;
    } else if (k == nb - 1) {
        // The counterpart at the other end: only the vertical part of the arriving handle follows.
        c.OutV[k] += dy;
    } else if (!SurAxe(GenreContour::Arrondi, nb, k)) {
        // Ordinary anchors take both handles along, which keeps the shape of the tangent. An
        // anchor on the axis does not enter this branch, so its handles stay where they are.
        c.InH[k] += dx;
        c.OutH[k] += dx;
        c.InV[k] += dy;
        c.OutV[k] += dy;
    }
}

// The shape's mirror of anchor k, assigned in order (so the middle point of an odd count lands
// on the diagonal and its In handle mirrors its Out handle).
void MiroirAncreArrondi(Contour& c, int k) {
    const int nb = NombrePoints(c), m = PointMiroir(GenreContour::Arrondi, nb, k);
    // Reflection in the diagonal swaps the coordinates: an anchor at (2, 5) puts its mirror at (5,
    // 2).
    c.X[m] = c.Y[k];
    c.Y[m] = c.X[k];
    if (k == nb - 1) return;
    c.InH[m] = c.OutV[k];
    c.InV[m] = c.OutH[k];
    c.OutH[m] = c.InV[k];
    c.OutV[m] = c.InH[k];
}

// With both handles on the anchor the point has no tangent of its own, which makes it a corner.
void SurAncre(Contour& c, int k) {
    c.InH[k] = c.OutH[k] = c.X[k];
    c.InV[k] = c.OutV[k] = c.Y[k];
}

}  // namespace

// The special codes are sorted out before BaseSelection, which would otherwise give them a base
// like any number.
int GenreSelection(std::int16_t code) {
    if (code == kSelectionDebutTrait) return kSelectionDebutTrait;
    if (code == kSelectionRien || code < 0) return kSelectionRien;
    return BaseSelection(code);
}

// Answers -1 for a code without a point and for a stale one: the Out code of point 5 gives -1 in
// an outline of 4 points. The count is clamped so that the result can index the arrays.
int PointDeSelection(std::int16_t code, int nb) {
    if (code == kSelectionRien || code == kSelectionDebutTrait || code < 0) return -1;
    const int k = code - BaseSelection(code);
    return k < std::clamp(nb, 0, kMaxPointsContour) ? k : -1;
}

host::RealPoint CoordonneesSelection(const Contour& c, std::int16_t code) {
    if (code == kSelectionDebutTrait) return c.debutTrait;
    const int k = PointDeSelection(code, NombrePoints(c));
    // No usable selection gives the point (0, 0), which a caller cannot tell from a real element
    // at the origin.
    if (k < 0) return {};
    // The cast is needed because ElementDe returns writable pointers; they are only read here.
    const Element el = ElementDe(const_cast<Contour&>(c), BaseSelection(code), k);
    return {*el.h, *el.v};
}

int OrigineEditeur(GenreContour genre) { return genre == GenreContour::Fleche ? kOrigineFleches : kOrigineArrondi; }

double VersCoordonnee(GenreContour genre, int pixel) {
    // The conversion to double comes before the division, so fractions of a unit are kept. One
    // origin serves both axes.
    return static_cast<double>(pixel - OrigineEditeur(genre)) / kEchelleEditeur;
}

double VersPixel(GenreContour genre, double coordonnee) { return OrigineEditeur(genre) + kEchelleEditeur * coordonnee; }

// Moves a pixel to the nearest grid line, counted from the axis line. With a spacing of 20, a
// pixel 31 past the axis gives 1.55, rounded to 2, hence 40 past it; 30 before it gives -1.5,
// rounded to -2.
int AimantePixel(int pixel, int pas, int derniere) {
    // A spacing of zero or less means no grid and would otherwise be a divisor.
    if (pas <= 0) return pixel;
    const double pas_ = static_cast<double>(pixel - kPixelAxeGrille) / pas;
    // The divisions truncate, so the limits are the last whole lines inside the grid: 50 pixels on
    // one side with a spacing of 20 allow 2 lines, not 3.
    const int jMin = -((kPixelAxeGrille - kGrillePremiere) / pas), jMax = (derniere - kPixelAxeGrille) / pas;
    const int j = std::clamp(static_cast<int>(std::round(pas_)), jMin, jMax);  // round: halves away from 0
    return kPixelAxeGrille + j * pas;
}

// Converting the four control points is enough, since scaling and shifting them scales and shifts
// the whole curve.
host::Bezier SegmentEnPixels(GenreContour genre, const host::Bezier& b) {
    const auto px = [genre](host::RealPoint p) {
        return host::RealPoint{static_cast<float>(VersPixel(genre, p.x)), static_cast<float>(VersPixel(genre, p.y))};
    };
    return {px(b.p0), px(b.p1), px(b.p2), px(b.p3)};
}

ResultatDeplacement DeplacePoint(Contour& c, EtatEdition& e, GenreContour genre, host::PixelPoint souris, bool shift) {
    ResultatDeplacement r;
    const int nb = NombrePoints(c);
    // Clamping comes before the picking, so a drag that leaves the area keeps moving the element
    // along its border.
    souris.h = std::clamp(souris.h, kZoneMin, kZoneMaxH);
    souris.v = std::clamp(souris.v, kZoneMin, ZoneMaxV(genre));
    // Once something is picked the flag drops, so later moves of the same drag keep that element
    // even when the mouse passes over another.
    if (e.PasEncore && Saisit(c, e, genre, souris)) {
        e.PasEncore = false;
        r.saisi = true;
    }
    const int k = PointDeSelection(e.PtClique, nb);
    if (!Selectionne(e, genre, k)) return r;
    const bool pole = k < 0;
    // The pole start is held within the grid's limits even without magnetism, whereas the other
    // elements may reach the edge of the area.
    if (pole) {
        souris.h = std::clamp(souris.h, kGrillePremiere, kGrilleDerniereH);
        souris.v = std::clamp(souris.v, kGrillePremiere, kGrilleDerniereVFleches);
    }
    // Shift inverts the setting for the time of the move: it frees the point when magnetism is on
    // and snaps it when it is off.
    const bool aimante = e.GrilleMagnetique != shift;
    const int ph = aimante ? AimantePixel(souris.h, e.PasGrille, kGrilleDerniereH) : souris.h;
    const int pv = aimante ? AimantePixel(souris.v, e.PasGrille, GrilleDerniereV(genre)) : souris.v;
    const auto x = static_cast<float>(VersCoordonnee(genre, ph)), y = static_cast<float>(VersCoordonnee(genre, pv));
    const int base = BaseSelection(e.PtClique);
    if (pole) {
        c.debutTrait = {x, y};
    } else if (base == 0 && genre == GenreContour::Fleche) {
        DeplaceAncre(c, k, x, y);
        if (e.Symetrie) {
            // An anchor on the axis is its own mirror, so it is brought back to a vertical
            // coordinate of 0. Otherwise the mirror follows: (12, 5) gives (12, -5).
            if (SurAxe(genre, nb, k))
                DeplaceAncre(c, k, c.X[k], 0);
            else
                DeplaceAncre(c, PointMiroir(genre, nb, k), c.X[k], -c.Y[k]);
        }
    } else if (base == 0) {
        DeplaceAncreArrondi(c, k, x, y);
        // Reads the position just written, so it must come after the move.
        if (e.Symetrie) MiroirAncreArrondi(c, k);
    } else {
        const Element el = ElementDe(c, base, k);
        *el.h = x;
        *el.v = y;
        if (e.Symetrie) {
            // Moving one handle moves the opposite kind on the mirror point; for a point on the
            // axis these are the two handles of the same point.
            const Element m = ElementDe(c, BaseMiroir(base), PointMiroir(genre, nb, k));
            if (genre == GenreContour::Fleche) {
                *m.h = x;
                *m.v = -y;
            } else {
                *m.h = y;
                *m.v = x;
            }
        }
    }
    if (genre == GenreContour::Fleche && !pole) e.PointAngle = EstPointAngle(c, k);
    // The constraints may change what was just written, so they run before the coordinates to
    // display are read back.
    if (genre == GenreContour::Arrondi) ContraintesArrondi(c);
    r.deplace = true;
    // This is -1 for the pole start.
    r.numero = k;
    r.affiche = CoordonneesSelection(c, e.PtClique);
    return r;
}

ResultatDeplacement DeplacePointEditeur(Contour& c, EtatEdition& e, host::PixelPoint souris, bool shift) {
    return DeplacePoint(c, e, GenreContour::Fleche, souris, shift);
}

ResultatDeplacement DeplacePointArrondiEditeur(Contour& c, EtatEdition& e, host::PixelPoint souris, bool shift) {
    return DeplacePoint(c, e, GenreContour::Arrondi, souris, shift);
}

int RelacheEditeur(EtatEdition& e) {
    // Without this, the next press would go on moving the element of the previous drag instead of
    // picking a new one.
    e.PasEncore = true;
    return kCurseurOutil;
}

ResultatOutil OutilAjoutSuppression(Contour& c, EtatEdition& e, GenreContour genre, host::PixelPoint souris,
                                    bool presse) {
    ResultatOutil r;
    // The tool selects afresh at each call, so a position away from every anchor leaves nothing
    // selected.
    e.PtClique = kSelectionRien;
    if (souris.h < kZoneMin || souris.h > kZoneMaxH || souris.v < kZoneMin || souris.v > ZoneMaxV(genre)) return r;
    const int nb = NombrePoints(c);
    // Anchors are tried before the curve: they lie on it, so the other order would insert a point
    // where a deletion is meant.
    for (int k = 0; k < nb; ++k) {
        if (!Proche(genre, souris, c.X[k], c.Y[k], kToleranceSommet)) continue;
        e.PtClique = static_cast<std::int16_t>(k);
        r.curseur = kCurseurSuppression;
        r.point = k;
        r.action = ActionOutil::SurPoint;
        // Without a press the call only reports the cursor and what lies under the mouse; the
        // outline is unchanged.
        if (!presse) return r;
        // On a refusal the point stays selected and the caller gets a message to show.
        if (!SupprimePoint(c, k)) {
            r.action = ActionOutil::Refuse;
            r.message = kMessageSuppressionImpossible;
            return r;
        }
        if (genre == GenreContour::Arrondi) ContraintesArrondi(c);
        // The number now belongs to another point, or to none, so it must not remain selected.
        e.PtClique = kSelectionRien;
        r.action = ActionOutil::Supprime;
        return r;
    }
    const host::RealPoint m{static_cast<float>(souris.h), static_cast<float>(souris.v)};
    const int segments = genre == GenreContour::Fleche ? NombreSegments(c) : std::max(nb - 1, 0);  // shape: open
    for (int s = 0; s < segments; ++s) {
        // Two versions of the segment are kept: pixels to compare with the mouse, outline units to
        // split.
        const host::Bezier seg = SegmentContour(c, s), px = SegmentEnPixels(genre, seg);
        // Stops at the first sample close enough, not at the closest one; its parameter t is also
        // where the curve is split.
        for (int i = 0; i < kEchantillonsCourbe; ++i) {
            const auto t = static_cast<float>(i * kPasEchantillon);
            if (!(Distance(PointBezier(px, t), m) < kToleranceCourbe)) continue;
            r.curseur = kCurseurAjout;
            r.action = ActionOutil::SurCourbe;
            if (!presse) return r;
            // The new point goes right after the start of the segment: on a segment starting at
            // point 2 it becomes point 3.
            const int debut = DebutSegment(s), nouveau = debut + 1;
            if (!InserePoint(c, nouveau)) {
                r.action = ActionOutil::Refuse;
                r.message = kMessageMaximumPoints;
                return r;
            }
            host::Bezier gauche, droite;
            // `seg` is a copy taken before the insertion, so the shifted arrays do not disturb it.
            DecoupeBezier(seg, t, gauche, droite);
            // Looked up after the insertion, because the numbers of the following points have
            // changed.
            const int fin = FinSegment(c, nouveau);
            // The two halves give four handles: the old start and the new point each get a leaving
            // one, the new point and the old end each an arriving one.
            c.InH[debut] = gauche.p1.x, c.InV[debut] = gauche.p1.y;
            c.OutH[nouveau] = gauche.p2.x, c.OutV[nouveau] = gauche.p2.y;
            c.InH[nouveau] = droite.p1.x, c.InV[nouveau] = droite.p1.y;
            c.OutH[fin] = droite.p2.x, c.OutV[fin] = droite.p2.y;
            // The anchor takes the mouse position, not the sample's, so the curve bends slightly
            // to pass under the pointer.
            c.X[nouveau] = static_cast<float>(VersCoordonnee(genre, souris.h));
            c.Y[nouveau] = static_cast<float>(VersCoordonnee(genre, souris.v));
            r.action = ActionOutil::Insere;
            r.point = nouveau;
            r.affiche = {c.X[nouveau], c.Y[nouveau]};
            return r;
        }
    }
    return r;
}

void SelectionVoisine(EtatEdition& e, int nb, int sens) {
    nb = std::clamp(nb, 0, kMaxPointsContour);
    // An empty outline has no neighbour to offer, and the pole start is outside the numbering.
    if (nb == 0 || e.PtClique == kSelectionDebutTrait) return;
    if (e.PtClique == kSelectionRien || e.PtClique < 0) {
        // With nothing selected, going forward starts at the first anchor and going back at the
        // last.
        e.PtClique = static_cast<std::int16_t>(sens > 0 ? 0 : nb - 1);
        return;
    }
    const int base = BaseSelection(e.PtClique), k = e.PtClique - base;
    // An index at or past the count (a stale code) wraps like one past the last.
    const int depuis = k < nb ? k : (sens > 0 ? nb - 1 : 0);
    // The remainder of a negative number is negative in C++, hence the added nb: with 5 points,
    // going back from 0 gives -1, then 4. The base is kept, so a handle leads to the same kind of
    // handle.
    const int suivant = ((depuis + (sens > 0 ? 1 : -1)) % nb + nb) % nb;
    e.PtClique = static_cast<std::int16_t>(base + suivant);
}

bool SelectionneNumero(const Contour& c, EtatEdition& e, GenreContour genre, int n) {
    // An out-of-range number is refused with the selection unchanged.
    if (n < 0 || n >= NombrePoints(c)) return false;
    const int base = e.PtClique == kSelectionRien || e.PtClique == kSelectionDebutTrait || e.PtClique < 0
                         ? 0
                         : BaseSelection(e.PtClique);
    e.PtClique = static_cast<std::int16_t>(base + n);
    // For the arrowhead the angle flag follows the geometry of the chosen anchor; with a handle
    // selected it is left as it was.
    if (base == 0 && genre == GenreContour::Fleche) e.PointAngle = EstPointAngle(c, n);
    return true;
}

// Sets one coordinate from a typed value, without snapping it to the grid. The value returned is
// the one really held afterwards, which may differ from the one typed.
ResultatSaisie SaisitCoordonnee(Contour& c, EtatEdition& e, GenreContour genre, Axe axe, float valeur) {
    const int nb = NombrePoints(c), k = PointDeSelection(e.PtClique, nb);
    if (!Selectionne(e, genre, k)) return {};
    if (k < 0) {
        (axe == Axe::X ? c.debutTrait.x : c.debutTrait.y) = valeur;
        return {true, valeur};
    }
    const int base = BaseSelection(e.PtClique), m = PointMiroir(genre, nb, k);
    if (genre == GenreContour::Fleche && base == 0) {
        // With symmetry on, an anchor on the axis cannot leave it: typing 7 as its Y gives 0, and
        // its X can still change.
        const bool axeFixe = e.Symetrie && SurAxe(genre, nb, k);
        if (axe == Axe::X) {
            DeplaceAncre(c, k, valeur, c.Y[k]);
            if (e.Symetrie && !axeFixe) DeplaceAncre(c, m, c.X[k], c.Y[m]);
        } else {
            DeplaceAncre(c, k, c.X[k], axeFixe ? 0 : valeur);
            if (e.Symetrie && !axeFixe) DeplaceAncre(c, m, c.X[m], -c.Y[k]);
        }
    } else {
        // Handles of both kinds of outline come here, and the corner's anchors too, which
        // therefore do not carry their handles as they do in a drag.
        const Element el = ElementDe(c, base, k);
        (axe == Axe::X ? *el.h : *el.v) = valeur;
        if (e.Symetrie) {
            // For the corner the axes are swapped: an X typed here becomes the mirror's Y. On the
            // middle point, its own mirror, this keeps both coordinates equal.
            const Element mir = ElementDe(c, BaseMiroir(base), m);
            if (genre == GenreContour::Fleche)
                (axe == Axe::X ? *mir.h : *mir.v) = axe == Axe::X ? valeur : -valeur;
            else
                (axe == Axe::X ? *mir.v : *mir.h) = valeur;
        }
        if (genre == GenreContour::Fleche) e.PointAngle = EstPointAngle(c, k);
    }
    if (genre == GenreContour::Arrondi) ContraintesArrondi(c);
    const host::RealPoint p = CoordonneesSelection(c, e.PtClique);
    return {true, axe == Axe::X ? p.x : p.y};
}

// The text announces what the next click does, not the present state: an angle point offers the
// change to round.
const char* BulleAngleArrondi(bool pointAngle) { return pointAngle ? kBulleVersArrondi : kBulleVersAngle; }

const char* ConvertitAngleArrondi(Contour& c, EtatEdition& e, GenreContour genre) {
    const int nb = NombrePoints(c), k = PointDeSelection(e.PtClique, nb);
    if (k < 0) return nullptr;
    // Inverts the flag instead of examining the handles. A selected handle works too, since k is
    // then the point it belongs to.
    e.PointAngle = !e.PointAngle;
    const bool angle = e.PointAngle;
    if (angle) {
        SurAncre(c, k);
    } else {
        // Pulls the handles one unit apart so that a tangent exists to drag: an anchor at X = 10
        // gets In at 11 and Out at 9. The vertical parts stay, on the anchor's level if it was a
        // corner.
        c.InH[k] = c.X[k] + 1;
        c.OutH[k] = c.X[k] - 1;
    }
    if (e.Symetrie) {
        const int m = PointMiroir(genre, nb, k);
        if (m == k && !angle) {
            // A tangent across the axis: vertical for the arrowhead, across the diagonal for the
            // shape.
            c.InH[k] = genre == GenreContour::Fleche ? c.X[k] : c.X[k] + 1;
            c.OutH[k] = genre == GenreContour::Fleche ? c.X[k] : c.X[k] - 1;
            // Replaces the tangent set above, which does not agree with its own reflection when
            // the point is its own mirror.
            c.InV[k] = c.Y[k] - 1;
            c.OutV[k] = c.Y[k] + 1;
        } else if (m != k && angle) {
            SurAncre(c, m);
        } else if (m != k && genre == GenreContour::Fleche) {
            // The offsets are reversed because the kinds of handle change places: the mirror's In
            // handle answers to this point's Out handle, at -1.
            c.InH[m] = c.X[m] - 1;
            c.OutH[m] = c.X[m] + 1;
        } else if (m != k) {
            // The same exchange for the corner, where a horizontal offset becomes a vertical one
            // across the diagonal.
            c.InV[m] = c.Y[m] - 1;
            c.OutV[m] = c.Y[m] + 1;
        }
    }
    if (genre == GenreContour::Arrondi) ContraintesArrondi(c);
    return BulleAngleArrondi(angle);
}
