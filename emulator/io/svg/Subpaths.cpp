#include "io/svg/Subpaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "io/svg/PathData.h"

namespace emu::svg {
namespace {

constexpr double kQuadraticToCubic = 2.0 / 3;  // a cubic's controls lie 2/3 of the way to the quadratic's
constexpr int kMaxArcPieces = 4;               // cubics for a whole ellipse, a quarter each
constexpr double kArcPieceSlack = 1e-9;        // radians a piece may exceed a quarter turn by
// Coordinates that miss zero by no more than this share of the page height, plus this, are zero.
constexpr double kNearZero = 1e-9;
constexpr float kSameAnchor = 1e-4f;   // points: a closed subpath's end this near its start is its start
constexpr double kSmoothSlack = 1e-3;  // the sine of the angle smooth controls may miss a line by

// Builds subpaths from the commands of path data, raising quadratics and arcs to cubics.
class SubpathBuilder final : public PathSink {
public:
    // The builder does not own the vector. Nothing else may add to it or remove from it while the
    // builder is in use, because sub_ points at its last element.
    SubpathBuilder(std::size_t maxAnchors, std::vector<Subpath>* subpaths)
        : maxAnchors_(maxAnchors), subpaths_(subpaths) {}

    // sub_ is taken anew after each emplace_back, since growing the vector may move the earlier
    // subpaths. The anchor's controls sit on the point itself until a curve sets `out`.
    bool MoveTo(Point p) override {
        subpaths_->emplace_back();
        sub_ = &subpaths_->back();
        current_ = start_ = p;
        return Add({p, p, p});
    }

    bool LineTo(Point p) override { return CubicTo(current_, p, p); }

    bool CubicTo(Point c1, Point c2, Point p) override {
        // Has to come first: after a close it opens a new subpath, and the first control below
        // must go to that subpath's anchor, not to the closed one's last.
        if (!Begin()) return false;
        sub_->anchors.back().out = c1;
        current_ = p;
        return Add({p, c2, p});
    }

    // From (0, 0) with control (3, 3) to (6, 0), the cubic's controls become (2, 2) and (4, 2).
    bool QuadraticTo(Point q, Point p) override {
        const Point from = current_;
        return CubicTo({from.x + kQuadraticToCubic * (q.x - from.x), from.y + kQuadraticToCubic * (q.y - from.y)},
                       {p.x + kQuadraticToCubic * (q.x - p.x), p.y + kQuadraticToCubic * (q.y - p.y)}, p);
    }

    // The arc's centre from its ends, radii grown until they reach, then at most four cubics.
    bool ArcTo(double rx, double ry, double angle, bool large, bool sweep, Point p) override {
        constexpr double kPi = std::numbers::pi;
        const Point p0 = current_;
        // An arc between equal ends draws nothing, whatever its radii; this is not a failure.
        if (p0.x == p.x && p0.y == p.y) return true;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (rx == 0 || ry == 0) return LineTo(p);
        const double phi = std::fmod(angle, 360) * kPi / 180;
        const double cs = std::cos(phi), sn = std::sin(phi);
        // Half the chord, turned back by the ellipse's angle, so that the steps below can work
        // with axes along the radii.
        const double dx = (p0.x - p.x) / 2, dy = (p0.y - p.y) / 2;
        const double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        // Above 1 the ellipse is too small to touch both ends. With radii 1 from (0, 0) to (4, 0),
        // lambda is 4, so the radii double to 2 and the centre falls on the midpoint.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // Rounding can push num just below zero when the ellipse barely reaches, hence the max
        // before the root.
        double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
        // Two ellipses pass through both ends, with centres on opposite sides of the chord; the
        // two flags together choose one.
        if (large == sweep) coef = -coef;
        const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
        const double cx = cs * cxp - sn * cyp + (p0.x + p.x) / 2, cy = sn * cxp + cs * cyp + (p0.y + p.y) / 2;
        const double theta = std::atan2((y1 - cyp) / ry, (x1 - cxp) / rx);
        // atan2 leaves the difference uncertain by a full turn, which the sweep direction settles.
        // From (10, 0) to (0, 10) with radii 10 and both flags off, the centre is (10, 10), theta
        // is -π/2 and the raw difference 3π/2, which becomes -π/2.
        double delta = std::atan2((-y1 - cyp) / ry, (-x1 - cxp) / rx) - theta;
        if (sweep && delta < 0) delta += 2 * kPi;
        if (!sweep && delta > 0) delta -= 2 * kPi;
        // Extreme radii or coordinates can overflow above; a straight line then still brings the
        // path to its end.
        if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) return LineTo(p);
        // The slack keeps a quarter turn that rounding made slightly too long from being split in
        // two.
        const int pieces =
            std::clamp(static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - kArcPieceSlack)), 1, kMaxArcPieces);
        const double step = delta / pieces;
        // The length of the controls as a share of the tangent, about 0.5523 for a quarter turn.
        // It takes the sign of step, so arcs that run backwards need no case of their own.
        const double k = 4.0 / 3 * std::tan(step / 4);
        const auto at = [&](double a) {
            const double ex = rx * std::cos(a), ey = ry * std::sin(a);
            return Point{cx + cs * ex - sn * ey, cy + sn * ex + cs * ey};
        };
        const auto tangent = [&](double a) {
            const double ex = -rx * std::sin(a), ey = ry * std::cos(a);
            return Point{cs * ex - sn * ey, sn * ex + cs * ey};
        };
        for (int n = 0; n < pieces; ++n) {
            const double a1 = theta + n * step, a2 = a1 + step;
            // The last piece ends on p itself, so rounding does not build up into the next
            // command.
            const Point q1 = at(a1), q2 = n + 1 == pieces ? p : at(a2);
            const Point d1 = tangent(a1), d2 = tangent(a2);
            if (!CubicTo({q1.x + k * d1.x, q1.y + k * d1.y}, {q2.x - k * d2.x, q2.y - k * d2.y}, q2)) return false;
        }
        return true;
    }

    void Close() override {
        // Closing without a subpath, or twice, changes nothing. sub_ stays on the closed subpath,
        // which is how Begin knows to start another.
        if (sub_ == nullptr || sub_->closed) return;
        sub_->closed = true;
        current_ = start_;
    }

