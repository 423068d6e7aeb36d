// The label shapes: the exact points each shape routine writes into the shape path
// AHEtiquette. Each does nothing and answers kNoErr when AHEtiquette is not live art; otherwise
// it paints the path with StyleEtiquette, closes it, gives it exactly its points and answers the
// host's code of its last call. Straight points are corner points; the points of arcs and
// curves are smooth, except the hollowed corners of a concave rounded rectangle.
#pragma once

#include "host/HostTypes.h"

// The shapes of NumeroEtiq.
inline constexpr std::int32_t kSansForme = 0;
inline constexpr std::int32_t kFormeRectangle = 1;
inline constexpr std::int32_t kFormeEllipse = 2;
inline constexpr std::int32_t kFormeTrapeze = 3;  // the equilateral triangle with Cadenas
inline constexpr std::int32_t kFormeEditable = 4;

// Centred shapes are built around the origin and then moved by (cx, cy) with the host's
// transform, stroke widths unchanged.

// A rectangle of full width `w` and height `h` (absolute values) centred on (cx, cy).
host::ErrCode TraceRectangle(float w, float h, float cx, float cy);
// A rounded rectangle: convex corners for r > 0, concave for r < 0; a radius larger than half a
// side enlarges that side. Eight points, two a corner; r = 0 gives square corners.
host::ErrCode TraceRectangleArrondi(float w, float h, float r, float cx, float cy);
// An ellipse of radii rx, ry centred on (cx, cy): four points, left, top, right, bottom.
host::ErrCode TraceEllipse(float rx, float ry, float cx, float cy);
// An equilateral triangle of side `s`, apex up, whose right side crosses mid-height at p.x.
host::ErrCode TraceTriangleEquilateral(float s, host::RealPoint p);
// An isosceles trapezoid of base `a` and height `b` with 60-degree base angles, whose left side
// crosses mid-height at p.x.
host::ErrCode TraceTrapeze(float a, float b, host::RealPoint p);
// The customised shape of half width `hw` and half height `hh` centred on (cx, cy): the stored
// corner outline at each corner whose flag is set (CoinHG, CoinBG, CoinBD, CoinHD, in that order,
// counter-clockwise from the top edge), a square corner elsewhere. The outline's count
// NbPtsArrondiDefaut is bounded to its 20-point tables; a count below 1 gives square corners.
// Sets NbPtsRectangleArrondi to the points given (4 to 80).
host::ErrCode TraceEditable(float hw, float hh, float cx, float cy);
