/*
 * Computes the outline of the label's shape and writes it into the path held by the shared record
 * `etiquette`. Each drawing routine fills a local array of points and hands it on to EcritForme.
 * Rectangles, the ellipse and the customised shape go through EcritFormeCentree, which adds the
 * move to the final centre, while the triangle and the trapezoid work out their place from p
 * directly. Only the customised shape reads the settings.
 */
#include "label/Formes.h"

#include <algorithm>
#include <cmath>

#include "colours/Couleurs.h"
#include "host/PathSuites.h"
#include "host/TransformSuite.h"
#include "label/Etiquette.h"
#include "label/Utilitaires.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

using host::ErrCode;
using host::PathSegment;
using host::RealPoint;

constexpr float kDeuxSurRacineDeTrois = 1.154700538379252f;  // horizontal run of a 60-degree side per unit of height
constexpr std::uint32_t kTraitsNonMisAEchelle = 0;           // translating never touches stroke widths
constexpr int kPointsRectangle = 4;
constexpr int kPointsArrondi = 8;
constexpr int kPointsEllipse = 4;
constexpr int kPointsTriangle = 3;
constexpr int kPointsTrapeze = 4;
constexpr int kCoins = 4;
constexpr int kPointsEditableMax = kCoins * kPointsContour;

bool Egaux(RealPoint a, RealPoint b) { return a.x == b.x && a.y == b.y; }

// A point with its handles: a corner when both handles lie on the anchor (a straight point),
// smooth otherwise.
PathSegment Point(RealPoint p, RealPoint entree, RealPoint sortie) {
    PathSegment segment = Courbe(p, entree, sortie);
    segment.corner = Egaux(entree, p) && Egaux(sortie, p);
    return segment;
}

// Paints the live shape path, closes it and gives it exactly `nombre` points.
ErrCode EcritForme(const PathSegment* points, std::int32_t nombre) {
    const host::ArtHandle forme = etiquette.AHEtiquette;
    if (const ErrCode e = hote.PathStyle->SetPathStyle(forme, couleurs.StyleEtiquette)) return e;
    if (const ErrCode e = hote.Path->SetPathClosed(forme, true)) return e;
    // The count comes before the points, so that the whole range exists when it is written and no
    // point of a longer earlier outline remains.
    if (const ErrCode e = hote.Path->SetPathSegmentCount(forme, nombre)) return e;
    return hote.Path->SetPathSegments(forme, 0, nombre, points);
}

// EcritForme for points built around the origin, then the path moved by (cx, cy).
ErrCode EcritFormeCentree(const PathSegment* points, std::int32_t nombre, float cx, float cy) {
    if (const ErrCode e = EcritForme(points, nombre)) return e;
    // The points have just been rewritten around the origin, so repeated calls do not add up their
    // moves.
    return hote.Transform->TransformArt(etiquette.AHEtiquette, Translation(cx, cy), kTraitsNonMisAEchelle);
}

// The stored corner outline's point count, bounded by its tables.
int PointsCoinEditable() { return std::clamp<int>(reglages.NbPtsArrondiDefaut, 0, kPointsContour); }

}  // namespace

ErrCode TraceRectangle(float w, float h, float cx, float cy) {
    if (!ArtVivant(etiquette.AHEtiquette)) return host::kNoErr;
    const float w2 = std::fabs(w) / 2, h2 = std::fabs(h) / 2;
    const PathSegment points[kPointsRectangle] = {Sommet({-w2, h2}), Sommet({w2, h2}), Sommet({w2, -h2}),
                                                  Sommet({-w2, -h2})};
    return EcritFormeCentree(points, kPointsRectangle, cx, cy);
}

ErrCode TraceRectangleArrondi(float w, float h, float r, float cx, float cy) {
    if (!ArtVivant(etiquette.AHEtiquette)) return host::kNoErr;
    const float a = std::fabs(r);
    // A half side is never shorter than the radius, otherwise the arcs at its two ends would
    // overlap. With w = 10 and r = 8, w2 becomes 8 and the shape is 16 wide.
    const float w2 = std::max(std::fabs(w) / 2, a), h2 = std::max(std::fabs(h) / 2, a);
    const float k = a * kCercleBezier;
    // Each corner is a quarter arc from an even point to the next odd one: the even points have
    // their out handle off the anchor, the odd points their in handle.
    const RealPoint ancres[kPointsArrondi] = {{-w2, h2 - a}, {-w2 + a, h2}, {w2 - a, h2},   {w2, h2 - a},
                                              {w2, -h2 + a}, {w2 - a, -h2}, {-w2 + a, -h2}, {-w2, -h2 + a}};
    const RealPoint convexes[kPointsArrondi] = {{-w2, h2 - a + k},  {-w2 + a - k, h2}, {w2 - a + k, h2},
                                                {w2, h2 - a + k},   {w2, -h2 + a - k}, {w2 - a + k, -h2},
                                                {-w2 + a - k, -h2}, {-w2, -h2 + a - k}};
    // These handles point inwards, at right angles to the side their anchor lies on, which hollows
    // the arc around the outer corner.
    const RealPoint concaves[kPointsArrondi] = {{-w2 + k, h2 - a},  {-w2 + a, h2 - k}, {w2 - a, h2 - k},
                                                {w2 - k, h2 - a},   {w2 - k, -h2 + a}, {w2 - a, -h2 + k},
                                                {-w2 + a, -h2 + k}, {-w2 + k, -h2 + a}};
    const bool convexe = r > 0;
    PathSegment points[kPointsArrondi];
    for (int i = 0; i < kPointsArrondi; ++i) {
        // With r = 0 both a and k are 0, so the two anchors of a corner and their handles
        // coincide.
        const RealPoint poignee = convexe ? convexes[i] : concaves[i];
        const bool sortante = i % 2 == 0;
        points[i] = Courbe(ancres[i], sortante ? ancres[i] : poignee, sortante ? poignee : ancres[i]);
        // Convex corners meet their sides tangentially; hollowed and square ones are corners.
        points[i].corner = !convexe;
    }
    return EcritFormeCentree(points, kPointsArrondi, cx, cy);
}

