// The attributes that map one user space onto another: `transform` lists, and a `viewBox` with
// its `preserveAspectRatio`.
#pragma once

#include <optional>
#include <string_view>

#include "io/svg/Geometry.h"

namespace emu::svg {

// A transform list (matrix, translate, scale, rotate, skewX, skewY), the first applied last, as
// one map; a blank list is the identity. Null when malformed.
std::optional<Affine> ParseTransform(std::string_view list);

struct ViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// Four numbers with a positive width and height; null when not.
std::optional<ViewBox> ParseViewBox(std::string_view value);

// The map from `box` onto a viewport of `width` by `height` (any units) as `preserveAspectRatio`
// says: uniform and centred when it is blank, stretched for "none", covering for "slice".
Affine ViewBoxMap(const ViewBox& box, std::string_view preserveAspectRatio, double width, double height);

}  // namespace emu::svg
