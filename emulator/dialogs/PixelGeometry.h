// Dialog and item pixel rectangles (top, left, bottom, right; v grows downwards): sizes, the
// local rectangle of an item, hit tests and moves.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

namespace emu {

inline std::int32_t Width(const host::PixelRect& rect) { return rect.right - rect.left; }
inline std::int32_t Height(const host::PixelRect& rect) { return rect.bottom - rect.top; }

// The rectangle in its own pixels: (0, 0) at its top-left corner.
inline host::PixelRect LocalRect(const host::PixelRect& rect) { return {0, 0, Height(rect), Width(rect)}; }

// Half-open: the right and bottom edges are outside.
inline bool Inside(const host::PixelRect& rect, host::PixelPoint point) {
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top && point.v < rect.bottom;
}

inline void Translate(host::PixelRect& rect, host::PixelPoint by) {
    rect.top += by.v;
    rect.bottom += by.v;
    rect.left += by.h;
    rect.right += by.h;
}

// The same size with its top-left corner at `corner`.
inline host::PixelRect MovedTo(const host::PixelRect& rect, host::PixelPoint corner) {
    return {corner.v, corner.h, corner.v + Height(rect), corner.h + Width(rect)};
}

// The centre of a local rectangle.
inline host::PixelPoint Centre(const host::PixelRect& local) { return {local.right / 2, local.bottom / 2}; }

}  // namespace emu
