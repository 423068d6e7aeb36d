/*
 * Makes transparent images in the pixel layout cairo writes, and lends an image's own memory to
 * cairo for the length of one drawing callback.
 */
#include "CairoImage.h"

namespace desk {

QImage NewCairoImage(int width, int height, double devicePixelRatio) {
    if (width < 1 || height < 1) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

void DrawInto(QImage& image, const std::function<void(cairo_t*)>& draw) {
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied) return;
    // bits() first detaches the image from any copies that share its pixels, so the drawing
    // changes this image alone.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                                                   image.height(), int(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

}  // namespace desk
