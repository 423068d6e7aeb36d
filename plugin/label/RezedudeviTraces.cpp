/*
 * Loads tip outlines, draws poles and tips, and redraws a whole label arrow by arrow.
 * PointesParDefaut puts an outline, unscaled and with its tip at the origin, into the shared
 * reglages; TraceFlecheOuPoint later scales, turns and moves it onto a click point. TraceFleche
 * handles one arrow: line widths, pole, tip, text, then the label's shape. In the normal mode
 * arrow 0 computes etiquette.FinHampe and the later poles run to it, so arrow 0 has to come first.
 * In the two spine modes the poles run along one axis to a line through PosCurseur.
 */
#include "label/RezedudeviTraces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "colours/Couleurs.h"
#include "host/PathSuites.h"
#include "host/TransformSuite.h"
#include "label/Etiquette.h"
#include "label/Placement.h"
#include "label/RezedudeviTexte.h"
#include "label/Utilitaires.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

using host::ErrCode;
using host::kNoErr;
using host::RealPoint;
using usine::PointContour;

namespace {

// Zoom and the other sizes are in percent.
constexpr float kParPourCent = 0.01f;

// Arrowhead 0 of the arrows set: a solid, closed, notched head.
constexpr PointContour kFleche0[] = {
    {0, 0, 0, 0, 0, 0},
    {4.890738f, 1.0395584f, 4.890738f, 1.0395584f, 4.890738f, 1.0395584f},
    {8.572758f, 2.602483f, 8.572758f, 2.602483f, 8.572758f, 2.602483f},
    {7, 0, 7, 0, 7, 0},
    {8.572758f, -2.602483f, 8.572758f, -2.602483f, 8.572758f, -2.602483f},
    {4.890738f, -1.0395584f, 4.890738f, -1.0395584f, 4.890738f, -1.0395584f},
};
// The notch of the head: at Zoom 100 the pole starts 7 units from the tip, where the two back
// edges meet.
constexpr RealPoint kDebutFleche0{7, 0};
// Arrowheads 1 and 2: back corners at x = kReculFleche, y = ±kReculFleche·tan(half-opening); a barb
// is at most kBarbeMax long, so that past about 75.5° a wider opening turns the barbs on that length,
// to a flat head at 90° (tan alone would make them endless).
constexpr float kReculFleche = 9;
constexpr float kBarbeMax = 4 * kReculFleche;
// The open head has no back edge to stop at, so its pole runs right up to the tip.
constexpr RealPoint kDebutFleche1{0, 0};
constexpr RealPoint kDebutFleche2{kReculFleche, 0};

// The points set: a circle of radius kRayonPoint (its handles kPoignee long, 2.5 times the
// cubic circle constant 4·(√2 − 1)/3) and a square of half side kRayonPoint.
constexpr float kRayonPoint = 2.5f;
constexpr float kPoignee = 1.3807119f;
// Both handles of an anchor lie on the tangent, on opposite sides, so Lisse makes all four points
// smooth.
constexpr PointContour kCercle[] = {
    {-kRayonPoint, 0, -kRayonPoint, kPoignee, -kRayonPoint, -kPoignee},
    {0, kRayonPoint, kPoignee, kRayonPoint, -kPoignee, kRayonPoint},
    {kRayonPoint, 0, kRayonPoint, -kPoignee, kRayonPoint, kPoignee},
    {0, -kRayonPoint, -kPoignee, -kRayonPoint, kPoignee, -kRayonPoint},
};
// Handles sit on their anchors; Lisse sees zero length and makes corners.
constexpr PointContour kCarre[] = {
    {-kRayonPoint, -kRayonPoint, -kRayonPoint, -kRayonPoint, -kRayonPoint, -kRayonPoint},
    {kRayonPoint, -kRayonPoint, kRayonPoint, -kRayonPoint, kRayonPoint, -kRayonPoint},
    {kRayonPoint, kRayonPoint, kRayonPoint, kRayonPoint, kRayonPoint, kRayonPoint},
    {-kRayonPoint, kRayonPoint, -kRayonPoint, kRayonPoint, -kRayonPoint, kRayonPoint},
};
// The outline is centred on the click point, so the pole starts at its edge, 2.5 units out at Zoom
// 100.
constexpr RealPoint kDebutPoint{kRayonPoint, 0};

// The kinds of each set.
constexpr std::int32_t kFlecheEncoche = 0;
constexpr std::int32_t kFlecheOuverte = 1;
constexpr std::int32_t kFlecheTriangle = 2;
// The points set counts from 0 again: a kind has a meaning only together with FlechesOuPoints.
constexpr std::int32_t kDisque = 0;
constexpr std::int32_t kCerclePoint = 1;
constexpr std::int32_t kCarrePlein = 2;
constexpr std::int32_t kCarreCreux = 3;

// Exact angles of the normal pole mode, in degrees.
constexpr float kDroite = 0;
constexpr float kHaut = 90;
constexpr float kGauche = 180;
constexpr float kBas = 270;
constexpr float kTour = 360;
// The same direction as kBas, written as a negative turn; the pole tests compare with 270, so the
// two are not interchangeable there.
constexpr float kVersBas = -90;

// A pole has at most three points: start, bend or spine corner, end.
constexpr int kPointsHampe = 3;

// Handles this close to lying opposite on one line make a smooth point.
constexpr float kToleranceLisse = 1e-3f;

// A stored count may not exceed the outline arrays, and a negative one becomes 0; the copying
// loops rely on this.
int Borne(int nombre) { return std::clamp(nombre, 0, kPointsContour); }

// Checked before k indexes the per-arrow arrays of etiquette.
bool FlecheValide(int k) { return k >= 0 && k < kMaxFleches; }

// Fills the current outline with `n` points of `points`.
void Contour(const PointContour* points, int n, bool fermee, bool creuse, RealPoint debut) {
    Reglages& r = reglages;
    n = Borne(n);
    for (int i = 0; i < n; ++i) {
        r.PtsFlecheX[i] = points[i].X;
        r.PtsFlecheY[i] = points[i].Y;
        r.PtsFlecheInH[i] = points[i].InH;
        r.PtsFlecheInV[i] = points[i].InV;
        r.PtsFlecheOutH[i] = points[i].OutH;
        r.PtsFlecheOutV[i] = points[i].OutV;
    }
    // Entries past n keep the values of an earlier, longer outline, so readers must stop at
    // NbPtsFleche.
    r.NbPtsFleche = static_cast<Compte>(n);
    r.FlagFlecheFermee = fermee ? 1 : 0;
    r.FlagFlecheCreuse = creuse ? 1 : 0;
    // DepartHampe reads this, so a change of outline also changes where poles start: they have to
    // be traced again with the tips.
    r.DebutTraitSegment = debut;
}

// Arrowheads 1 and 2: the open or closed "V" of half-opening `degres`.
void FlecheEnV(float degres, bool fermee, bool creuse, RealPoint debut) {
    const float a = EnRadians(degres);
    const float c = std::cos(a), s = std::sin(a);
    float x = kReculFleche, y = kReculFleche * s / c;
    // Written as a negated <= so that a NaN length is capped too. At 60° the barb is 9 / cos 60° =
    // 18 long and stays; at 80° it would be about 51.8, so the corner becomes (36·cos 80°, 36·sin
    // 80°), about (6.25, 35.45).
    if (!(std::hypot(x, y) <= kBarbeMax)) {
        x = kBarbeMax * c;
        y = kBarbeMax * s;
    }
    // The tip is the middle point, so the open path draws just the two barbs, and closing it adds
    // the back edge.
    const PointContour v[] = {
        {x, y, x, y, x, y},
        {0, 0, 0, 0, 0, 0},
        {x, -y, x, -y, x, -y},
    };
    Contour(v, static_cast<int>(std::size(v)), fermee, creuse, debut);
}

// The customised arrowhead the arrows editor keeps.
void FlecheEditable() {
    Reglages& r = reglages;
    // Clamped before the loop, since points holds no more than kPointsContour entries.
    const int n = Borne(r.NbPtsFlecheDefaut);
    PointContour points[kPointsContour];
    for (int i = 0; i < n; ++i) {
        points[i] = {r.PtsFlecheEditXDefaut[i],   r.PtsFlecheEditYDefaut[i],    r.PtsFlecheEditInHDefaut[i],
                     r.PtsFlecheEditInVDefaut[i], r.PtsFlecheEditOutHDefaut[i], r.PtsFlecheEditOutVDefaut[i]};
    }
    Contour(points, n, r.FlagFlecheEditableFermee != 0, r.FlagFlecheEditableCreuse != 0, r.DebutTraitEditableSegment);
}

// A smooth point: both handles leave the anchor, in opposite directions on one line.
bool Lisse(RealPoint p, RealPoint entree, RealPoint sortie) {
    const RealPoint u = Difference(entree, p), v = Difference(sortie, p);
    const float lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    // A handle lying on its anchor has no direction; leaving here makes a corner and avoids
    // dividing by zero.
    if (lu == 0 || lv == 0) return false;
    const float sinus = (u.x * v.y - u.y * v.x) / (lu * lv);
    const float cosinus = (u.x * v.x + u.y * v.y) / (lu * lv);
    // The sine tests that the handles are on one line, the cosine that they point opposite ways;
    // without the cosine test, two handles on the same side (a cusp) would pass as smooth.
    return cosinus < 0 && std::fabs(sinus) <= kToleranceLisse;
}

// Where a pole leaves its arrowhead: DebutTraitSegment's distance from the tip, scaled by Zoom;
// at the tip without an arrowhead.
float DepartHampe() {
    // Also catches a NaN Zoom. With head 0 at Zoom 50 the result is 7 × 0.5 = 3.5.
    if (!(reglages.Zoom > 0)) return 0;
    return std::hypot(reglages.DebutTraitSegment.x, reglages.DebutTraitSegment.y) * reglages.Zoom * kParPourCent;
}

// Writes a pole: an open path of straight segments through `points`, painted with StyleHampe.
template <std::size_t N>
ErrCode EcritHampe(host::ArtHandle hampe, const RealPoint (&points)[N]) {
    static_assert(N <= kPointsHampe, "a pole has at most three points");
    constexpr auto n = static_cast<std::int32_t>(N);
    host::PathSegment segments[N];
    for (std::size_t i = 0; i < N; ++i) segments[i] = Sommet(points[i]);
    if (ErrCode e = hote.PathStyle->SetPathStyle(hampe, couleurs.StyleHampe)) return e;
    if (ErrCode e = hote.Path->SetPathClosed(hampe, false)) return e;
    // The count is set before the points are written, so a pole going from three points to two
    // does not keep its old last one.
    if (ErrCode e = hote.Path->SetPathSegmentCount(hampe, n)) return e;
    return hote.Path->SetPathSegments(hampe, 0, n, segments);
}

// The arrow whose pole carries the spine in modes 1 and 2.
int ProprietaireEpine() {
    const int nombre = NombreFleches();
    // The last arrow with FlagOrientation, else the first; the count test keeps the index from
    // becoming -1.
    return etiquette.FlagOrientation && nombre > 0 ? nombre - 1 : 0;
}

// Modes 1 (`horizontal`) and 2: runs along one axis from each tip to the spine, which runs
// along the other axis to PosCurseur.
ErrCode TraceHampeEpine(int k, host::ArtHandle hampe, bool horizontal) {
    if (!FlecheValide(k)) return host::kBadParameterErr;
    if (!ArtVivant(hampe)) return kNoErr;
    const RealPoint clic = etiquette.Clic[k];
    const RealPoint curseur = etiquette.PosCurseur;
    const float d = DepartHampe();
    RealPoint s = clic;
    if (horizontal) {
        // A cursor level with the tip counts as the lesser side. DirectionPointe breaks the tie
        // the same way, so the pole leaves in the direction its tip is turned.
        s.x += curseur.x > clic.x ? d : -d;
    } else {
        s.y += curseur.y > clic.y ? d : -d;
    }
    etiquette.DebutHampe = s;
    if (k == ProprietaireEpine()) {
        // Mode 1 with a click at (10, 50), the cursor at (100, 20) and d = 7: start (17, 50), bend
        // (100, 50), end (100, 20).
        const RealPoint coude = horizontal ? RealPoint{curseur.x, s.y} : RealPoint{s.x, curseur.y};
        const RealPoint points[] = {s, coude, curseur};
        return EcritHampe(hampe, points);
    }
    // The owner's bend lies on the spine, at PosCurseur's x (mode 1) or y (mode 2): taken from
    // there rather than from the owner's path, which a later owner has not redrawn yet.
    const RealPoint points[] = {s, horizontal ? RealPoint{curseur.x, s.y} : RealPoint{s.x, curseur.y}};
    return EcritHampe(hampe, points);
}

}  // namespace

