/*
 * Pure functions on points, angles and affine matrices: each result comes from the arguments
 * alone, so there is no shared state and no call order. Angles go in and out in degrees and become
 * radians just around the trigonometric calls. AngleVers and PointPolaire are inverses: the angle
 * one returns, given to the other with the Distance, leads back to the target up to rounding.
 */
#include "label/Utilitaires.h"

#include <cmath>

namespace {
constexpr float kDegresParDemiTour = 180;
constexpr float kDegresParTour = 360;
// A turn in radians, as single precision holds 2π.
constexpr float kDeuxPi = 6.2831855f;
}  // namespace

float EnRadians(float degres) { return degres * kPi / kDegresParDemiTour; }

float AngleVers(host::RealPoint de, host::RealPoint vers) {
    float radians = std::atan2(vers.y - de.y, vers.x - de.x);
    // atan2 gives -π to π, so directions below the x axis need a turn added: towards (0, -1) from
    // the origin, -90° becomes 270°.
    if (radians < 0) radians += kDeuxPi;
    const float degres = radians / kPi * kDegresParDemiTour;
    // A tiny negative angle plus a turn rounds to the full turn, hence this test after the
    // conversion.
    return degres < kDegresParTour ? degres : 0;
}

host::RealPoint Somme(host::RealPoint a, host::RealPoint b) { return {a.x + b.x, a.y + b.y}; }
host::RealPoint Difference(host::RealPoint a, host::RealPoint b) { return {a.x - b.x, a.y - b.y}; }

host::RealPoint PointPolaire(host::RealPoint origine, float longueur, float degres) {
    const float theta = EnRadians(degres);
    return {origine.x + longueur * std::cos(theta), origine.y + longueur * std::sin(theta)};
}

float Distance(host::RealPoint a, host::RealPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

host::PathSegment Sommet(host::RealPoint p) { return {p, p, p, true}; }

host::PathSegment Courbe(host::RealPoint p, host::RealPoint entree, host::RealPoint sortie) {
    return {p, entree, sortie, false};
}

host::RealMatrix Translation(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }
host::RealMatrix MiseAEchelle(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

host::RealMatrix Rotation(float degres) {
    const float theta = EnRadians(degres);
    const float c = std::cos(theta), s = std::sin(theta);
    // Turns (1, 0) into (cos, sin), the same sense as PointPolaire.
    return {c, s, -s, c, 0, 0};
}

host::RealMatrix Compose(const host::RealMatrix& p, const host::RealMatrix& q) {
    // q·p: p applies first.
    return {q.a * p.a + q.c * p.b, q.b * p.a + q.d * p.b,          q.a * p.c + q.c * p.d,
            q.b * p.c + q.d * p.d, q.a * p.tx + q.c * p.ty + q.tx, q.b * p.tx + q.d * p.ty + q.ty};
}

host::RealPoint Applique(const host::RealMatrix& m, host::RealPoint p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

host::RealPoint PointBezier(const host::Bezier& b, float t) {
    const auto entre = [t](host::RealPoint p, host::RealPoint q) {
        return host::RealPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
    };
    const host::RealPoint a = entre(b.p0, b.p1), c = entre(b.p1, b.p2), d = entre(b.p2, b.p3);
    return entre(entre(a, c), entre(c, d));
}
