/*
 * Computes on an outline stored as parallel tables, where one index gives a point's anchor and
 * both its handles. NombrePoints bounds the count for the other routines, so a stray `nb` cannot
 * lead them past the tables. SegmentContour and DeplaceAncre do not check their index; the caller
 * must supply a valid one.
 */
#include "editors/Contour.h"

#include <algorithm>

int NombrePoints(const Contour& c) { return std::clamp(c.nb, 0, kMaxPointsContour); }

int NombreSegments(const Contour& c) {
    const int nb = NombrePoints(c);
    if (nb < kMinPointsContour) return 0;
    return c.fermee ? nb : nb - 1;
}

int DebutSegment(int s) { return s; }

int FinSegment(const Contour& c, int s) {
    const int nb = NombrePoints(c);
    // With 4 points, segment 2 ends at 3 and segment 3 wraps to 0.
    return s + 1 < nb ? s + 1 : 0;
}

host::Bezier SegmentContour(const Contour& c, int s) {
    const int a = DebutSegment(s), b = FinSegment(c, s);
    return {{c.X[a], c.Y[a]}, {c.InH[a], c.InV[a]}, {c.OutH[b], c.OutV[b]}, {c.X[b], c.Y[b]}};
}

bool EstPointAngle(const Contour& c, int k) {
    if (k < 0 || k >= NombrePoints(c)) return false;
    return c.InH[k] == c.X[k] && c.OutH[k] == c.X[k] && c.InV[k] == c.Y[k] && c.OutV[k] == c.Y[k];
}

void DecoupeBezier(const host::Bezier& b, float t, host::Bezier& gauche, host::Bezier& droite) {
    const auto entre = [t](host::RealPoint p, host::RealPoint q) {
        return host::RealPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
    };
    const host::RealPoint a = entre(b.p0, b.p1), m = entre(b.p1, b.p2), d = entre(b.p2, b.p3);
    const host::RealPoint e = entre(a, m), f = entre(m, d), milieu = entre(e, f);
    gauche = {b.p0, a, e, milieu};
    droite = {milieu, f, d, b.p3};
}

int PointMiroir(GenreContour genre, int nb, int k) {
    if (nb <= 0) return k;
    // For 6 points, 1 pairs with 5 and 3 with itself; the modulo brings 6 - 0 back to 0.
    if (genre == GenreContour::Fleche) return (nb - k) % nb;
    return nb - 1 - k;
}

bool SurAxe(GenreContour genre, int nb, int k) { return PointMiroir(genre, nb, k) == k; }

void DeplaceAncre(Contour& c, int k, float x, float y) {
    // Measured before the anchor is overwritten, or the handles would not follow.
    const float dx = x - c.X[k], dy = y - c.Y[k];
    c.X[k] = x;
    c.Y[k] = y;
    c.InH[k] += dx;
    c.OutH[k] += dx;
    c.InV[k] += dy;
    c.OutV[k] += dy;
}

void ContraintesArrondi(Contour& c) {
    const int nb = NombrePoints(c);
    if (nb < 1) return;
    c.Y[0] = 0;
    c.OutH[0] = c.X[0];
    c.OutV[0] = 0;
    const int last = nb - 1;
    c.X[last] = 0;
    c.InH[last] = 0;
    c.InV[last] = c.Y[last];
}

namespace {

template <typename F>
void ChaqueTable(Contour& c, F f) {
    for (float* t : {c.X, c.Y, c.InH, c.InV, c.OutH, c.OutV}) f(t);
}

}  // namespace

bool InserePoint(Contour& c, int i) {
    const int nb = NombrePoints(c);
    if (nb >= kMaxPointsContour || i < 0 || i > nb) return false;
    // The ranges overlap, so the copy runs from the end. Slot i keeps its former values until the
    // caller fills it.
    ChaqueTable(c, [&](float* t) { std::copy_backward(t + i, t + nb, t + nb + 1); });
    c.nb = nb + 1;
    return true;
}

bool SupprimePoint(Contour& c, int i) {
    const int nb = NombrePoints(c);
    if (nb <= kMinPointsContour || i < 0 || i >= nb) return false;
    ChaqueTable(c, [&](float* t) {
        std::copy(t + i + 1, t + nb, t + i);
        // Clears the slot freed at the end, which would otherwise keep a duplicate of the last
        // point.
        t[nb - 1] = 0;
    });
    c.nb = nb - 1;
    return true;
}
