/*
 * Converts a document colour of any of its three kinds to red, green and blue from 0 to 1.
 */
#include "document/Colour.h"

#include <algorithm>
#include <cmath>

namespace emu {

namespace {
// Infinities and NaN count as 0.
double Unit(float value) { return std::isfinite(value) ? std::clamp(static_cast<double>(value), 0.0, 1.0) : 0.0; }
}  // namespace

Rgb ToRgb(const host::Colour& colour) {
    switch (colour.kind) {
        case host::ColourKind::Gray: {
            const double level = 1 - Unit(colour.gray);
            return {level, level, level};
        }
        case host::ColourKind::FourColour: {
            // Black darkens all three channels: cyan 0.5 with black 0.5 gives a red of 0.25.
            const double white = 1 - Unit(colour.black);
            return {(1 - Unit(colour.cyan)) * white, (1 - Unit(colour.magenta)) * white,
                    (1 - Unit(colour.yellow)) * white};
        }
        case host::ColourKind::Rgb:
            return {Unit(colour.red), Unit(colour.green), Unit(colour.blue)};
    }
    // An unknown kind shows as black.
    return {};
}

}  // namespace emu