// Chooses the tip and loads its outline into reglages without drawing anything. A kind out of
// range changes nothing, NumeroFleche included.
void PointesParDefaut(std::int32_t kind) {
    if (kind < kPremierePointe || kind > kDernierePointe) return;
    Reglages& r = reglages;
    r.NumeroFleche = kind;
    if (r.FlechesOuPoints) {
        switch (kind) {
            case kFlecheEncoche:
                Contour(kFleche0, static_cast<int>(std::size(kFleche0)), true, false, kDebutFleche0);
                break;
            case kFlecheOuverte:
                // Always hollow, so that TraceFlecheOuPoint paints it with the pole's style rather
                // than the solid tip's.
                FlecheEnV(r.AnglePointe1, false, true, kDebutFleche1);
                break;
            case kFlecheTriangle:
                FlecheEnV(r.AnglePointe2, true, r.FlagFlecheCreuseDefaut != 0, kDebutFleche2);
                break;
            default:
                // Any further kind of the arrows set takes the editor's outline.
                FlecheEditable();
                break;
        }
        return;
    }
    switch (kind) {
        case kDisque:
        case kCerclePoint:
            Contour(kCercle, static_cast<int>(std::size(kCercle)), true, kind == kCerclePoint, kDebutPoint);
            break;
        case kCarrePlein:
        case kCarreCreux:
        // Any other kind in range gives the solid square.
        default:
            Contour(kCarre, static_cast<int>(std::size(kCarre)), true, kind == kCarreCreux, kDebutPoint);
            break;
    }
}

