// What a drawer records: plain drawing records, in order, that tests read and renderers replay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"

namespace emu {

enum class DrawOp {
    Clear,      // fill `rect` with the background colour (`colour` holds it)
    Line,       // points[0] to points[1]
    FrameRect,  // `rect`
    FillRect,
    FrameOval,  // the oval inscribed in `rect`
    FillOval,
    FramePolygon,  // `points`, closed
    FillPolygon,
    Text,        // `text` from points[0], the start of its baseline, in `font`
    TextInBox,   // `text` in `rect` with `justification`, in `font`
    Picture,     // picture resource `resourceId` in its form `variant`, top-left corner at points[0]
    Icon,        // icon resource `resourceId`, top-left corner at points[0]
    SunkenRect,  // a button's edges inside `rect`: shadow top and left, light bottom and right
    RaisedRect,  // the reverse: light top and left, shadow bottom and right
    InvertRect,  // the colours inside `rect` inverted
};

const char* DrawOpName(DrawOp op);

// Coordinates are those of the pass: dialog pixels when a dialog is rendered, item pixels when
// one item is.
struct DrawRecord {
    DrawOp op = DrawOp::Clear;
    host::RGBColour16 colour;
    host::PixelRect rect;
    std::vector<host::PixelPoint> points;
    std::string text;
    std::int32_t font = 0;
    std::int32_t justification = 0;
    std::int32_t resourceId = 0;
    std::int32_t variant = 0;  // pictures: host::PictureVariant
    std::int32_t item = 0;     // the number of the item whose drawing made it; 0 for the dialog's
    host::PixelRect clip;      // the bounds of that item (or of the dialog)
};

using DisplayList = std::vector<DrawRecord>;

// The RGB of a standard colour (host::StandardColour); false for an unknown number.
bool StandardColourRGB(std::int32_t standardColour, host::RGBColour16* colour);

}  // namespace emu