ErrCode TraceEllipse(float rx, float ry, float cx, float cy) {
    if (!ArtVivant(etiquette.AHEtiquette)) return host::kNoErr;
    const float kx = kCercleBezier * rx, ky = kCercleBezier * ry;
    const PathSegment points[kPointsEllipse] = {
        Courbe({-rx, 0}, {-rx, -ky}, {-rx, ky}),
        Courbe({0, ry}, {-kx, ry}, {kx, ry}),
        Courbe({rx, 0}, {rx, ky}, {rx, -ky}),
        Courbe({0, -ry}, {kx, -ry}, {-kx, -ry}),
    };
    return EcritFormeCentree(points, kPointsEllipse, cx, cy);
}

ErrCode TraceTriangleEquilateral(float s, RealPoint p) {
    if (!ArtVivant(etiquette.AHEtiquette)) return host::kNoErr;
    const float hauteur = kRacineDeTrois * s * 0.5f;
    const float y0 = p.y - hauteur / 2;
    // At mid-height the right side has come s / 4 inwards from its foot, hence this offset. For s
    // = 4 and p.x = 0 the base runs from -3 to 1 and the apex is at -1.
    const float x0 = p.x + s / 4;
    const float x2 = x0 - s;
    const PathSegment points[kPointsTriangle] = {Sommet({x0, y0}), Sommet({(x0 + x2) / 2, y0 + hauteur}),
                                                 Sommet({x2, y0})};
    return EcritForme(points, kPointsTriangle);
}

ErrCode TraceTrapeze(float a, float b, RealPoint p) {
    if (!ArtVivant(etiquette.AHEtiquette)) return host::kNoErr;
    // This is the run of both slanted sides together, so each side takes half of it. For a = 10
    // and b = 5 it is about 5.77, which leaves a top edge of about 4.23; that edge has a positive
    // length only while a exceeds biais.
    const float biais = b * kDeuxSurRacineDeTrois;
    const PathSegment points[kPointsTrapeze] = {
        Sommet({p.x + biais / 4, p.y + b / 2}),
        Sommet({p.x + biais / 4 + (a - biais), p.y + b / 2}),
        Sommet({p.x - biais / 4 + a, p.y - b / 2}),
        Sommet({p.x - biais / 4, p.y - b / 2}),
    };
    return EcritForme(points, kPointsTrapeze);
}

ErrCode TraceEditable(float hw, float hh, float cx, float cy) {
    if (!ArtVivant(etiquette.AHEtiquette)) return host::kNoErr;
    hw = std::fabs(hw);
    hh = std::fabs(hh);
    const Reglages& r = reglages;
    const int n = PointsCoinEditable();
    const auto X = r.PtsArrondiEditXDefaut, Y = r.PtsArrondiEditYDefaut;
    const auto IH = r.PtsArrondiEditInHDefaut, IV = r.PtsArrondiEditInVDefaut;
    const auto OH = r.PtsArrondiEditOutHDefaut, OV = r.PtsArrondiEditOutVDefaut;
    // At most kPointsContour points a corner: `nombre` stays within kPointsEditableMax.
    PathSegment points[kPointsEditableMax];
    int nombre = 0;

    // Stored points are measured from the upper left corner, X to the right and Y downwards, and
    // their In and Out handles suit a walk from last to first. This corner is walked forwards, so
    // Out becomes the entry handle and In the exit handle.
    if (r.CoinHG && n > 0) {
        for (int i = 0; i < n; ++i)
            points[nombre++] = Point({X[i] - hw, hh - Y[i]}, {OH[i] - hw, hh - OV[i]}, {IH[i] - hw, hh - IV[i]});
    } else {
        points[nombre++] = Sommet({-hw, hh});
    }
    if (r.CoinBG && n > 0) {
        // One mirroring reverses the direction of travel, so the table is read backwards and the
        // handles keep their roles, as at the upper right.
        for (int i = n - 1; i >= 0; --i)
            points[nombre++] = Point({X[i] - hw, Y[i] - hh}, {IH[i] - hw, IV[i] - hh}, {OH[i] - hw, OV[i] - hh});
    } else {
        points[nombre++] = Sommet({-hw, -hh});
    }
    if (r.CoinBD && n > 0) {
        // Two mirrorings cancel out, so order and handles are as at the upper left. With hw = 20,
        // a stored X of 2 lands at 18.
        for (int i = 0; i < n; ++i)
            points[nombre++] = Point({hw - X[i], Y[i] - hh}, {hw - OH[i], OV[i] - hh}, {hw - IH[i], IV[i] - hh});
    } else {
        points[nombre++] = Sommet({hw, -hh});
    }
    if (r.CoinHD && n > 0) {
        for (int i = n - 1; i >= 0; --i)
            points[nombre++] = Point({hw - X[i], hh - Y[i]}, {hw - IH[i], hh - IV[i]}, {hw - OH[i], hh - OV[i]});
    } else {
        points[nombre++] = Sommet({hw, hh});
    }

    // Set before the host is called, so it changes even if the write fails. Three outline corners
    // of 3 points and one square corner give 10.
    etiquette.NbPtsRectangleArrondi = static_cast<std::uint8_t>(nombre);
    return EcritFormeCentree(points, nombre, cx, cy);
}
