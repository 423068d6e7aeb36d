/*
 * Turns the PNG options into one scale, in pixels per point, for a given page. A width or height
 * limit wins over a resolution, which wins over the plain scale. The result is then measured
 * against the page, so a caller gets either a scale that passed the size limits or a message.
 */
#include "cli/PngSize.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "io/Render.h"

namespace emu {

namespace {

// The largest scale not above `scale` whose picture of `points` is at most `pixels` wide: the
// quotient may round up past it.
double FittingScale(double scale, double points, double pixels) {
    while (scale > 0 && std::ceil(points * scale) > pixels) scale = std::nextafter(scale, 0.0);
    // Each step goes to the next smaller double, so the scale loses no more than the rounding
    // requires.
    return scale;
}

}  // namespace

std::optional<double> PngScale(const Outputs& outputs, double width, double height, std::string* error) {
    if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) return outputs.pngScale;
    double scale = outputs.pngScale;
    if (outputs.pngWidth || outputs.pngHeight) {
        // Infinity lets the first limit given replace it. A 612 by 792 page limited to 300 by 300
        // compares 0.490 with 0.379 and keeps 0.379, a picture 232 by 300.
        scale = std::numeric_limits<double>::infinity();
        if (outputs.pngWidth) scale = std::min(scale, *outputs.pngWidth / width);
        if (outputs.pngHeight) scale = std::min(scale, *outputs.pngHeight / height);
        if (outputs.pngWidth) scale = FittingScale(scale, width, *outputs.pngWidth);
        // This can only lower the scale, so the width fitted just above still holds.
        if (outputs.pngHeight) scale = FittingScale(scale, height, *outputs.pngHeight);
    } else if (outputs.pngDpi) {
        scale = *outputs.pngDpi / kPointsPerInch;
    }
    const double across = width * scale, down = height * scale;
    std::ostringstream message;
    // The sides are tested before rounding up: 0.6 of a pixel is refused, though its ceiling is 1.
    // The negated form also catches NaN.
    if (!(across >= 1 && down >= 1)) {
        message << "a PNG of " << across << " by " << down << " pixels is under one pixel a side (the page is " << width
                << " by " << height << " points)";
    } else if (!(std::ceil(across) <= kMaxImageSide && std::ceil(down) <= kMaxImageSide)) {
        message << "a PNG of " << std::ceil(across) << " by " << std::ceil(down) << " pixels is over " << kMaxImageSide
                << " a side (the page is " << width << " by " << height << " points)";
    } else {
        return scale;
    }
    *error = message.str();
    return std::nullopt;
}

}  // namespace emu