private:
    // Drawing after a close starts a new subpath at the same point.
    bool Begin() {
        if (sub_ == nullptr || sub_->closed) return MoveTo(current_);
        return true;
    }

    bool Add(const Anchor& anchor) {
        // Counts across all subpaths, including the anchors Begin adds after a close. Exactly
        // maxAnchors_ are allowed.
        if (++anchors_ > maxAnchors_) return false;
        sub_->anchors.push_back(anchor);
        return true;
    }

    const std::size_t maxAnchors_;
    std::vector<Subpath>* subpaths_;
    Subpath* sub_ = nullptr;
    Point current_, start_;
    std::size_t anchors_ = 0;
};

}  // namespace

bool ParsePathData(std::string_view d, std::size_t maxAnchors, std::vector<Subpath>* subpaths, std::string* error) {
    subpaths->clear();
    SubpathBuilder builder(maxAnchors, subpaths);
    const PathDataResult result = ReadPathData(d, builder);
    // The builder returns false only when Add hits the limit, so a stop by the sink means too many
    // anchors.
    if (result.ok) return true;
    *error = result.stopped ? "too many anchors in path data" : result.error;
    return false;
}

Anchor Corner(double x, double y) { return {{x, y}, {x, y}, {x, y}}; }

Subpath RectSubpath(double x, double y, double w, double h, double rx, double ry) {
    Subpath rect;
    rect.closed = true;
    if (rx == 0 || ry == 0) {
        rect.anchors = {Corner(x, y), Corner(x + w, y), Corner(x + w, y + h), Corner(x, y + h)};
        return rect;
    }
    const double kx = kKappa * rx, ky = kKappa * ry;
    auto& a = rect.anchors;
    // Each anchor lists point, `in`, `out`. Two anchors per corner run clockwise from the left end
    // of the top side; only the control facing the corner is pulled out, so the sides stay
    // straight.
    a.push_back({{x + rx, y}, {x + rx - kx, y}, {x + rx, y}});
    a.push_back({{x + w - rx, y}, {x + w - rx, y}, {x + w - rx + kx, y}});
    a.push_back({{x + w, y + ry}, {x + w, y + ry - ky}, {x + w, y + ry}});
    a.push_back({{x + w, y + h - ry}, {x + w, y + h - ry}, {x + w, y + h - ry + ky}});
    a.push_back({{x + w - rx, y + h}, {x + w - rx + kx, y + h}, {x + w - rx, y + h}});
    a.push_back({{x + rx, y + h}, {x + rx, y + h}, {x + rx - kx, y + h}});
    a.push_back({{x, y + h - ry}, {x, y + h - ry + ky}, {x, y + h - ry}});
    a.push_back({{x, y + ry}, {x, y + ry}, {x, y + ry - ky}});
    // Where a side has no straight part, its two anchors are one.
    std::vector<Anchor> merged;
    for (const Anchor& anchor : a) {
        // With x 0, w 20 and rx 10, both anchors of the top side lie at x 10. The one kept needs
        // the `in` of the first and the `out` of the second, so that both neighbouring corners
        // stay round.
        if (!merged.empty() && merged.back().p.x == anchor.p.x && merged.back().p.y == anchor.p.y) {
            merged.back().out = anchor.out;
        } else {
            merged.push_back(anchor);
        }
    }
    if (merged.size() > 1 && merged.front().p.x == merged.back().p.x && merged.front().p.y == merged.back().p.y) {
        merged.front().in = merged.back().in;
        merged.pop_back();
    }
    a = std::move(merged);
    return rect;
}

