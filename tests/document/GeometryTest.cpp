/*
 * Checks the Bezier and rectangle helpers against slower answers worked out here in double
 * precision, and against cases small enough to do by hand. Curves supplies ordinary and degenerate
 * shapes, Probes places query points around each, and BruteNearest searches the curve through At,
 * which shares no code with the helpers under test. The sweeping tests compare helper and
 * reference within a tolerance, while the fixed cases pin down which parameter or edge is
 * expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "document/Geometry.h"

namespace {

using emu::geom::BezierBounds;
using emu::geom::BezierPoint;
using emu::geom::ControlBounds;
using emu::geom::NearestPoint;
using host::Bezier;
using host::RealPoint;
using host::RealRect;

struct Exact {
    double x, y;
};

// Sums the control points with the cubic Bernstein weights, which add up to 1; at t = 0.5 they are
// 1/8, 3/8, 3/8 and 1/8. Working in double keeps the reference's own rounding far below the
// tolerances used with it.
Exact At(const Bezier& b, double t) {
    const double s = 1 - t;
    const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
    return {w0 * b.p0.x + w1 * b.p1.x + w2 * b.p2.x + w3 * b.p3.x,
            w0 * b.p0.y + w1 * b.p1.y + w2 * b.p2.y + w3 * b.p3.y};
}

double Distance(Exact a, RealPoint p) { return std::hypot(a.x - p.x, a.y - p.y); }

// The closest point by dense sampling, polished by golden section around the best sample.
struct Brute {
    double t;
    double distance;
};

// Sampling finds the right stretch of the curve even when the distance has several local minima,
// which golden section alone could not do. The second stage then refines within that stretch.
Brute BruteNearest(const Bezier& b, RealPoint p) {
    constexpr int kSamples = 20000;
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= kSamples; ++i) {
        const double d = Distance(At(b, static_cast<double>(i) / kSamples), p);
        // The strict comparison keeps the lowest t among equal samples.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // The bracket is one sample either side of the best, cut off at the curve's ends: best = 0
    // gives 0 to 1/20000.
    double lo = std::max(0.0, (best - 1.0) / kSamples), hi = std::min(1.0, (best + 1.0) / kSamples);
    // About 0.618. Each round keeps that share of the bracket, so 100 rounds shrink it past what a
    // double can resolve.
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; ++i) {
        const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
        if (Distance(At(b, m1), p) < Distance(At(b, m2), p)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    const double t = 0.5 * (lo + hi);
    const double d = Distance(At(b, t), p);
    // Golden section assumes a single minimum in the bracket. Where that fails, the sample is
    // still the better answer and is returned instead.
    return d < bestDistance ? Brute{t, d} : Brute{static_cast<double>(best) / kSamples, bestDistance};
}

struct NamedCurve {
    std::string name;
    Bezier b;
};

std::vector<NamedCurve> Curves() {
    // About 165.7, which puts the two controls at (0, 165.7) and (134.3, 300).
    constexpr float k = 0.5522847f * 300;  // quarter circle of radius 300 about (300, 0)
    return {
        {"straight", {{10, 20}, {10, 20}, {510, 320}, {510, 320}}},
        {"s_curve", {{0, 0}, {400, 0}, {100, 500}, {500, 500}}},
        {"bulge", {{0, 0}, {100, 600}, {500, 600}, {600, 0}}},
        {"loop", {{0, 0}, {600, 400}, {-200, 400}, {400, 0}}},
        {"cusp", {{0, 0}, {300, 300}, {0, 300}, {300, 0}}},
        {"folded_line", {{0, 0}, {500, 0}, {-200, 0}, {300, 0}}},
        {"first_control_on_anchor", {{0, 0}, {0, 0}, {200, 300}, {400, 0}}},
        {"quarter_circle", {{0, 0}, {0, k}, {300 - k, 300}, {300, 300}}},
        {"tiny", {{100, 100}, {100.001f, 100.002f}, {100.003f, 100.001f}, {100.004f, 100}}},
        {"point", {{100, 100}, {100, 100}, {100, 100}, {100, 100}}},
    };
}

// Query points for a curve: on it, just off it on both sides, and a coarse grid far around it.
std::vector<RealPoint> Probes(const Bezier& b) {
    std::vector<RealPoint> probes;
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        const Exact p = At(b, t);
        // The direction at t comes from two points slightly before and after it. At t = 0 or 1 one
        // of them is clamped to the end, so the difference becomes one-sided.
        const Exact q = At(b, std::min(1.0, t + 1e-3));
        const Exact r = At(b, std::max(0.0, t - 1e-3));
        double nx = -(q.y - r.y), ny = q.x - r.x;
        const double len = std::hypot(nx, ny);
        // A curve that is a single point has no direction, and dividing by a length near zero
        // would give useless normals. Straight up serves instead.
        if (len < 1e-9) {
            nx = 0;
            ny = 1;
        } else {
            nx /= len;
            ny /= len;
        }
        // Eleven places on the curve times seven offsets give 77 probes; the grid and the last
        // point below bring that to 103.
        for (const double off : {0.0, 0.7, -0.7, 4.0, -4.0, 40.0, -40.0}) {
            probes.push_back({static_cast<float>(p.x + off * nx), static_cast<float>(p.y + off * ny)});
        }
    }
    const RealRect box = ControlBounds(b);
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 4; ++j) {
            // The grid reaches 500 beyond the box on each side, so it has a spread even when the
            // box has no size. A box from 0 to 500 gives -500, -125, 250, 625 and 1000.
            probes.push_back({box.left - 500 + (box.right - box.left + 1000) * i / 4.0f,
                              box.bottom - 500 + (box.top - box.bottom + 1000) * j / 4.0f});
        }
    }
    probes.push_back({300, 0});  // centre of the quarter circle
    return probes;
}

TEST(Geometry, BezierPointAtEndsAndMiddle) {
    const Bezier b{{0, 0}, {100, 200}, {300, 200}, {400, -40}};
    // The ends are compared exactly, the middle (200, 145) within a tolerance.
    const RealPoint start = BezierPoint(b, 0), end = BezierPoint(b, 1), mid = BezierPoint(b, 0.5);
    EXPECT_EQ(start.x, 0);
    EXPECT_EQ(start.y, 0);
    EXPECT_EQ(end.x, 400);
    EXPECT_EQ(end.y, -40);
    // (p0 + 3·p1 + 3·p2 + p3) / 8
    EXPECT_NEAR(mid.x, (0 + 300 + 900 + 400) / 8.0, 1e-4);
    EXPECT_NEAR(mid.y, (0 + 600 + 600 - 40) / 8.0, 1e-4);
}

TEST(Geometry, IsStraightNeedsBothControlsOnTheirAnchors) {
    EXPECT_TRUE(emu::geom::IsStraight({{1, 2}, {1, 2}, {5, 6}, {5, 6}}));
    EXPECT_FALSE(emu::geom::IsStraight({{1, 2}, {1, 2}, {5, 5}, {5, 6}}));
    // The moved control (2, 3) still lies on the line from (1, 2) to (5, 6). What counts is where
    // the controls sit, not whether the drawn shape is straight.
    EXPECT_FALSE(emu::geom::IsStraight({{1, 2}, {2, 3}, {5, 6}, {5, 6}}));
}

TEST(Geometry, NearestPointMatchesDenseSampling) {
    for (const NamedCurve& curve : Curves()) {
        for (const RealPoint p : Probes(curve.b)) {
            SCOPED_TRACE(curve.name + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
            const emu::geom::Nearest n = NearestPoint(curve.b, p);
            const Brute brute = BruteNearest(curve.b, p);
            ASSERT_GE(n.t, 0);
            ASSERT_LE(n.t, 1);
            // Distances are compared rather than parameters, because a probe can be equally near
            // to several places on the curve, as the centre of the quarter circle nearly is.
            EXPECT_NEAR(n.distance, brute.distance, 1e-3);
            EXPECT_NEAR(n.distance, std::hypot(n.point.x - p.x, n.point.y - p.y), 1e-3);
            // The returned point, distance and t must also agree with one another, whichever of
            // several near places was chosen.
            const RealPoint onCurve = BezierPoint(curve.b, n.t);
            EXPECT_NEAR(n.point.x, onCurve.x, 1e-3);
            EXPECT_NEAR(n.point.y, onCurve.y, 1e-3);
        }
    }
}

TEST(Geometry, NearestPointOnTheCorrectBranch) {
    struct Case {
        const char* name;
        Bezier b;
        RealPoint p;
        double t;  // the expected parameter
    };
    // The end query is (300, 0) plus the end tangent (100, -100). The cusp's tip is at (150, 225),
    // 15 below its query. On the point curve all parameters are equally near, and 0 is the one
    // expected.
    const Case cases[] = {
        // Beyond the end, along the end tangent: the end itself.
        {"end", {{0, 0}, {100, 100}, {200, 100}, {300, 0}}, {400, -100}, 1.0},
        {"start", {{0, 0}, {100, 100}, {200, 100}, {300, 0}}, {-50, -60}, 0.0},
        // Above the cusp's tip, where both arms end.
        {"cusp_tip", {{0, 0}, {300, 300}, {0, 300}, {300, 0}}, {150, 240}, 0.5},
        {"point", {{7, 8}, {7, 8}, {7, 8}, {7, 8}}, {100, 100}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const emu::geom::Nearest n = NearestPoint(c.b, c.p);
        EXPECT_NEAR(n.t, c.t, 1e-4);
        const Exact expected = At(c.b, c.t);
        EXPECT_NEAR(n.point.x, expected.x, 1e-3);
        EXPECT_NEAR(n.point.y, expected.y, 1e-3);
    }
}

// With both controls on their anchors the curve runs along the line at the fraction 3t² - 2t³, so
// t differs from the projection's fraction s: t = 0.25 lies at 0.15625 of the way.
TEST(Geometry, NearestPointOnStraightSegmentIsTheProjection) {
    const Bezier b{{10, 20}, {10, 20}, {310, 170}, {310, 170}};
    const double dx = 300, dy = 150;
    for (const RealPoint p :
         {RealPoint{100, 100}, RealPoint{200, 50}, RealPoint{11, 20}, RealPoint{309, 171}, RealPoint{160, 95}}) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        // For (100, 100) this is 39000 / 112500, about 0.347, and the foot of the perpendicular is
        // (114, 72).
        const double s = ((p.x - 10) * dx + (p.y - 20) * dy) / (dx * dx + dy * dy);
        // The probes must project strictly inside the segment, since beyond it the nearest point
        // is an end and the formulas below no longer hold.
        ASSERT_GT(s, 0);
        ASSERT_LT(s, 1);
        const double fx = 10 + s * dx, fy = 20 + s * dy;
        const emu::geom::Nearest n = NearestPoint(b, p);
        EXPECT_NEAR(n.point.x, fx, 1e-4);
        EXPECT_NEAR(n.point.y, fy, 1e-4);
        EXPECT_NEAR(n.distance, std::hypot(fx - p.x, fy - p.y), 1e-4);
        EXPECT_NEAR(3 * n.t * n.t - 2 * n.t * n.t * n.t, s, 1e-9);
        const RealPoint back = BezierPoint(b, n.t);
        EXPECT_NEAR(back.x, fx, 1e-4);
        EXPECT_NEAR(back.y, fy, 1e-4);
    }
    // Past either end: the end, with t exactly 0 or 1.
    EXPECT_EQ(NearestPoint(b, {0, 0}).t, 0);
    // This projects to s = 1.28, so the answer stops at the end.
    EXPECT_EQ(NearestPoint(b, {400, 200}).t, 1);
    EXPECT_EQ(NearestPoint(b, {400, 200}).point.x, 310);
}

TEST(Geometry, BezierBoundsAreTightAroundTheCurve) {
    for (const NamedCurve& curve : Curves()) {
        SCOPED_TRACE(curve.name);
        const RealRect r = BezierBounds(curve.b);
        // The edges start inside out, so the first sample sets all four.
        double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
        for (int i = 0; i <= 100000; ++i) {
            const Exact p = At(curve.b, i / 100000.0);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        // Contains every sample (rounded outwards) and reaches no further than the samples do.
        EXPECT_LE(r.left, left + 1e-9);
        // The slack here is tiny, so rounding an edge to float must not cut into the curve. The
        // wider 1e-3 below limits how far outwards it may go.
        EXPECT_GE(r.right, right - 1e-9);
        EXPECT_LE(r.bottom, bottom + 1e-9);
        EXPECT_GE(r.top, top - 1e-9);
        EXPECT_NEAR(r.left, left, 1e-3);
        EXPECT_NEAR(r.right, right, 1e-3);
        EXPECT_NEAR(r.bottom, bottom, 1e-3);
        EXPECT_NEAR(r.top, top, 1e-3);
    }
}

TEST(Geometry, BezierBoundsInsideControlBoundsForBulgingCurve) {
    const Bezier b{{0, 0}, {-100, 600}, {700, 600}, {600, 0}};
    const RealRect tight = BezierBounds(b), loose = ControlBounds(b);
    EXPECT_FLOAT_EQ(loose.top, 600);
    EXPECT_FLOAT_EQ(loose.left, -100);
    EXPECT_NEAR(tight.top, 450, 1e-3);  // the middle: (3·600 + 3·600) / 8
    // The left extreme is about -8.7, near t = 0.06, and the right one mirrors it at about 608.7,
    // well inside the controls at -100 and 700.
    EXPECT_GT(tight.left, loose.left + 50);
    EXPECT_LT(tight.right, loose.right - 50);
    EXPECT_EQ(tight.bottom, loose.bottom);
}

TEST(Geometry, Rectangles) {
    using namespace emu::geom;
    // Edges are given as left, top, right, bottom, with top the larger y.
    const RealRect a{0, 10, 10, 0};
    const RealRect b{10, 20, 20, 10};  // touches a at one corner
    const RealRect c{11, 20, 20, 0};
    const RealRect empty{5, 0, 4, 1};
    EXPECT_TRUE(Intersects(a, b));
    EXPECT_FALSE(Intersects(a, c));
    // Comparing edges alone would report an overlap here, since 0 ≤ 4, 5 ≤ 10, 0 ≤ 0 and 1 ≤ 10
    // all hold. Emptiness has to be considered as well.
    EXPECT_FALSE(Intersects(a, empty));
    EXPECT_FALSE(Intersects(RealRect{-10, 20, 20, -10}, empty));

    const RealRect u = Union(a, c);
    EXPECT_EQ(u.left, 0);
    EXPECT_EQ(u.right, 20);
    EXPECT_EQ(u.top, 20);
    EXPECT_EQ(u.bottom, 0);
    // An empty operand leaves the other rectangle as it was, on either side.
    const RealRect ue = Union(empty, a);
    EXPECT_EQ(ue.left, 0);
    EXPECT_EQ(ue.right, 10);
    EXPECT_EQ(Union(a, empty).top, 10);

    const RealRect in = Inflate(a, 2);
    EXPECT_EQ(in.left, -2);
    EXPECT_EQ(in.top, 12);
    EXPECT_EQ(in.right, 12);
    EXPECT_EQ(in.bottom, -2);

    EXPECT_EQ(DistanceToRect({5, 5}, a), 0);
    EXPECT_EQ(DistanceToRect({10, 0}, a), 0);
    EXPECT_DOUBLE_EQ(DistanceToRect({5, 13}, a), 3);
    // 3 to the right and 4 below the corner (10, 0) make 5.
    EXPECT_DOUBLE_EQ(DistanceToRect({13, -4}, a), 5);
    // An infinite distance keeps an empty box out of reach of a finite tolerance.
    EXPECT_TRUE(std::isinf(DistanceToRect({5, 5}, empty)));
}

}  // namespace
