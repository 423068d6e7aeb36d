// The annotators' marks as a picture: the replay of Host::Annotations into cairo, in view pixels.
#pragma once

#include <cairo.h>

#include <vector>

#include "core/Host.h"
#include "text/TextLayout.h"

namespace emu {

// The annotators' default font: the default face at this many pixels.
inline constexpr float kAnnotationFontSize = 12;

// Replays the marks in order into `cr`, whose user space is taken as the view's pixels. A mark at
// pixel (h, v) goes through that pixel's centre; a line covers its end pixels; a filled rectangle
// covers its pixels from top and left up to, not including, bottom and right; a frame is stroked
// inside its rectangle; a text is drawn from the top left of its box, clipped to it. Drawing
// starts black, one pixel wide; a width of 0 is the thinnest line, one pixel. Marks reaching far
// outside any view (the view suite's pixels go to ±2^30) are drawn as far as they show. Marks
// that cannot be drawn (too few points, an empty rectangle) are skipped.
void DrawAnnotationOps(const std::vector<AnnotationOp>& ops, const TextLayout& layout, cairo_t* cr);

}  // namespace emu
