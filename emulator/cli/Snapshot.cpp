#include "cli/Snapshot.h"

#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "dialogs/DialogPicture.h"
#include "io/AtomicFile.h"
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

// Draws an opaque picture of width by height pixels with `draw` and writes it whole as PNG over
// `file`; `what` names the picture in the error of a size outside 1..kMaxImageSide.
bool WritePicture(const char* what, std::int32_t width, std::int32_t height, const std::filesystem::path& file,
                  std::string* error, const std::function<void(cairo_t*)>& draw) {
    if (!(width >= 1 && width <= kMaxImageSide && height >= 1 && height <= kMaxImageSide)) {
        std::ostringstream message;
        message << "cannot take a picture of " << what << " of " << width << " by " << height << " pixels (1 to "
                << kMaxImageSide << " a side)";
        *error = message.str();
        return false;
    }
    return WritePng(width, height, file, error, draw);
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

bool SnapshotDialog(Host& host, host::DialogHandle dialog, const std::filesystem::path& file, std::string* error,
                    std::vector<std::string>* warnings) {
    const std::optional<DialogState> state = host.Dialogs().Inspect(dialog);
    if (!state) {
        *error = "there is no such dialog to take a picture of";
        return false;
    }
    const LoadedPlugin* plugin = host.FindPlugin(state->plugin);
    ResourcePictures pictures(
        [plugin](std::int32_t id) { return plugin != nullptr ? plugin->resources.Picture(id) : nullptr; },
        [plugin](std::int32_t id) { return plugin != nullptr ? plugin->resources.Icon(id) : nullptr; }, host.Layout());
    const DialogPictureSize size = PictureSizeOf(*state);
    const bool written =
        WritePicture(state->modal ? "a dialog" : "a panel", size.width, size.height, file, error,
                     [&](cairo_t* cr) { DrawDialogPicture(host.Dialogs(), dialog, pictures, host.Layout(), cr); });
    if (warnings != nullptr) warnings->insert(warnings->end(), pictures.Warnings().begin(), pictures.Warnings().end());
    return written;
}

bool SnapshotPanel(Host& host, const std::filesystem::path& file, std::string* error,
                   std::vector<std::string>* warnings) {
    const host::DialogHandle panel = host.Dialogs().LastFloating();
    if (panel == nullptr) {
        *error = "there is no panel";
        return false;
    }
    if (!host.Dialogs().Inspect(panel)->visible && warnings != nullptr)
        warnings->push_back("the panel is hidden: pictured as it would show");
    return SnapshotDialog(host, panel, file, error, warnings);
}

}  // namespace emu
