/*
 * Holds the built-in outlines as constant tables of points and turns a requested one into a
 * Contour. The short builders A, P, In and Out write the table rows, kFleches and kArrondis index
 * the tables by number, and ContourPredefini picks a table and has Remplit copy it. Arrowheads get
 * three settings more than corners: closed, solid and their pole start. The result is returned by
 * value, so editing it leaves the tables untouched.
 */
#include "editors/Predefinis.h"

#include <span>

namespace {

// A point's anchor and handles; a handle that is absent lies on the anchor.
struct PointPredefini {
    float x, y;
    bool poignees = false;
    float inH = 0, inV = 0, outH = 0, outV = 0;
};

// poignees stays false here, which makes Remplit put both handles on the anchor and ignore the
// zeros in inH to outV.
constexpr PointPredefini A(float x, float y) { return {x, y}; }
constexpr PointPredefini P(float x, float y, float inH, float inV, float outH, float outV) {
    return {x, y, true, inH, inV, outH, outV};
}
// A point with only its In (or only its Out) handle off the anchor.
constexpr PointPredefini In(float x, float y, float h, float v) { return P(x, y, h, v, x, y); }
constexpr PointPredefini Out(float x, float y, float h, float v) { return P(x, y, x, y, h, v); }

// clang-format off
constexpr PointPredefini kFleche1[] = {A(0, 0), A(10, -5), A(10, -4), A(2, 0), A(10, 4), A(10, 5)};
constexpr PointPredefini kFleche2[] = {A(0, 0), A(7.5f, -5), A(10, -5), A(10, -4), A(8, -4),
                                       A(2, 0), A(8, 4),     A(10, 4),  A(10, 5),  A(7.5f, 5)};
constexpr PointPredefini kFleche3[] = {
    P(0, 0, 10, -1, 10, 1), P(16, -6, 16, -2.5f, 14, -2.5f), P(11, 0, 15, 1, 15, -1), P(16, 6, 14, 2.5f, 16, 2.5f)};
constexpr PointPredefini kFleche4[] = {P(0, 0, 7.5f, -1, 7.5f, 1), P(15, -5, 11, 0, 10, -1.5f),
                                       P(15, 5, 10, 1.5f, 11, 0)};
constexpr PointPredefini kFleche5[] = {
    A(0, 0), In(11, -4.5f, 14.6f, -5.8f), P(13, -2, 10.7f, -1.4f, 15.25f, -2.55f),
    A(2, 0), P(13, 2, 15.25f, 2.55f, 10.7f, 1.4f), Out(11, 4.5f, 14.6f, 5.8f)};
constexpr PointPredefini kFleche6[] = {
    A(0, 0),  Out(4, -3, 2.8f, -0.6f),  Out(4, -1, 4.7f, -1.8f),  P(8, -4, 9, -1.5f, 6.4f, -0.6f),
    A(8, -1), P(14, -6, 15.7f, -2.5f, 11.2f, -0.6f), P(13, 0, 13.7f, 0.8f, 13.7f, -0.8f),
    P(14, 6, 11.2f, 0.6f, 15.7f, 2.5f), A(8, 1), P(8, 4, 6.4f, 0.6f, 9, 1.5f), In(4, 1, 4.7f, 1.8f),
    In(4, 3, 2.8f, 0.6f)};

// Corners are open paths, so the order gives their two ends: (12, 0) to (0, 12), except kArrondi5,
// which runs from (11, 0) to (0, 11).
constexpr PointPredefini kArrondi1[] = {A(12, 0), A(0, 12)};
constexpr PointPredefini kArrondi2[] = {A(12, 0), A(12, 12), A(0, 12)};
constexpr PointPredefini kArrondi3[] = {A(12, 0), A(12, 8), A(4, 8), A(4, 4), A(8, 4), A(8, 12), A(0, 12)};
constexpr PointPredefini kArrondi4[] = {A(12, 0), In(12, 2, 6.5f, 2), Out(2, 12, 2, 6.5f), A(0, 12)};
constexpr PointPredefini kArrondi5[] = {
    In(11, 0, 12, -1), P(11, -3, 10, -4, 12, -2), P(4, -1, 2, 2, 6, -4), P(11, 2, 7, 6, 6, 5),
    P(11, 11, 7, 8, 8, 7), P(2, 11, 5, 6, 6, 7), P(-1, 4, -4, 6, 2, 2), P(-3, 11, -2, 12, -4, 10),
    Out(0, 11, -1, 12)};
constexpr PointPredefini kArrondi6[] = {A(12, 0), In(12, 9, 10, 9), Out(7, 3, 5, 5), A(10, 0), A(0, 0),
                                        A(0, 10), In(3, 7, 5, 5),  Out(9, 12, 9, 10), A(0, 12)};
// clang-format on

struct Fleche {
    std::span<const PointPredefini> points;
    host::RealPoint debutTrait;
};

// clang-format off
constexpr Fleche kFleches[kNombrePredefinis] = {
    {kFleche1, {2, 0}}, {kFleche2, {2, 0}}, {kFleche3, {11, 0}},
    {kFleche4, {12, 0}}, {kFleche5, {2, 0}}, {kFleche6, {13, 0}},
};
// clang-format on
constexpr std::span<const PointPredefini> kArrondis[kNombrePredefinis] = {kArrondi1, kArrondi2, kArrondi3,
                                                                          kArrondi4, kArrondi5, kArrondi6};

// Sets the point count and coordinates and leaves the other fields at Contour's defaults. The
// arrays of Contour must hold the longest table, now the 12 points of kFleche6.
Contour Remplit(std::span<const PointPredefini> points) {
    Contour c;
    c.nb = static_cast<int>(points.size());
    for (int k = 0; k < c.nb; ++k) {
        const PointPredefini& p = points[static_cast<std::size_t>(k)];
        c.X[k] = p.x;
        c.Y[k] = p.y;
        c.InH[k] = p.poignees ? p.inH : p.x;
        c.InV[k] = p.poignees ? p.inV : p.y;
        c.OutH[k] = p.poignees ? p.outH : p.x;
        c.OutV[k] = p.poignees ? p.outV : p.y;
    }
    return c;
}

}  // namespace

Contour ContourPredefini(GenreContour genre, int numero) {
    if (numero < 1 || numero > kNombrePredefinis) return {};
    const auto i = static_cast<std::size_t>(numero - 1);
    // Number 4 reads index 3, kArrondi4 for a corner or kFleche4 for an arrowhead.
    if (genre == GenreContour::Arrondi) return Remplit(kArrondis[i]);
    Contour c = Remplit(kFleches[i].points);
    c.fermee = true;
    c.creuse = false;
    c.debutTrait = kFleches[i].debutTrait;
    return c;
}
