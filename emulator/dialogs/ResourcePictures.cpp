/*
 * Loads SVG resources on first request and keeps each result by number, with pictures and icons in
 * separate maps. Failures are kept too, so each adds one warning. Drawing is separate and takes
 * any document already read.
 */
#include "dialogs/ResourcePictures.h"

#include "io/Render.h"
#include "io/SvgReader.h"

namespace emu {
namespace {

// A picture's CSS pixels are pixels of the dialog; the reader keeps them in points.
constexpr double kPixelsPerPoint = 1 / kSvgPointsPerPixel;

}  // namespace

ResourcePictures::ResourcePictures(Lookup pictures, Lookup icons, const TextLayout& layout)
    : pictures_(std::move(pictures)), icons_(std::move(icons)), layout_(layout) {}

ResourcePictures::~ResourcePictures() = default;

const Document* ResourcePictures::Picture(std::int32_t id) { return Find("picture", pictures_, readPictures_, id); }

const Document* ResourcePictures::Icon(std::int32_t id) { return Find("icon", icons_, readIcons_, id); }

const Document* ResourcePictures::Find(const char* kind, const Lookup& lookup,
                                       std::map<std::int32_t, std::unique_ptr<Document>>& read, std::int32_t id) {
    if (auto found = read.find(id); found != read.end()) return found->second.get();
    // Creates a null entry before the file is looked up, so a failure is remembered and not tried
    // again.
    std::unique_ptr<Document>& document = read[id];
    const std::filesystem::path* file = lookup ? lookup(id) : nullptr;
    const std::string name = std::string(kind) + " " + std::to_string(id);
    if (file == nullptr) {
        warnings_.push_back(name + " is left out (the plug-in has no such resource)");
        return nullptr;
    }
    SvgError error;
    document = OpenSvg(*file, layout_, &error);
    if (document == nullptr)
        warnings_.push_back(name + " (" + file->string() + ") is left out (" + error.message + ")");
    return document.get();
}

void DrawResourcePicture(const Document& picture, host::PixelPoint corner, cairo_t* cr) {
    cairo_save(cr);
    // Translating before scaling keeps `corner` in pixels; the other order would scale it too. At
    // 0.75 points to a pixel, a width of 75 points covers 100 pixels.
    cairo_translate(cr, corner.h, corner.v);
    cairo_scale(cr, kPixelsPerPoint, kPixelsPerPoint);
    DrawDocument(picture, cr);
    cairo_restore(cr);
}

}  // namespace emu