// Writes the outline in its own coordinates, then transforms the art. The points are rewritten on
// every call, so matrices do not add up from one redraw to the next.
ErrCode TracePointe(const host::RealMatrix& matrice, host::ArtHandle trace) {
    const Reglages& r = reglages;
    const int n = Borne(r.NbPtsFleche);
    host::PathSegment segments[kPointsContour];
    for (int i = 0; i < n; ++i) {
        const RealPoint p{r.PtsFlecheX[i], r.PtsFlecheY[i]};
        // The Out pair is passed as the first handle and the In pair as the second, the reverse of
        // what the field names suggest; Lisse gives the same answer either way round.
        const RealPoint entree{r.PtsFlecheOutH[i], r.PtsFlecheOutV[i]};
        const RealPoint sortie{r.PtsFlecheInH[i], r.PtsFlecheInV[i]};
        segments[i] = {p, entree, sortie, !Lisse(p, entree, sortie)};
    }
    if (ErrCode e = hote.Path->SetPathSegmentCount(trace, n)) return e;
    if (n > 0) {
        if (ErrCode e = hote.Path->SetPathSegments(trace, 0, n, segments)) return e;
    }
    return hote.Transform->TransformArt(trace, matrice, 0);
}

ErrCode TraceFlecheOuPoint(std::int8_t k, RealPoint pointe, float angle) {
    if (!FlecheValide(k)) return host::kBadParameterErr;
    const Reglages& r = reglages;
    const host::ArtHandle trace = etiquette.AHBout[k];
    // Art that is not live, or a Zoom that is zero, negative or NaN, is no error: the tip is left
    // as it was.
    if (!ArtVivant(trace) || !(r.Zoom > 0)) return kNoErr;
    const float s = r.Zoom * kParPourCent;
    const host::PathStyle& style = r.FlagFlecheCreuse ? couleurs.StyleHampe : couleurs.StylePointePleine;
    if (ErrCode e = hote.PathStyle->SetPathStyle(trace, style)) return e;
    if (ErrCode e = hote.Path->SetPathClosed(trace, r.FlagFlecheFermee != 0)) return e;
    // Outlines extend along +x from the origin. Scaling and turning leave the origin fixed, so the
    // translation lands it exactly on `pointe`, with the body lying along the pole.
    const host::RealMatrix matrice =
        Compose(Compose(MiseAEchelle(s, s), Rotation(angle)), Translation(pointe.x, pointe.y));
    return TracePointe(matrice, trace);
}

