// Drawing documents through cairo: PNG and PDF export, pictures of a view, and the drawing itself
// for other surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "document/Document.h"

namespace emu {

// White, as RenderOptions::background takes it.
inline constexpr std::uint32_t kWhiteBackground = 0xffffff;

struct RenderOptions {
    double scale = 2.0;  // pixels per point for PNG
    // 0xRRGGBB painted under the page; none leaves the page transparent (the PNG has alpha).
    std::optional<std::uint32_t> background = kWhiteBackground;
    // The threads that draw it, in bands of rows (RenderBands.h): 0 the machine's cores, 1 the
    // calling thread alone, drawing it whole. The picture is the same with any number.
    int threads = 0;
};

// The page on its background, ceil(width * scale) by ceil(height * scale) pixels. A scale that is
// not finite and positive, a page that is not, or an image above kMaxImageSide pixels a side is
// refused.
inline constexpr double kMaxImageSide = 16384;

// Each writes a temporary file in the target's folder and renames it over the target; on failure
// it answers false with a one-line *error, and the target is left as it was.
bool ExportPng(const Document& document, const std::filesystem::path& file, const RenderOptions& options,
               std::string* error);
// One page of the document's size in points.
bool ExportPdf(const Document& document, const std::filesystem::path& file, std::string* error);

// What a PDF says of itself; an empty text is left out.
struct PdfInfo {
    std::string title;
    std::string creator;  // the program that made the document
    // When it was made, in seconds since 1970-01-01 UTC; none: now.
    std::optional<std::int64_t> created;
};
// As above, with `info` in the PDF's document information.
bool ExportPdf(const Document& document, const std::filesystem::path& file, const PdfInfo& info, std::string* error);

// What DrawDocument draws of a document, and what it shares with other threads drawing it.
struct DrawScope {
    // Which top-level art (art right inside a layer) to draw, with all it holds; null draws all.
    std::function<bool(const Art&)> drawTop;
    // Taken around what shares state with other drawings of the same document (texts, whose
    // layout and measures are shared; opaque art), so that threads may each draw one document
    // into surfaces of their own at once; null when a single thread draws.
    std::mutex* sharedLock = nullptr;
    // The part of the page, in document points (y up), that needs to be drawn right (the rest is
    // clipped away by the caller): a stroked path is then drawn with only its curves whose
    // stroke reaches that part. Nullopt: everything is drawn whole.
    std::optional<host::RealRect> area;
};

// What a view shows, in its pixels: cairo's device space over the view, y down, pixel (h, v)
// covering [h, h + 1) by [v, v + 1).
struct ViewPicture {
    std::int32_t width = 0;  // the view's size in pixels
    std::int32_t height = 0;
    // Document points (y up) to view pixels; it must be finite and invertible.
    cairo_matrix_t documentToView{1, 0, 0, -1, 0, 0};
    // Drawn last, over the document, in view pixels; null draws nothing.
    std::function<void(cairo_t*)> overlay;
    // What of the document is drawn, and how (DrawScope).
    DrawScope scope;
};

// The gray (0 black, 1 white) of the pasteboard around the page.
inline constexpr double kPasteboardGray = 0.85;

// Draws the view into `cr`, whose user space is taken as the view's pixels: the pasteboard, the
// page on white (when its size is finite and positive), the document as DrawDocument draws it,
// then the overlay. Nothing is drawn through a mapping that is not finite and invertible.
void DrawView(const Document& document, const ViewPicture& view, cairo_t* cr);

// The view as a PNG of view.width by view.height pixels, written as ExportPng writes; a size
// outside 1..kMaxImageSide or a mapping that is not finite and invertible is refused.
bool ExportViewPng(const Document& document, const ViewPicture& view, const std::filesystem::path& file,
                   std::string* error);

// Draws the visible layers, bottom one first, into cairo's user space taken as the page in
// points, y down, origin at the top left. Nothing is clipped to the page. Art that cannot be
// drawn (coordinates that are not finite, a singular text matrix) is skipped, so the context
// never falls into an error state because of the document. What `scope` leaves out is not drawn.
// Opaque art, and art that keeps a clip path, a mask, a filter or markers (with all it holds),
// are drawn through librsvg with the document's definitions (RenderOpaque.h, RenderKept.h).
void DrawDocument(const Document& document, cairo_t* cr, const DrawScope& scope = {});

// The part of the page, in document points (y up), that DrawDocument may paint for `art` and all
// it holds: the bounds of its curves and texts reached out by its strokes (half their width, or
// the reach of a miter join at the miter limit) and by a text's glyphs beyond its line; empty
// (left > right) when it paints nothing. Nullopt when that cannot be told from its geometry:
// opaque art, paint in a user space or a paint kept from its file, art drawn through librsvg
// (a clip path, a mask, a filter or markers kept from its file: DrawnThroughLibrsvg) or inside it.
std::optional<host::RealRect> InkBounds(const Document& document, const Art& art);

// Draws an opaque picture of `width` by `height` pixels (each 1 or more) with `draw`, or one with
// alpha (starting transparent) when `alpha`, and writes it whole as PNG over `file`; false with the
// reason in *error when it cannot be drawn or written.
bool WritePng(int width, int height, const std::filesystem::path& file, std::string* error,
              const std::function<void(cairo_t*)>& draw, bool alpha = false);

}  // namespace emu
