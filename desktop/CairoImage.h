// Cairo drawing into Qt images: one pixel layout shared by both (premultiplied 32-bit ARGB in
// native byte order), so what the renderer draws is what the window paints, without a copy.
#pragma once

#include <cairo.h>

#include <QImage>
#include <functional>

namespace desk {

// A cleared (transparent) image of `width` by `height` device pixels at `devicePixelRatio`
// device pixels a logical pixel; a null image when a side is below 1.
QImage NewCairoImage(int width, int height, double devicePixelRatio);

// Runs `draw` on a cairo context over `image`'s pixels (which must be Format_ARGB32_Premultiplied),
// its user space in the image's device pixels; the image holds the result when it returns.
// Nothing is drawn into a null image.
void DrawInto(QImage& image, const std::function<void(cairo_t*)>& draw);

}  // namespace desk