ErrCode TraceHampeAttache(std::int8_t k, host::ArtHandle hampe) {
    switch (reglages.TypeHampes) {
        case kHampesHorizontales:
            return TraceHampeHorizontale(k, hampe);
        case kHampesVerticales:
            return TraceHampeVerticale(k, hampe);
        default:
            return TraceHampeNormale(k, hampe);
    }
}

// Pole 0 is start, end and tie line, and it stores its end in FinHampe. Any other pole is one
// straight segment to that stored end, so it needs pole 0 traced before it.
ErrCode TraceHampeNormale(std::int8_t k, host::ArtHandle hampe) {
    if (!FlecheValide(k)) return host::kBadParameterErr;
    if (!ArtVivant(hampe)) return kNoErr;
    const RealPoint clic = etiquette.Clic[k];
    const float angle = etiquette.AngleHampe[k];
    const RealPoint s = PointPolaire(clic, DepartHampe(), angle);
    etiquette.DebutHampe = s;
    if (k != 0) {
        const RealPoint points[] = {s, etiquette.FinHampe};
        return EcritHampe(hampe, points);
    }
    const RealPoint e = PointPolaire(clic, etiquette.LongueurHampe[0], angle);
    etiquette.FinHampe = e;
    const float attache = reglages.LongueurAttache;
    // Exact comparison, so a pole even slightly off horizontal keeps its bend. At 180° with the
    // end at x = -50 and a tie of 10, the line finishes at x = -60; a negative tie shortens it
    // instead.
    if (angle == kDroite || angle == kGauche || angle == kTour) {
        // A horizontal pole: the tie line prolongs it.
        const RealPoint points[] = {s, {e.x + (angle == kGauche ? -attache : attache), e.y}};
        return EcritHampe(hampe, points);
    }
    // With no tie the third point would fall on the second, so it is left out.
    if ((angle == kHaut || angle == kBas) && attache == 0) {
        const RealPoint points[] = {s, e};
        return EcritHampe(hampe, points);
    }
    // The bounds are strict: an exactly vertical pole has its tie drawn as for a pole leaning
    // right.
    const bool versGauche = angle > kHaut && angle < kBas;
    const RealPoint points[] = {s, e, {e.x + (versGauche ? -attache : attache), e.y}};
    return EcritHampe(hampe, points);
}