Subpath EllipseSubpath(double cx, double cy, double rx, double ry) {
    Subpath ellipse;
    ellipse.closed = true;
    // Controls this long along the tangents make each cubic a close match to a quarter of the
    // ellipse.
    const double kx = kKappa * rx, ky = kKappa * ry;
    // Right, bottom, left, top.
    ellipse.anchors = {{{cx + rx, cy}, {cx + rx, cy - ky}, {cx + rx, cy + ky}},
                       {{cx, cy + ry}, {cx + kx, cy + ry}, {cx - kx, cy + ry}},
                       {{cx - rx, cy}, {cx - rx, cy + ky}, {cx - rx, cy - ky}},
                       {{cx, cy - ry}, {cx - kx, cy - ry}, {cx + kx, cy - ry}}};
    return ellipse;
}

bool ToDocument(const Subpath& subpath, const Affine& m, double height, std::vector<host::PathSegment>* segments) {
    segments->clear();
    segments->reserve(subpath.anchors.size());
    bool finite = true;
    // Scaled and turned coordinates that miss zero by rounding alone are zero, so that the page's
    // edges and axes stay where they were drawn.
    const double nearZero = IsIdentity(m) ? 0 : kNearZero * (std::fabs(height) + 1);
    const auto snap = [&](double v) { return std::fabs(v) < nearZero ? 0.0 : v; };
    const auto map = [&](Point p) {
        const Point q = Apply(m, p);
        const host::RealPoint r{static_cast<float>(snap(q.x)), static_cast<float>(snap(height - q.y))};
        // Tested after the narrowing, because a double that is finite can still be too large for a
        // float. The flag gathers over all points, and on failure *segments stays filled.
        finite = finite && std::isfinite(r.x) && std::isfinite(r.y);
        return r;
    };
    for (const Anchor& anchor : subpath.anchors)
        segments->push_back({map(anchor.p), map(anchor.in), map(anchor.out), true});
    if (!finite) return false;
    // The repeated end holds the control of the curve that arrives at the start, so its `in` moves
    // to the first anchor before it goes. "M0 0 L10 0 L10 10 L0 0 Z" thus drops from four anchors
    // to three. Subpaths of two anchors are left alone.
    if (subpath.closed && segments->size() > 2) {
        const host::PathSegment& first = segments->front();
        const host::PathSegment& last = segments->back();
        if (std::fabs(first.p.x - last.p.x) <= kSameAnchor && std::fabs(first.p.y - last.p.y) <= kSameAnchor) {
            segments->front().in = last.in;
            segments->pop_back();
        }
    }
    return true;
}

bool LooksSmooth(const host::PathSegment& s) {
    const double ax = double(s.p.x) - s.in.x, ay = double(s.p.y) - s.in.y;
    const double bx = double(s.out.x) - s.p.x, by = double(s.out.y) - s.p.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // Written as !(la > 0) so that NaN is turned away together with a control lying on its anchor,
    // which has no direction.
    if (!(la > 0) || !(lb > 0) || !std::isfinite(la * lb)) return false;
    // The dot product demands that the path goes on forwards, the cross product that it barely
    // turns. With in (0, 0), p (10, 0) and out (20, 0.005), the cross product 0.05 is within 0.1
    // and the point is smooth; with out (20, 0.02) it is 0.2 and not.
    return ax * bx + ay * by > 0 && std::fabs(ax * by - ay * bx) <= kSmoothSlack * la * lb;
}

}  // namespace emu::svg
