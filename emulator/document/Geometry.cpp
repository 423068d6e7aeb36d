#include "document/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace emu::geom {

namespace {

struct Vec {
    double x = 0;
    double y = 0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Norm2(Vec a) { return Dot(a, a); }
double Norm(Vec a) { return std::sqrt(Norm2(a)); }
Vec ToVec(host::RealPoint p) { return {p.x, p.y}; }

// The curve in power form: B(t) = ((a·t + b)·t + c)·t + d.
struct Cubic {
    Vec a, b, c, d;

    explicit Cubic(const host::Bezier& z) {
        const Vec p0 = ToVec(z.p0), p1 = ToVec(z.p1), p2 = ToVec(z.p2), p3 = ToVec(z.p3);
        d = p0;
        c = 3.0 * (p1 - p0);
        b = 3.0 * (p2 - 2.0 * p1 + p0);
        a = p3 - 3.0 * p2 + 3.0 * p1 - p0;
    }
    Vec At(double t) const { return t * (t * (t * a + b) + c) + d; }
    Vec Velocity(double t) const { return t * (t * (3.0 * a) + 2.0 * b) + c; }
    Vec Acceleration(double t) const { return t * (6.0 * a) + 2.0 * b; }
};

// Point and velocity at one end of a piece of the curve.
struct Knot {
    double t = 0;
    Vec point;
    Vec velocity;
};

Knot MakeKnot(const Cubic& c, double t) { return {t, c.At(t), c.Velocity(t)}; }

// g'(t) = (B(t) - p)·B'(t), half the derivative of the squared distance: a quintic.
struct DistanceSlope {
    double k[6];  // power coefficients, k[i] for t^i

    DistanceSlope(const Cubic& c, Vec p) {
        const Vec e = c.d - p;
        k[5] = 3 * Dot(c.a, c.a);
        k[4] = 5 * Dot(c.a, c.b);
        k[3] = 4 * Dot(c.a, c.c) + 2 * Dot(c.b, c.b);
        k[2] = 3 * Dot(c.b, c.c) + 3 * Dot(c.a, e);
        k[1] = Dot(c.c, c.c) + 2 * Dot(c.b, e);
        k[0] = Dot(e, c.c);
    }
    double At(double t) const { return ((((k[5] * t + k[4]) * t + k[3]) * t + k[2]) * t + k[1]) * t + k[0]; }
    double Derivative(double t) const { return (((5 * k[5] * t + 4 * k[4]) * t + 3 * k[3]) * t + 2 * k[2]) * t + k[1]; }
    // Bernstein coefficients of g' over [t0, t1].
    void Bernstein(double t0, double t1, double out[6]) const {
        double q[6];
        for (int i = 0; i < 6; ++i) q[i] = k[i];
        for (int i = 0; i < 5; ++i) {  // Taylor shift to t0
            for (int j = 4; j >= i; --j) q[j] += t0 * q[j + 1];
        }
        const double h = t1 - t0;
        double scale = 1;
        for (int i = 0; i < 6; ++i) {
            q[i] *= scale;
            scale *= h;
        }
        // b_j = sum over i <= j of C(j, i) / C(5, i) · q_i
        static constexpr double kBinom5[6] = {1, 5, 10, 10, 5, 1};
        for (int j = 0; j < 6; ++j) {
            double sum = 0, binom = 1;  // C(j, i)
            for (int i = 0; i <= j; ++i) {
                sum += binom / kBinom5[i] * q[i];
                binom = binom * (j - i) / (i + 1);
            }
            out[j] = sum;
        }
    }
};

// Branch and bound over pieces [k0.t, k1.t] of the curve. A piece lies inside the hull of its
// own control points (k0.point, k0.point + h/3·k0.velocity, ...); the distance from the query
// point to that hull's chord-aligned box bounds the piece's distance from below, so pieces that
// cannot beat the best point so far are skipped. The sign changes of g' in Bernstein form bound
// the number of its roots on the piece: with one change from - to + the piece has a single
// minimum, found by Newton kept inside a shrinking bracket; with more the piece is split.
class NearestSearch {
public:
    NearestSearch(const Cubic& c, Vec p) : c_(c), p_(p), slope_(c, p) {}

