/*
 * Supplies the size and mapping of the host's view, and finds, reads and draws a plug-in's cursor.
 * CurrentCursorResource may give null, which must be ruled out before ReadCursorPicture takes the
 * resource by reference; DrawCursorPicture accepts the result even when reading failed.
 */
#include "pictures/HostViewPicture.h"

#include "io/SvgReader.h"

namespace emu {
namespace {

// A pixel's centre from its top left corner.
constexpr double kHalfPixel = 0.5;
// A cursor's picture is drawn at its size in CSS pixels, a view pixel for each of them.
constexpr double kCssPixelsPerPoint = 1 / kSvgPointsPerPixel;

}  // namespace

// Takes the mapping as affine and samples it at the origin and one point along each axis. If these
// land on (10, 200), (12, 200) and (10, 198), the columns are (2, 0) and (0, -2) and the offset is
// (10.5, 200.5).
void ViewMapping(const View& view, cairo_matrix_t* toView) {
    const ViewPixel origin = ArtworkToView(view, {0, 0});
    const ViewPixel across = ArtworkToView(view, {1, 0});
    const ViewPixel up = ArtworkToView(view, {0, 1});
    cairo_matrix_init(toView, across.h - origin.h, across.v - origin.v, up.h - origin.h, up.v - origin.v,
                      origin.h + kHalfPixel, origin.v + kHalfPixel);
}

bool HostView(Host& host, ViewPicture* view, std::string* error) {
    host::ViewSuite* suite = host.Suites().Find<host::ViewSuite>();
    host::ViewHandle handle = nullptr;
    // The suite is tested for null before it is called; on either failure *view stays untouched.
    if (host.CurrentDocument() == nullptr || suite == nullptr || suite->GetFirstView(&handle) != host::kNoErr) {
        *error = "there is no view to take a picture of";
        return false;
    }
    host::PixelRect bounds{};
    if (suite->GetViewBounds(handle, &bounds) != host::kNoErr || bounds.right <= bounds.left ||
        bounds.bottom <= bounds.top) {
        *error = "the view has no pixels";
        return false;
    }
    view->width = bounds.right - bounds.left;
    view->height = bounds.bottom - bounds.top;
    ViewMapping(host.CurrentDocument()->FirstView(), &view->documentToView);
    // Cleared so that a reused ViewPicture keeps no earlier overlay.
    view->overlay = nullptr;
    return true;
}

const CursorResource* CurrentCursorResource(Host& host) {
    const Host::Cursor& cursor = host.CurrentCursor();
    if (cursor.plugin.empty()) return nullptr;
    // The first plug-in with the name decides; later ones are not searched.
    for (const auto& plugin : host.Plugins())
        if (plugin->name == cursor.plugin) return plugin->resources.Cursor(cursor.id);
    return nullptr;
}

CursorPicture ReadCursorPicture(const CursorResource& resource, const TextLayout& layout, std::string* error) {
    CursorPicture cursor;
    SvgError svgError;
    cursor.picture = OpenSvg(resource.file, layout, &svgError);
    // *error is written only on failure, while the hot spot is filled in either way.
    if (cursor.picture == nullptr) *error = svgError.message;
    cursor.hotSpotH = resource.hotSpotH;
    cursor.hotSpotV = resource.hotSpotV;
    return cursor;
}

void DrawCursorPicture(const CursorPicture& cursor, double h, double v, double scale, cairo_t* cr) {
    if (cursor.picture == nullptr) return;
    cairo_save(cr);
    // Moved before scaling, so the hot spot is scaled here by hand: with h 100, hot spot 3 and
    // scale 2 the picture starts at 94, and its pixel 3 lands on 100.
    cairo_translate(cr, h - cursor.hotSpotH * scale, v - cursor.hotSpotV * scale);
    cairo_scale(cr, kCssPixelsPerPoint * scale, kCssPixelsPerPoint * scale);
    DrawDocument(*cursor.picture, cr);
    cairo_restore(cr);
}

}  // namespace emu
