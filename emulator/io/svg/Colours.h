// Colours in SVG: the CSS colours a file may give (hex, rgb(), hsl(), the named colours), the
// exact document colours the writer keeps beside them, and the colour a document colour shows as.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/PathSuites.h"

namespace emu::svg {

// A CSS colour as 0xRRGGBB: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), rgba(), hsl(), hsla() (alpha
// is dropped) or a colour name, case ignored. Null when it is none of these; keywords such as
// none and currentColor are the caller's.
std::optional<std::uint32_t> ParseColour(std::string_view css);

// A document colour as the writer keeps it: "gray v", "cmyk c m y k" or "rgb r g b"; null when
// malformed or a value does not fit a float.
std::optional<host::Colour> ParseExactColour(std::string_view text);
std::string ExactColourText(const host::Colour& colour);

// The document colour a shown colour 0xRRGGBB reads as.
host::Colour RgbColour(std::uint32_t rgb);

// The colour shown for a document colour, as 0xRRGGBB.
std::uint32_t DisplayRgb(const host::Colour& colour);

// 0xRRGGBB as "#rrggbb".
std::string HexColour(std::uint32_t rgb);

// Every channel of both kinds equal, the kind too.
bool SameColour(const host::Colour& a, const host::Colour& b);

}  // namespace emu::svg
