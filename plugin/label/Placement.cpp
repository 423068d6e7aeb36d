/*
 * Reads the attach point back from the owner pole's path, chooses a side of it from the pole mode,
 * and hands the matching shape routine a size and a reference point. TraceEtiquette picks the
 * placement for the mode, and each placement asks PointAttache for A before it draws. The pole
 * must already be written and the label's size already measured from its text, since both are only
 * read here.
 */
#include "label/Placement.h"

#include "host/PathSuites.h"
#include "label/Etiquette.h"
#include "label/Formes.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

using host::ErrCode;
using host::RealPoint;

constexpr std::int32_t kPointsAttache = 2;  // A and the point before it
// A first pole strictly between these angles runs leftwards.
constexpr float kAngleHaut = 90;
constexpr float kAngleBas = 270;

// The label's shape beside A, vertically centred on it: to its left when `aGauche`, else to its
// right, touching A with its near side.
ErrCode TraceACote(RealPoint A, bool aGauche) {
    const float W = etiquette.LongueurEtiquette, H = etiquette.HauteurEtiquette;
    const float cx = aGauche ? A.x - W / 2 : A.x + W / 2;
    switch (reglages.NumeroEtiq) {
        case kFormeRectangle:
            if (reglages.Radius != 0) return TraceRectangleArrondi(W, H, reglages.Radius, cx, A.y);
            return TraceRectangle(W, H, cx, A.y);
        case kFormeEllipse:
            return TraceEllipse(W / 2, H / 2, cx, A.y);
        case kFormeTrapeze:
            // The triangle is given by the middle of its right side. At mid-height it is W / 2
            // wide, so a label on the right needs that point W / 2 past A.
            if (reglages.Cadenas) return TraceTriangleEquilateral(W, aGauche ? A : RealPoint{A.x + W / 2, A.y});
            // The trapezium is given by its left edge at mid-height, where it is W - H / √3 wide.
            // With W = 60 and H / √3 = 10, the left case starts 50 before A, so the right edge
            // touches A.
            return TraceTrapeze(W, H, aGauche ? RealPoint{H / kRacineDeTrois + A.x - W, A.y} : A);
        case kFormeEditable:
            return TraceEditable(W / 2, H / 2, cx, A.y);
        default:
            return host::kNoErr;
    }
}

// The side rule of modes 0 and 2: a tie length of 0 or less turns the side over.
bool AGauche(bool pointeAGauche) { return reglages.LongueurAttache > 0 ? pointeAGauche : !pointeAGauche; }

}  // namespace

bool PointAttache(Attache* attache) {
    const int nombre = etiquette.NombrePointesMultiples;
    if (nombre > kMaxFleches) return false;
    const int proprietaire = etiquette.FlagOrientation && nombre > 0 ? nombre - 1 : 0;
    const host::ArtHandle hampe = etiquette.AHHampe[proprietaire];
    if (!ArtVivant(hampe)) return false;
    std::int32_t points = 0;
    if (hote.Path->GetPathSegmentCount(hampe, &points) != host::kNoErr || points < kPointsAttache) return false;
    host::PathSegment fin[kPointsAttache];
    // Reads the last two points only: a three-point pole is read from index 1, which makes B its
    // bend and A its end.
    if (hote.Path->GetPathSegments(hampe, points - kPointsAttache, kPointsAttache, fin) != host::kNoErr) return false;
    attache->B = fin[0].p;
    attache->A = fin[1].p;
    return true;
}

ErrCode TraceEtiquetteClassique() {
    Attache attache;
    if (!PointAttache(&attache)) return host::kNoErr;
    // Exactly 90 and 270 count as rightwards, the same test TraceHampeNormale uses for the tie
    // line.
    const float angle = etiquette.AngleHampe[0];
    return TraceACote(attache.A, AGauche(kAngleHaut < angle && angle < kAngleBas));
}

ErrCode TraceEtiquetteVerticale() {
    Attache attache;
    if (!PointAttache(&attache)) return host::kNoErr;
    return TraceACote(attache.A, AGauche(etiquette.FlagOrientation));
}

ErrCode TraceEtiquetteHorizontale() {
    Attache attache;
    if (!PointAttache(&attache)) return host::kNoErr;
    const RealPoint A = attache.A;
    const float W = etiquette.LongueurEtiquette, H = etiquette.HauteurEtiquette;
    const bool monte = A.y > attache.B.y;
    const float cy = monte ? A.y + H / 2 : A.y - H / 2;
    switch (reglages.NumeroEtiq) {
        case kFormeRectangle:
            if (reglages.Radius != 0) return TraceRectangleArrondi(W, H, reglages.Radius, A.x, cy);
            return TraceRectangle(W, H, A.x, cy);
        case kFormeEllipse:
            return TraceEllipse(W / 2, H / 2, A.x, cy);
        case kFormeTrapeze: {
            if (!reglages.Cadenas) return TraceTrapeze(W, H, {A.x - W / 2 + H / 4, cy});
            const float decalage = H * kRacineDeTrois / 4;
            // Half the triangle's height, H * √3 / 2, separates its middle from A. With W = H = 40
            // the reference point goes 10 to the right and about 17.3 up or down.
            return TraceTriangleEquilateral(W, {A.x + W / 4, monte ? A.y + decalage : A.y - decalage});
        }
        case kFormeEditable:
            return TraceEditable(W / 2, H / 2, A.x, cy);
        default:
            return host::kNoErr;
    }
}

ErrCode TraceEtiquette() {
    if (reglages.NumeroEtiq == kSansForme) return host::kNoErr;
    switch (reglages.TypeHampes) {
        case kHampesHorizontales:
            return TraceEtiquetteHorizontale();
        case kHampesVerticales:
            return TraceEtiquetteVerticale();
        default:
            return TraceEtiquetteClassique();
    }
}