    void Consider(double t, Vec point) {
        const double d2 = Norm2(point - p_);
        if (d2 < best2_) {
            constexpr double kSlack = 1e-6;
            best2_ = d2;
            bestT_ = t;
            const double reach = std::sqrt(d2) - kSlack;
            worth2_ = reach > 0 ? reach * reach : -1;
        }
    }

    // Squared lower bound of the distance from the query point to the piece.
    double LowerBound2(const Knot& k0, const Knot& k1) const {
        const double third = (k1.t - k0.t) / 3.0;
        const Vec q1 = third * k0.velocity;  // control points relative to k0
        const Vec q3 = k1.point - k0.point;
        const Vec q2 = q3 - third * k1.velocity;
        const Vec rel = p_ - k0.point;
        Vec u = q3;
        double len = Norm(u);
        if (len <= 1e-12) {
            u = Norm2(q1) >= Norm2(q2) ? q1 : q2;
            len = Norm(u);
        }
        if (len <= 1e-12) return Norm2(rel);  // the whole piece is one point
        u = (1.0 / len) * u;
        const Vec n{-u.y, u.x};
        const double s1 = Dot(q1, u), s2 = Dot(q2, u), s3 = Dot(q3, u);
        const double e1 = Dot(q1, n), e2 = Dot(q2, n), e3 = Dot(q3, n);
        const double sLow = std::min({0.0, s1, s2, s3}), sHigh = std::max({0.0, s1, s2, s3});
        const double eLow = std::min({0.0, e1, e2, e3}), eHigh = std::max({0.0, e1, e2, e3});
        const double sp = Dot(rel, u), ep = Dot(rel, n);
        const double ds = std::max({sLow - sp, 0.0, sp - sHigh});
        const double de = std::max({eLow - ep, 0.0, ep - eHigh});
        return ds * ds + de * de;
    }

    // Squared distance from the query point to the box around the piece's control points:
    // a cheaper, weaker bound than LowerBound2.
    double BoxBound2(const Knot& k0, const Knot& k1) const {
        const double third = (k1.t - k0.t) / 3.0;
        const Vec c1 = k0.point + third * k0.velocity;
        const Vec c2 = k1.point - third * k1.velocity;
        const double left = std::min(std::min(k0.point.x, c1.x), std::min(c2.x, k1.point.x));
        const double right = std::max(std::max(k0.point.x, c1.x), std::max(c2.x, k1.point.x));
        const double bottom = std::min(std::min(k0.point.y, c1.y), std::min(c2.y, k1.point.y));
        const double top = std::max(std::max(k0.point.y, c1.y), std::max(c2.y, k1.point.y));
        const double dx = std::max(std::max(left - p_.x, 0.0), p_.x - right);
        const double dy = std::max(std::max(bottom - p_.y, 0.0), p_.y - top);
        return dx * dx + dy * dy;
    }

    // The piece may hold a point nearer than the best so far by more than a hair.
    bool Worth(double lowerBound2) const { return lowerBound2 < worth2_; }

    void Piece(const Knot& k0, const Knot& k1, int depth) {
        Consider(k0.t, k0.point);
        Consider(k1.t, k1.point);
        double coef[6];
        slope_.Bernstein(k0.t, k1.t, coef);
        double largest = 0;
        for (const double v : coef) largest = std::max(largest, std::abs(v));
        const double zero = largest * 1e-12;
        int first = 0, last = 0, changes = 0;
        for (const double v : coef) {
            const int sign = v > zero ? 1 : (v < -zero ? -1 : 0);
            if (sign == 0) continue;
            if (first == 0) first = sign;
            if (last != 0 && sign != last) ++changes;
            last = sign;
        }
        if (changes == 0) return;  // monotone: the ends are the candidates
        if (changes == 1 || depth >= kMaxDepth) {
            if (first < 0 && last > 0) Descend(k0.t, k1.t);
            return;
        }
        const Knot km = MakeKnot(c_, 0.5 * (k0.t + k1.t));
        const double lb0 = LowerBound2(k0, km), lb1 = LowerBound2(km, k1);
        if (lb0 <= lb1) {
            if (Worth(lb0)) Piece(k0, km, depth + 1);
            if (Worth(lb1)) Piece(km, k1, depth + 1);
        } else {
            if (Worth(lb1)) Piece(km, k1, depth + 1);
            if (Worth(lb0)) Piece(k0, km, depth + 1);
        }
    }