// Reverses TraceHampeNormale for pole 0: finds the pole's end, without the tie, from the points of
// a drawn path. LongueurAttache must still be the value it was drawn with. On false `fin` is
// untouched.
bool FinHampeLue(const host::PathSegment* points, int n, RealPoint* fin) {
    constexpr int kHampeEtAttache = 3, kHampeDroite = 2;
    const RealPoint clic = etiquette.Clic[0];
    if (n == kHampeEtAttache) {
        *fin = points[1].p;
        return true;
    }
    if (n != kHampeDroite) return false;
    const RealPoint bout = points[1].p;
    // Measured from the click, not from points[0], which may start further along, behind the
    // arrowhead.
    const float angle = AngleVers(clic, bout);
    const float distance = std::hypot(bout.x - clic.x, bout.y - clic.y);
    float longueur = distance;
    if (angle == kDroite || angle == kGauche) {
        // The tie is part of the single line: a last point 60 away with a tie of 10 gives a pole
        // of 50, and one 40 away with a tie of -10 also gives 50.
        longueur -= reglages.LongueurAttache;
    } else if (!((angle == kHaut || angle == kBas) && reglages.LongueurAttache == 0)) {
        // Other two-point paths, such as an oblique one, cannot come from pole 0.
        return false;
    }
    // A tie as long as the whole line, or longer, leaves no pole to report.
    if (!(longueur > 0)) return false;
    *fin = PointPolaire(clic, longueur, angle);
    return true;
}

