// How the command line's PNG options (a scale, a resolution, a width or a height) become the
// render's pixels per point for one page, refused when the picture would be under one pixel or
// over the largest PNG.
#pragma once

#include <optional>
#include <string>

#include "cli/Outputs.h"

namespace emu {

// Points in an inch: a resolution in dots per inch over this is pixels per point.
inline constexpr double kPointsPerInch = 72;

// The pixels per point of a PNG of a page `width` by `height` points: with pngWidth or pngHeight
// (or both) the largest scale whose picture is at most that many pixels wide and high, so that
// one given is the picture's size exactly (the page's aspect kept); else pngDpi / kPointsPerInch;
// else pngScale. A page that is not finite and positive gets pngScale, for the export to refuse.
// Nullopt with one line in *error when the picture would be under one pixel a side or over
// kMaxImageSide.
std::optional<double> PngScale(const Outputs& outputs, double width, double height, std::string* error);

}  // namespace emu
