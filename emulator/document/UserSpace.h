// The user space a path keeps from its file (PathPaint::userSpace): when a path needs one, and how
// it follows the path's transforms.
#pragma once

#include <cmath>

#include "document/Document.h"

namespace emu {

// True when the linear map (a b c d) takes circles to circles, to a relative kSimilarityTolerance:
// a stroke drawn under it needs no space of its own.
inline constexpr double kSimilarityTolerance = 1e-6;
inline bool IsSimilarity(double a, double b, double c, double d) {
    const double tolerance = kSimilarityTolerance * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d));
    return (std::fabs(a - d) <= tolerance && std::fabs(b + c) <= tolerance) ||
           (std::fabs(a + d) <= tolerance && std::fabs(b - c) <= tolerance);
}

// How much `space` scales lengths: the square root of its area's factor.
inline double StrokeScale(const host::RealMatrix& space) {
    return std::sqrt(std::fabs(static_cast<double>(space.a) * space.d - static_cast<double>(space.b) * space.c));
}

// True when a path drawn under `space` (its file's user space onto the page) keeps that space
// (PathPaint::userSpace) to be drawn as the file drew it: the map is finite, invertible and not
// the identity; the path has a painted stroke of positive width (`stroked`) and the map is no
// similarity, or it has a paint the document does not model (`referred`); and neither gradient
// would be taken otherwise in that space (one in page space, or one in box units under a map
// that turns, flips or skews). The reader keeps a space and the writer writes in it by this rule.
bool KeepsUserSpace(const host::RealMatrix& space, bool stroked, bool referred, const Gradient* fill,
                    const Gradient* stroke);

// The user spaces of the paths under `art` after it was transformed by `m` (document space, y up)
// with its strokes: each space is followed by `m` on the page (`pageHeight` points high), so the
// stroke and a paint not modelled keep their shape with the art; a space that is no longer kept
// (KeepsUserSpace) is let go, the style's width being the stroke's then. A path of a compound path
// transformed alone keeps the compound's paint. Paths sharing a paint share the new one.
void FollowUserSpaces(Art& art, const host::RealMatrix& m, double pageHeight);

}  // namespace emu
