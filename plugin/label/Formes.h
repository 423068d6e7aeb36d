// The label shapes: the exact points each shape routine writes into the shape path
// AHEtiquette. Each does nothing and answers kNoErr when AHEtiquette is not live art; otherwise
// it paints the path with StyleEtiquette, closes it, gives it exactly its points and answers the
// host's code of its last call.
#pragma once

#include "host/HostTypes.h"

// The shapes of NumeroEtiq.
inline constexpr std::int32_t kSansForme = 0;
inline constexpr std::int32_t kFormeRectangle = 1;
inline constexpr std::int32_t kFormeEllipse = 2;
inline constexpr std::int32_t kFormeTrapeze = 3;  // the equilateral triangle with Cadenas
inline constexpr std::int32_t kFormeEditable = 4;

// A rectangle of full width `w` and height `h` (absolute values) centred on (cx, cy).
host::ErrCode TraceRectangle(float w, float h, float cx, float cy);
// A rounded rectangle: convex corners for r > 0, concave for r < 0; a radius larger than half a
// side enlarges that side.
host::ErrCode TraceRectangleArrondi(float w, float h, float r, float cx, float cy);
// An ellipse of radii rx, ry centred on (cx, cy).
host::ErrCode TraceEllipse(float rx, float ry, float cx, float cy);
// An equilateral triangle of side `s`, apex up, whose right side crosses mid-height at p.x.
host::ErrCode TraceTriangleEquilateral(float s, host::RealPoint p);
// An isosceles trapezoid of base `a` and height `b` with 60-degree base angles, whose left side
// crosses mid-height at p.x.
host::ErrCode TraceTrapeze(float a, float b, host::RealPoint p);
// The customised shape of half width `hw` and half height `hh` centred on (cx, cy): the stored
// corner outline at each corner whose flag is set, a square corner elsewhere. Sets
// NbPtsRectangleArrondi.
host::ErrCode TraceEditable(float hw, float hh, float cx, float cy);