    double BestT() const { return bestT_; }

private:
    static constexpr int kMaxDepth = 12;

    // The root of g' in (lo, hi), where g' goes from negative to positive.
    void Descend(double lo, double hi) {
        const double f0 = slope_.At(lo), f1 = slope_.At(hi);
        double t = f0 < 0 && f1 > 0 ? lo + (hi - lo) * (f0 / (f0 - f1)) : 0.5 * (lo + hi);
        if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
        for (int i = 0; i < 50; ++i) {
            const double f = slope_.At(t);
            if (f == 0) break;
            if (f < 0) {
                lo = t;
            } else {
                hi = t;
            }
            const double fp = slope_.Derivative(t);
            double next = fp > 0 ? t - f / fp : 0.5 * (lo + hi);
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            const bool done = std::abs(next - t) < 1e-13 || hi - lo < 1e-13;
            t = next;
            if (done) break;
        }
        Consider(t, c_.At(t));
    }

    const Cubic& c_;
    Vec p_;
    DistanceSlope slope_;
    double best2_ = std::numeric_limits<double>::infinity();
    double worth2_ = std::numeric_limits<double>::infinity();
    double bestT_ = 0;
};

bool Same(host::RealPoint a, host::RealPoint b) { return a.x == b.x && a.y == b.y; }

float RoundDown(double v) {
    float f = static_cast<float>(v);
    if (static_cast<double>(f) > v) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

float RoundUp(double v) {
    float f = static_cast<float>(v);
    if (static_cast<double>(f) < v) f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// Extremes of one coordinate of the curve over [0, 1].
void CoordinateRange(double p0, double p1, double p2, double p3, double* low, double* high) {
    *low = std::min(p0, p3);
    *high = std::max(p0, p3);
    // Derivative / 3: A·t² + B·t + C.
    const double qa = p3 - 3.0 * p2 + 3.0 * p1 - p0;
    const double qb = 2.0 * (p2 - 2.0 * p1 + p0);
    const double qc = p1 - p0;
    double roots[2];
    int count = 0;
    if (qa == 0) {
        if (qb != 0) roots[count++] = -qc / qb;
    } else {
        const double disc = qb * qb - 4.0 * qa * qc;
        if (disc >= 0) {
            const double q = -0.5 * (qb + std::copysign(std::sqrt(disc), qb));
            if (q == 0) {
                roots[count++] = 0;
            } else {
                roots[count++] = q / qa;
                roots[count++] = qc / q;
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        const double t = roots[i];
        if (!(t > 0 && t < 1)) continue;
        const double s = 1 - t;
        const double v = s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
        *low = std::min(*low, v);
        *high = std::max(*high, v);
    }
}

}  // namespace

host::RealPoint BezierPoint(const host::Bezier& b, double t) {
    const double s = 1 - t;
    const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
    return {static_cast<float>(w0 * b.p0.x + w1 * b.p1.x + w2 * b.p2.x + w3 * b.p3.x),
            static_cast<float>(w0 * b.p0.y + w1 * b.p1.y + w2 * b.p2.y + w3 * b.p3.y)};
}

bool IsStraight(const host::Bezier& b) { return Same(b.p0, b.p1) && Same(b.p2, b.p3); }

Nearest NearestPoint(const host::Bezier& b, host::RealPoint p) {
    const Vec q = ToVec(p);
    const auto answer = [&](double t) {
        Nearest n;
        n.t = t;
        n.point = BezierPoint(b, t);
        n.distance = Norm(ToVec(n.point) - q);
        return n;
    };
    if (Same(b.p0, b.p1) && Same(b.p0, b.p2) && Same(b.p0, b.p3)) return answer(0);

    if (IsStraight(b)) {
        // B(t) = p0 + (p3 - p0)·s with s = 3t² - 2t³: project onto the chord, then invert s.
        const Vec p0 = ToVec(b.p0), chord = ToVec(b.p3) - p0;
        const double s = std::clamp(Dot(q - p0, chord) / Norm2(chord), 0.0, 1.0);
        double t = s;
        if (s <= 0) {
            t = 0;
        } else if (s >= 1) {
            t = 1;
        } else {
            t = 0.5 - std::sin(std::asin(1 - 2 * s) / 3);
            const double slope = 6 * t * (1 - t);
            if (slope > 1e-9) t = std::clamp(t - (t * t * (3 - 2 * t) - s) / slope, 0.0, 1.0);
        }
        const Vec foot = p0 + s * chord;
        Nearest n;
        n.t = t;
        n.point = {static_cast<float>(foot.x), static_cast<float>(foot.y)};
        n.distance = Norm(foot - q);
        return n;
    }

    constexpr int kIntervals = 16;
    const Cubic c(b);
    NearestSearch search(c, q);
    Knot knots[kIntervals + 1];
    for (int i = 0; i <= kIntervals; ++i) {
        knots[i] = MakeKnot(c, static_cast<double>(i) / kIntervals);
        search.Consider(knots[i].t, knots[i].point);
    }
    double bounds[kIntervals];
    for (int i = 0; i < kIntervals; ++i) bounds[i] = search.BoxBound2(knots[i], knots[i + 1]);
    // Nearest pieces first, so that the best point prunes the others early.
    for (;;) {
        int next = 0;
        for (int i = 1; i < kIntervals; ++i) {
            if (bounds[i] < bounds[next]) next = i;
        }
        if (!search.Worth(bounds[next])) break;
        bounds[next] = std::numeric_limits<double>::infinity();
        if (search.Worth(search.LowerBound2(knots[next], knots[next + 1]))) {
            search.Piece(knots[next], knots[next + 1], 0);
        }
    }
    return answer(search.BestT());
}

host::RealRect BezierBounds(const host::Bezier& b) {
    double left, right, bottom, top;
    CoordinateRange(b.p0.x, b.p1.x, b.p2.x, b.p3.x, &left, &right);
    CoordinateRange(b.p0.y, b.p1.y, b.p2.y, b.p3.y, &bottom, &top);
    return {RoundDown(left), RoundUp(top), RoundUp(right), RoundDown(bottom)};
}

host::RealRect ControlBounds(const host::Bezier& b) {
    return {std::min({b.p0.x, b.p1.x, b.p2.x, b.p3.x}), std::max({b.p0.y, b.p1.y, b.p2.y, b.p3.y}),
            std::max({b.p0.x, b.p1.x, b.p2.x, b.p3.x}), std::min({b.p0.y, b.p1.y, b.p2.y, b.p3.y})};
}

bool IsEmpty(const host::RealRect& r) { return !(r.left <= r.right && r.bottom <= r.top); }

host::RealRect Union(const host::RealRect& a, const host::RealRect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

host::RealRect Inflate(const host::RealRect& r, float by) {
    return {r.left - by, r.top + by, r.right + by, r.bottom - by};
}

bool Intersects(const host::RealRect& a, const host::RealRect& b) {
    if (IsEmpty(a) || IsEmpty(b)) return false;
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

double DistanceToRect(host::RealPoint p, const host::RealRect& r) {
    if (IsEmpty(r)) return std::numeric_limits<double>::infinity();
    const double dx = std::max({static_cast<double>(r.left) - p.x, 0.0, static_cast<double>(p.x) - r.right});
    const double dy = std::max({static_cast<double>(r.bottom) - p.y, 0.0, static_cast<double>(p.y) - r.top});
    return std::hypot(dx, dy);
}

}  // namespace emu::geom
