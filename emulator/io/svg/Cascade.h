// The computed style of an element: the properties the reader uses, from presentation
// attributes, then style sheets, then style="…", in that order of strength, inherited from the
// parent. A declaration whose value does not parse is dropped, as CSS does: a weaker one of the
// same property (a presentation attribute under style="…") then holds.
#pragma once

#include <cmath>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "host/PathSuites.h"
#include "host/TextSuites.h"
#include "io/svg/Fonts.h"
#include "io/svg/StyleSheet.h"

namespace emu::svg {

inline constexpr double kDefaultWidthPx = 300;  // the size of an SVG that gives none
inline constexpr double kDefaultHeightPx = 150;

// A fill or stroke. `Url` refers to a paint server by its id (without '#'), the string in the
// file; when the reference finds none, `fallback` (None or Colour, with `rgb`) paints instead.
struct Paint {
    enum Kind : std::uint8_t { None, Colour, Url };
    Paint() = default;
    Paint(Kind k, std::uint32_t colour) : kind(k), rgb(colour) {}

    Kind kind = None;
    std::uint32_t rgb = 0;  // 0xRRGGBB
    std::string_view url;
    Kind fallback = None;
};

struct Style {
    std::uint32_t colour = 0;  // currentColor
    Paint fill{Paint::Colour, 0};
    bool evenOdd = false;
    Paint stroke;
    double strokeWidth = 1;  // user units
    host::LineCap cap = host::kButtCap;
    host::LineJoin join = host::kMiterJoin;
    double miterLimit = 4;
    std::vector<double> dashes;  // user units, as given (an odd list repeats twice); empty: solid
    double dashOffset = 0;
    double opacity = 1;            // 0..1, not inherited
    double fillOpacity = 1;        // 0..1
    double strokeOpacity = 1;      // 0..1
    std::uint32_t stopColour = 0;  // gradient stops: 0xRRGGBB, not inherited
    double stopOpacity = 1;        // 0..1, not inherited
    bool hidden = false;           // visibility, inherited
    bool displayNone = false;      // not inherited
    std::string_view fontFamily;   // the CSS list, as the file gives it
    double fontSize = 16;          // user units
    int fontWeight = 400;
    FontSlant fontSlant = FontSlant::Normal;
    double fontStretch = 100;  // percent
    double letterSpacing = 0;  // user units
    host::Justification anchor = host::kJustifyLeft;
    double baselineShift = 0;    // user units, upwards; the sum over the element and its text ancestors
    bool preserveSpace = false;  // xml:space
};

// The size percentages of lengths refer to.
struct Viewport {
    double width = kDefaultWidthPx, height = kDefaultHeightPx;  // user units
    // What percentages of lengths that are neither across nor down refer to.
    double Diagonal() const { return std::sqrt((width * width + height * height) / 2); }
};

// A length: a number with an optional unit (px, pt, pc, mm, cm, in, em, ex, %), in user units;
// `fontSize` is the em, `percentBase` what 100% is. False when it is malformed or not finite.
bool ParseLength(std::string_view s, double fontSize, double percentBase, double* out);

// The style of `node` under `parent`. The style's strings point into the document and the
// sheet, which must outlive it. The sheet's failures pass through.
Style ComputeStyle(const pugi::xml_node& node, const Style& parent, const Viewport& viewport, StyleSheet& sheet);

}  // namespace emu::svg
