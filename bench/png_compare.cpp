// png_compare REFERENCE.png CANDIDATE.png [--diff OUT.png]: how much of the reference's ink a candidate
// picture fails to show as the reference does. Both are composited on white; the answer is one line,
// `share differing inked WIDTHxHEIGHT lost added`, where share is the percentage defined at
// kChannelThreshold, lost counts the differing pixels inked in the reference only and added those inked in
// the candidate only (the rest of the differing pixels are inked in both, in other colours).
// Exit status: 0 compared (pictures of different sizes compare as 100 % with `size` in place of the
// figures), 1 a picture that cannot be read or a diff that cannot be written, 2 a usage error.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

// A channel (0..255) differs when two values are more than this apart: an eighth of the range, well
// above the antialiasing noise of two renderers on the same edge, well below any change of colour a
// person would call different. The same threshold makes a reference pixel inked: some channel more
// than this away from white.
constexpr int kChannelThreshold = 32;
constexpr int kWhite = 255;
// share = 100 * differing / max(inked, 1), capped at kAll: a pixel differs when any channel of the two
// pictures (composited on white) is more than kChannelThreshold apart; inked counts the reference's
// pixels more than kChannelThreshold from white in some channel. A blank candidate of an inked
// reference differs at every inked pixel, so it is 100 %; ink added where the reference is white
// counts too, so painting everything does not pass either.
constexpr double kAll = 100.0;

// The diff picture: differing pixels in this colour, the rest as a faded reference.
constexpr std::uint32_t kDiffColour = 0xffff0000u;
constexpr int kFadeDivisor = 4;  // the reference's distance from white kept in the faded rest

constexpr int kUsage = 2;
constexpr int kUnreadable = 1;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The PNG at `file` painted over white into an opaque RGB24 surface; null when it cannot be read.
Surface ReadOnWhite(const char* file) {
    Surface loaded(cairo_image_surface_create_from_png(file));
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    const int width = cairo_image_surface_get_width(loaded.get());
    const int height = cairo_image_surface_get_height(loaded.get());
    Surface white(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(white.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(white.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, loaded.get(), 0, 0);
    cairo_paint(cr);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!drawn) return nullptr;
    cairo_surface_flush(white.get());
    return white;
}

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xffu); }

// The largest difference of the red, green and blue channels of two RGB24 pixels.
int Distance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

constexpr std::uint32_t kWhitePixel = 0x00ffffffu;

std::uint32_t Faded(std::uint32_t pixel) {
    std::uint32_t out = 0xff000000u;
    for (int shift : {0, 8, 16}) {
        const int value = kWhite - (kWhite - Channel(pixel, shift)) / kFadeDivisor;
        out |= static_cast<std::uint32_t>(value) << shift;
    }
    return out;
}

struct Counts {
    long differing = 0;
    long inked = 0;
    long lost = 0;   // differing, inked in the reference only
    long added = 0;  // differing, inked in the candidate only
};

// Counts over two opaque surfaces of one size; fills `diff` (same size, RGB24) when not null.
Counts Compare(cairo_surface_t* reference, cairo_surface_t* candidate, cairo_surface_t* diff) {
    const int width = cairo_image_surface_get_width(reference);
    const int height = cairo_image_surface_get_height(reference);
    const int strideR = cairo_image_surface_get_stride(reference);
    const int strideC = cairo_image_surface_get_stride(candidate);
    const unsigned char* rows = cairo_image_surface_get_data(reference);
    const unsigned char* rowsC = cairo_image_surface_get_data(candidate);
    unsigned char* rowsD = diff != nullptr ? cairo_image_surface_get_data(diff) : nullptr;
    const int strideD = diff != nullptr ? cairo_image_surface_get_stride(diff) : 0;
    Counts counts;
    for (int y = 0; y < height; ++y) {
        const auto* r = reinterpret_cast<const std::uint32_t*>(rows + std::ptrdiff_t(y) * strideR);
        const auto* c = reinterpret_cast<const std::uint32_t*>(rowsC + std::ptrdiff_t(y) * strideC);
        auto* d = rowsD != nullptr ? reinterpret_cast<std::uint32_t*>(rowsD + std::ptrdiff_t(y) * strideD) : nullptr;
        for (int x = 0; x < width; ++x) {
            const bool differs = Distance(r[x], c[x]) > kChannelThreshold;
            const bool inked = Distance(r[x], kWhitePixel) > kChannelThreshold;
            const bool inkedC = Distance(c[x], kWhitePixel) > kChannelThreshold;
            if (inked) ++counts.inked;
            if (differs) {
                ++counts.differing;
                if (inked && !inkedC) ++counts.lost;
                if (!inked && inkedC) ++counts.added;
            }
            if (d != nullptr) d[x] = differs ? kDiffColour : Faded(r[x]);
        }
    }
    if (diff != nullptr) cairo_surface_mark_dirty(diff);
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    const char* diffFile = nullptr;
    if (argc == 5 && std::string_view(argv[3]) == "--diff") {
        diffFile = argv[4];
    } else if (argc != 3) {
        std::fprintf(stderr, "usage: png_compare REFERENCE.png CANDIDATE.png [--diff OUT.png]\n");
        return kUsage;
    }
    Surface reference = ReadOnWhite(argv[1]);
    Surface candidate = ReadOnWhite(argv[2]);
    for (const auto& [surface, file] : {std::pair{reference.get(), argv[1]}, std::pair{candidate.get(), argv[2]}}) {
        if (surface == nullptr) {
            std::fprintf(stderr, "png_compare: %s: not a readable PNG\n", file);
            return kUnreadable;
        }
    }
    const int width = cairo_image_surface_get_width(reference.get());
    const int height = cairo_image_surface_get_height(reference.get());
    const int widthC = cairo_image_surface_get_width(candidate.get());
    const int heightC = cairo_image_surface_get_height(candidate.get());
    if (width != widthC || height != heightC) {
        std::printf("%.3f size size %dx%d/%dx%d\n", kAll, width, height, widthC, heightC);
        return 0;
    }
    Surface diff;
    if (diffFile != nullptr) diff.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const Counts counts = Compare(reference.get(), candidate.get(), diff.get());
    if (diff && cairo_surface_write_to_png(diff.get(), diffFile) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "png_compare: %s: cannot be written\n", diffFile);
        return kUnreadable;
    }
    const double share = std::min(kAll, kAll * double(counts.differing) / double(std::max(counts.inked, 1L)));
    std::printf("%.3f %ld %ld %dx%d %ld %ld\n", share, counts.differing, counts.inked, width, height, counts.lost,
                counts.added);
    return 0;
}
