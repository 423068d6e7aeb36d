// The editable outline: anchors with their In and Out handles in tables of 20, the mapping of
// points to Bezier segments, angle points, and the mirror rules and edge constraints of the
// arrowhead and the label-shape outlines. Pure values; no host call.
#pragma once

#include "host/PathSuites.h"
#include "settings/Reglages.h"

inline constexpr int kMaxPointsContour = kPointsContour;  // 20
inline constexpr int kMinPointsContour = 2;               // deletion stops here

// Which outline: the customised arrowhead or the customised label corner.
enum class GenreContour { Fleche, Arrondi };

// One outline. Point k has the anchor (X, Y), the In handle (InH, InV) leaving toward point k+1
// and the Out handle (OutH, OutV) arriving from point k−1. `nb` may hold anything (it comes from
// storage); every routine reads it through NombrePoints.
struct Contour {
    float X[kMaxPointsContour] = {}, Y[kMaxPointsContour] = {};
    float InH[kMaxPointsContour] = {}, InV[kMaxPointsContour] = {};
    float OutH[kMaxPointsContour] = {}, OutV[kMaxPointsContour] = {};
    int nb = 0;
    bool fermee = false;         // arrowhead: a closing segment from the last point to point 0
    bool creuse = false;         // arrowhead: stroked instead of filled
    host::RealPoint debutTrait;  // arrowhead: where the pole leaves it
};

// `c.nb` brought into 0 … 20.
int NombrePoints(const Contour& c);

// Segments: count−1 for an open outline, count for a closed one (0 below 2 points).
int NombreSegments(const Contour& c);
// Segment s (0 … NombreSegments−1; the closing segment last): start anchor k, first control In
// of k, second control Out of the next point, end anchor. Index `s` must be in range.
host::Bezier SegmentContour(const Contour& c, int s);
// The start point of segment s and its end point (0 for the closing segment).
int DebutSegment(int s);
int FinSegment(const Contour& c, int s);

// Both handles of point k exactly on its anchor. False for k outside 0 … count−1.
bool EstPointAngle(const Contour& c, int k);

// Splits `b` at t by de Casteljau: `gauche` runs from p0 to the point at t, `droite` from there
// to p3.
void DecoupeBezier(const host::Bezier& b, float t, host::Bezier& gauche, host::Bezier& droite);

// The mirror of point k (0 … count−1): arrowhead count−k (point 0 its own), shape count−1−k.
int PointMiroir(GenreContour genre, int nb, int k);
// Point k is its own mirror: arrowhead point 0 and, for an even count, count÷2; shape the middle
// point of an odd count.
bool SurAxe(GenreContour genre, int nb, int k);

// Moves the anchor of k to (x, y), its handles by the same amount.
void DeplaceAncre(Contour& c, int k, float x, float y);

// Holds the shape's ends on the label edges: point 0 on the top edge (Y = 0, its Out handle on
// it), the last point on the left edge (X = 0, its In handle on it). Nothing below 1 point.
void ContraintesArrondi(Contour& c);

// Inserts a point at index i (0 … count), later points moving up. False (nothing changes) when
// the outline is full or i is out of range.
bool InserePoint(Contour& c, int i);
// Removes point i, later points moving down. False (nothing changes) for i out of range or at
// 2 points or fewer.
bool SupprimePoint(Contour& c, int i);
