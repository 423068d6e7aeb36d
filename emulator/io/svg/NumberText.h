// Numbers as the writer writes them: the shortest text that reads back as the very same value,
// document y flipped against the page, and the path data made of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/PathSuites.h"

namespace emu::svg {

// The shortest decimal that reads back as `v`; "0" for zero and for values that are not finite.
std::string Shortest(float v);
std::string Shortest(double v);

// The value a written number reads back as; 0 when it is not one.
double ReadBack(std::string_view text);

// A length in a space that scales lengths by `scale` (positive) for one of `value` on the page:
// the shortest text that reads back as `value` once scaled (in double, then to float), else the
// shortest of the float nearest value / scale.
std::string ShortestScaled(float value, double scale);

// `m` as SVG's transform "matrix(a b c d tx ty)", each number the shortest of its float.
std::string MatrixText(const host::RealMatrix& m);
// The same of a matrix of doubles (a b c d tx ty), each the shortest of its double.
std::string MatrixText(const double (&m)[6]);

// The page height as the reader gets it from the file, which y flips against.
double FlipHeight(float height);

// A coordinate as it is written, and whether the reader gets the very same float back.
struct Number {
    std::string text;
    bool exact = true;
};

Number X(float x);

// A document y written flipped (height − y, with `height` from FlipHeight): the shortest text
// the reader flips back exactly. A y that is not finite is "0" and not exact.
Number Y(float y, double height);

// The `d` attribute of a path: absolute (M, L, C, Z), flipped to y down, numbers as short as
// reads back exactly. Empty for no anchors; a closed path's closing curve is written before Z.
// With a `space` (invertible; null: none) the points are mapped back through it from page points,
// each the shortest text of its float, for an element drawn under transform="matrix(space)".
std::string PathData(const std::vector<host::PathSegment>& segments, bool closed, float height,
                     const host::RealMatrix* space = nullptr);

}  // namespace emu::svg