// True when the cursor is on the first arrow's side of the last one. On vertical poles with the
// first click at x = 100 and the last at 40, a cursor at 150 gives true, and a spine from 40 to
// 150 passes both; a cursor at 20 gives false, and the spine from 100 does. With a single arrow
// the test is whether the cursor is left of it (vertical poles) or above it (horizontal ones).
bool EpineAuDernier(RealPoint curseur) {
    const int n = NombreFleches();
    if (n == 0) return false;
    const RealPoint premier = etiquette.Clic[0];
    const RealPoint dernier = etiquette.Clic[n - 1];
    switch (reglages.TypeHampes) {
        case kHampesVerticales:
            return premier.x > dernier.x ? curseur.x > dernier.x : dernier.x > curseur.x;
        case kHampesHorizontales:
            return dernier.y > premier.y ? dernier.y > curseur.y : curseur.y > dernier.y;
        default:
            return false;
    }
}

ErrCode TraceHampeHorizontale(std::int8_t k, host::ArtHandle hampe) { return TraceHampeEpine(k, hampe, true); }

ErrCode TraceHampeVerticale(std::int8_t k, host::ArtHandle hampe) { return TraceHampeEpine(k, hampe, false); }

// In the spine modes a pole leaves its tip along an axis, so the given angle is ignored and the
// cursor's side decides.
float DirectionPointe(int k, float angle) {
    if (!FlecheValide(k)) return angle;
    const RealPoint clic = etiquette.Clic[k];
    const RealPoint curseur = etiquette.PosCurseur;
    switch (reglages.TypeHampes) {
        case kHampesHorizontales:
            return curseur.x > clic.x ? kDroite : kGauche;
        case kHampesVerticales:
            return curseur.y > clic.y ? kHaut : kVersBas;
        default:
            return angle;
    }
}

ErrCode TraceFleche(std::int8_t k, RealPoint pointe, float angle, bool avecTexte) {
    if (!FlecheValide(k)) return host::kBadParameterErr;
    const Reglages& r = reglages;
    // Set before anything is painted, since poles and hollow tips use StyleHampe as it stands.
    couleurs.StyleHampe.stroke.width = r.Epaisseur;
    couleurs.StyleEtiquette.stroke.width = r.Epaisseur;

    TraceHampeAttache(k, etiquette.AHHampe[k]);

    if (r.Zoom != 0) TraceFlecheOuPoint(k, pointe, DirectionPointe(k, angle));

    // Comes before TraceEtiquette because placing the text also measures it into LongueurEtiquette
    // and HauteurEtiquette.
    TraceTexte(avecTexte);
    return TraceEtiquette();
}

// Goes upwards from arrow 0, which the other normal poles depend on for FinHampe. Without arrows
// it draws nothing and returns kNoErr.
ErrCode RetraceEtiquette(bool avecTexte) {
    const int nombre = NombreFleches();
    ErrCode erreur = kNoErr;
    for (int k = 0; k < nombre; ++k) {
        // The content is rewritten at most once, with arrow 0; later arrows only place the text
        // again.
        erreur =
            TraceFleche(static_cast<std::int8_t>(k), etiquette.Clic[k], etiquette.AngleHampe[k], avecTexte && k == 0);
    }
    return erreur;
}
