// Flattening of outline segments for the editors' drawing areas: chords at depth `NiveauBezier`
// (4: 16 chords a curve), straight segments as one line, and the arrowhead's fill polygon of at
// most 500 pixel points. Produces lines and polygons as data for the dialog to draw.
#pragma once

#include <cstdint>
#include <vector>

#include "editors/Contour.h"
#include "host/HostTypes.h"
#include "host/PathSuites.h"

inline constexpr int kNiveauBezier = 4;
inline constexpr int kMaxPointsPoly = 500;

// A pixel point of the fill polygon (vertical, horizontal).
struct PointPoly {
    std::int32_t v = 0;
    std::int32_t h = 0;
};

// `Poly` and its count `IndexRemplissage` (0 … 500).
struct Polygone {
    PointPoly Poly[kMaxPointsPoly] = {};
    int IndexRemplissage = 0;
};

// Appends p; false (nothing written) when the polygon is full.
bool AjoutePoint(Polygone& poly, PointPoly p);

struct Ligne {
    host::PixelPoint de, vers;
};

// What drawing an outline produces: lines (hollow arrowhead, shape) or the fill polygon (solid
// arrowhead).
struct TraceContour {
    std::vector<Ligne> lignes;
    Polygone poly;
    bool rempli = false;  // the polygon is to be filled in the line colour
};

// Arrowhead: one segment in pixels at depth `niveau`. Hollow: lines into `trace.lignes`; solid:
// the chords' ends into `trace.poly` (a straight segment adds nothing).
void DessineBezier(const host::Bezier& pixels, int niveau, TraceContour& trace, bool creuse);
// Shape: one segment in pixels as lines.
void DessineBezier(const host::Bezier& pixels, int niveau, std::vector<Ligne>& lignes);

// Where outline coordinates land in pixels: h = origineH + echelleH x X, v = origineV + echelleV x Y
// (a negative scale mirrors that axis).
struct Projection {
    double origineH = 0, origineV = 0;
    double echelleH = 1, echelleV = 1;
};
// The drawing area of the editor of `genre`: origin 130 (arrowhead) or 110 (shape), 20 pixels a
// unit.
Projection ProjectionEditeur(GenreContour genre);

// The whole outline in the pixels of `projection`: the arrowhead as lines (hollow) or as the fill
// polygon (solid), the closing segment last; the shape (always open) as lines.
TraceContour DessineContour(const Contour& c, GenreContour genre, const Projection& projection,
                            int niveau = kNiveauBezier);
// In its editor's drawing area.
TraceContour DessineContour(const Contour& c, GenreContour genre, int niveau = kNiveauBezier);
