// What the picture tests share: colours of 8-bit channels compared with a tolerance, and RGB image
// surfaces read from PNG files or drawn on, pixel by pixel.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "host/HostTypes.h"

namespace zidede::testing::pictures {

struct Rgb {
    int red = 0, green = 0, blue = 0;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ")";
}
// Within `tolerance` on each channel.
inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}
// The colour itself, or the edge of a shape that covers nearly all of the pixel.
inline constexpr int kCloseTolerance = 40;
inline bool Close(const Rgb& a, const Rgb& b) { return Near(a, b, kCloseTolerance); }
// The colour itself, to rounding.
inline bool Exactly(const Rgb& a, const Rgb& b) { return Near(a, b, 1); }
inline constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255};
inline constexpr int kChannelShift = 8;  // 16-bit colour channels to 8
inline Rgb Eight(const host::RGBColour16& c) {
    return {c.red >> kChannelShift, c.green >> kChannelShift, c.blue >> kChannelShift};
}

// An RGB image surface, read from a PNG or drawn on; pixels by column and row.
class Picture {
public:
    explicit Picture(cairo_surface_t* surface) : surface_(surface, cairo_surface_destroy) {}
    static Picture Read(const std::filesystem::path& file) {
        return Picture(cairo_image_surface_create_from_png(file.c_str()));
    }
    static Picture White(int width, int height) {
        Picture picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        cairo_t* cr = cairo_create(picture.Surface());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        return picture;
    }

    cairo_surface_t* Surface() const { return surface_.get(); }
    bool Loaded() const { return cairo_surface_status(Surface()) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(Surface()); }
    int Height() const { return cairo_image_surface_get_height(Surface()); }
    Rgb At(int column, int row) const {
        if (column < 0 || row < 0 || column >= Width() || row >= Height()) return {-1000, -1000, -1000};
        cairo_surface_flush(Surface());
        const unsigned char* data = cairo_image_surface_get_data(Surface());
        std::uint32_t value = 0;
        std::memcpy(&value, data + row * cairo_image_surface_get_stride(Surface()) + column * 4, sizeof value);
        return {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
    }
    Rgb At(host::PixelPoint p) const { return At(p.h, p.v); }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

}  // namespace zidede::testing::pictures
