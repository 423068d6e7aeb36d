#include "cli/Snapshot.h"

#include <memory>
#include <optional>

#include "io/SvgReader.h"

namespace emu {
namespace {

// A pixel's centre from its top left corner.
constexpr double kHalfPixel = 0.5;
// A cursor's picture is drawn at its size in CSS pixels, a view pixel for each of them.
constexpr double kCssPixelsPerPoint = 1 / kSvgPointsPerPixel;

struct FirstView {
    host::ViewSuite* suite = nullptr;
    host::ViewHandle handle = nullptr;
};

bool FindFirstView(Host& host, FirstView* view, std::string* error) {
    view->suite = host.Suites().Find<host::ViewSuite>();
    if (host.CurrentDocument() == nullptr || view->suite == nullptr ||
        view->suite->GetFirstView(&view->handle) != host::kNoErr) {
        *error = "there is no view to take a picture of";
        return false;
    }
    return true;
}

// The view's mapping of the document (Document.h) as a cairo matrix. Pixel p is where the view
// suite's conversion of points to pixels rounds to p, so a point is drawn at p's centre.
void ViewMapping(const View& view, cairo_matrix_t* toView) {
    const ViewPixel origin = ArtworkToView(view, {0, 0});
    const ViewPixel across = ArtworkToView(view, {1, 0});
    const ViewPixel up = ArtworkToView(view, {0, 1});
    cairo_matrix_init(toView, across.h - origin.h, across.v - origin.v, up.h - origin.h, up.v - origin.v,
                      origin.h + kHalfPixel, origin.v + kHalfPixel);
}

// The current cursor's resource; null while no plug-in set one, or when its plug-in has none of
// that number.
const CursorResource* CurrentCursorResource(Host& host) {
    const Host::Cursor& cursor = host.CurrentCursor();
    if (cursor.plugin.empty()) return nullptr;
    for (const auto& plugin : host.Plugins())
        if (plugin->name == cursor.plugin) return plugin->resources.Cursor(cursor.id);
    return nullptr;
}

// The picture of the host's first view, without an overlay; *first is the view found.
bool PictureOf(Host& host, FirstView* first, ViewPicture* view, std::string* error) {
    if (!FindFirstView(host, first, error)) return false;
    host::PixelRect bounds{};
    if (first->suite->GetViewBounds(first->handle, &bounds) != host::kNoErr || bounds.right <= bounds.left ||
        bounds.bottom <= bounds.top) {
        *error = "the view has no pixels";
        return false;
    }
    view->width = bounds.right - bounds.left;
    view->height = bounds.bottom - bounds.top;
    ViewMapping(host.CurrentDocument()->FirstView(), &view->documentToView);
    view->overlay = nullptr;
    return true;
}

}  // namespace

bool HostView(Host& host, ViewPicture* view, std::string* error) {
    FirstView first;
    return PictureOf(host, &first, view, error);
}

bool SnapshotView(Host& host, const std::filesystem::path& file, std::string* error,
                  std::vector<std::string>* warnings) {
    FirstView first;
    ViewPicture view;
    if (!PictureOf(host, &first, &view, error)) return false;

    std::unique_ptr<Document> cursor;
    host::PixelPoint mousePixel{};
    const CursorResource* resource = CurrentCursorResource(host);
    const std::optional<host::RealPoint> mouse = host.MousePoint();
    if (resource != nullptr && mouse &&
        first.suite->ArtworkPointToViewPoint(first.handle, *mouse, &mousePixel) == host::kNoErr) {
        SvgError svgError;
        cursor = OpenSvg(resource->file, host.Layout(), &svgError);
        if (cursor == nullptr && warnings != nullptr)
            warnings->push_back("the cursor's picture " + resource->file.string() + " is left out (" +
                                svgError.message + ")");
    }

    view.overlay = [&](cairo_t* cr) {
        DrawAnnotationOps(host.Annotations(), host.Layout(), cr);
        if (cursor == nullptr) return;
        cairo_translate(cr, double(mousePixel.h) - resource->hotSpotH, double(mousePixel.v) - resource->hotSpotV);
        cairo_scale(cr, kCssPixelsPerPoint, kCssPixelsPerPoint);
        DrawDocument(*cursor, cr);
    };
    return ExportViewPng(*host.CurrentDocument(), view, file, error);
}

}  // namespace emu
