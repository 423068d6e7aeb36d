// Geometry in SVG's user space: points, cubic anchors and subpaths, and affine maps. Plain values
// in double; y points down as in the file.
#pragma once

#include <cmath>
#include <vector>

namespace emu::svg {

struct Point {
    double x = 0, y = 0;
};

// An anchor and its two controls; a corner without curves has all three equal.
struct Anchor {
    Point p, in, out;
};

struct Subpath {
    std::vector<Anchor> anchors;
    bool closed = false;
};

// The length of a cubic control that draws a quarter of a circle of radius 1: 4/3·(√2 − 1).
inline constexpr double kKappa = 0.5522847498307936;

// x' = a·x + c·y + e, y' = b·x + d·y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// `n` first, then `m`.
inline Affine Multiply(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,       m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.e + m.c * n.f + m.e, m.b * n.e + m.d * n.f + m.f};
}

inline Point Apply(const Affine& m, Point p) { return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f}; }

// Exactly the identity.
inline bool IsIdentity(const Affine& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0; }

// How much the map scales lengths: the square root of its area's factor (0 when it flattens).
inline double Scale(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

}  // namespace emu::svg
