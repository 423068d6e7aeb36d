// Cubic Bezier geometry and document rectangles for the host: points on curves, nearest points,
// tight bounds. Computes in double inside, takes and returns the host's single-precision types.
#pragma once

#include "host/HostTypes.h"
#include "host/PathSuites.h"

namespace emu::geom {

// The point of `b` at parameter t (t is not clamped).
host::RealPoint BezierPoint(const host::Bezier& b, double t);

// Both controls equal their anchors (exact comparison).
bool IsStraight(const host::Bezier& b);

struct Nearest {
    double t = 0;           // curve parameter, 0..1
    host::RealPoint point;  // BezierPoint(t)
    double distance = 0;    // from the query point to `point`
};

// The closest point of the curve to `p`. Exact on straight segments (the projection onto the
// chord); a curve whose points are all equal answers t 0. Allocation-free.
Nearest NearestPoint(const host::Bezier& b, host::RealPoint p);

// Tight bounds of the curve (extremes of each coordinate), rounded outwards to float.
host::RealRect BezierBounds(const host::Bezier& b);

// Bounds of the four control points: a cheap superset of BezierBounds.
host::RealRect ControlBounds(const host::Bezier& b);

// A rectangle with right < left or top < bottom is empty: Union ignores it, it intersects
// nothing and lies at infinite distance.
bool IsEmpty(const host::RealRect& r);
host::RealRect Union(const host::RealRect& a, const host::RealRect& b);
host::RealRect Inflate(const host::RealRect& r, float by);
// Closed rectangles: touching edges intersect.
bool Intersects(const host::RealRect& a, const host::RealRect& b);
// 0 inside or on the edge.
double DistanceToRect(host::RealPoint p, const host::RealRect& r);

}  // namespace emu::geom
