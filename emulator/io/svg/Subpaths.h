// Subpaths of cubic anchors, as the reader builds them from path data and basic shapes, and as
// they go into the document: mapped, flipped to y up, with smooth points told from corners.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/PathSuites.h"
#include "io/svg/Geometry.h"

namespace emu::svg {

// Path data in user units, every command of the grammar; arcs and quadratics become cubics. A
// move or a line after a close starts a new subpath at the closed one's start. False with a
// one-line *error on malformed data or more than `maxAnchors` anchors ("too many anchors in path
// data"); *subpaths then holds what was read before the fault.
bool ParsePathData(std::string_view data, std::size_t maxAnchors, std::vector<Subpath>* subpaths, std::string* error);

// An anchor without controls.
Anchor Corner(double x, double y);

// A closed rectangle from (x, y) of w by h, clockwise on the screen; with both radii positive
// (each at most half its side) its corners are quarter ellipses, and a side left without a
// straight part has one anchor where two would meet.
Subpath RectSubpath(double x, double y, double w, double h, double rx, double ry);

// A closed ellipse of four anchors from its rightmost point, clockwise on the screen as SVG
// draws circles.
Subpath EllipseSubpath(double cx, double cy, double rx, double ry);

// A subpath mapped by `m` into SVG points (y down) and flipped into document coordinates (y up,
// `height` the page height); a closed subpath that returns to its start loses the repeated
// anchor. Every anchor is a corner. False when a coordinate does not fit a float.
bool ToDocument(const Subpath& subpath, const Affine& m, double height, std::vector<host::PathSegment>* segments);

// An anchor whose controls leave it in opposite directions on one line: what reading takes for a
// smooth point when the file does not say.
bool LooksSmooth(const host::PathSegment& segment);

}  // namespace emu::svg
