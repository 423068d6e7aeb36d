// How art is painted through cairo beyond plain colours: colours at an alpha, gradients as cairo
// patterns, dash arrays of any length, and art composited as a whole at its opacity.
#pragma once

#include <cairo.h>

#include <vector>

#include "document/Document.h"

namespace emu {

// Sets cairo's source for a fill or stroke: `gradient` when not null, else `colour`, at `alpha`
// (0..1; other values are held to it, NaN taken as 1). Cairo's user space must be the document's
// (y up) on a page `pageHeight` points high, with the path to paint as its current path (its
// extents are the box of a gradient in box units). False, with the source unchanged, when nothing
// is to be painted: a gradient in box units on a path whose box has no width or no height.
bool SetPaintSource(cairo_t* cr, const host::Colour& colour, float alpha, const Gradient* gradient, double pageHeight);

// Sets cairo's dash: `whole` when not empty (a path's dashes past kMaxDashes), else the style's
// lengths, each (and the offset) divided by `scale` (positive). Solid when the pattern cannot be
// drawn: cairo refuses negative lengths and a pattern of zeros.
void SetDashes(cairo_t* cr, const host::DashStyle& dash, const std::vector<float>& whole, double scale = 1);

// Makes cairo's user space, the document's (y up) on a page `pageHeight` points high, the
// paint's stroke space when it has one that is finite and invertible; answers that space's scale
// (StrokeScale), the factor the style's stroke lengths are divided by there, else 1 with cairo
// left as it was.
double EnterUserSpace(cairo_t* cr, const PathPaint& paint, double pageHeight);

// The opacity art is drawn with: held to 0..1, NaN taken as 1.
float DrawnOpacity(float opacity);

// Art drawn below an opacity under 1 is drawn into a group of its own, then painted at that
// opacity: BeginOpacity before the art, EndOpacity after it, with the same opacity.
void BeginOpacity(cairo_t* cr, float opacity);
void EndOpacity(cairo_t* cr, float opacity);

}  // namespace emu
