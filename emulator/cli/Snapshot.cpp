/*
 * Composes pictures from the state a host holds and writes them as PNG files. For a view, the
 * page's picture is taken first, then the cursor's is read and placed, and the annotation marks
 * and the cursor are hung on the page as an overlay that the export draws. For a dialog, its
 * inspected state gives the size and the plug-in whose images are used, and the drawing runs
 * behind a size check. The panel's entry point only picks the dialog and passes it on.
 */
#include "cli/Snapshot.h"

#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "dialogs/DialogPicture.h"
#include "io/AtomicFile.h"

namespace emu {
namespace {

// The picture of the host's first view, without an overlay, and the view suite's first view.
bool PictureOf(Host& host, host::ViewSuite** suite, host::ViewHandle* handle, ViewPicture* view, std::string* error) {
    if (!HostView(host, view, error)) return false;
    *suite = host.Suites().Find<host::ViewSuite>();
    return (*suite)->GetFirstView(handle) == host::kNoErr;
}

// Draws an opaque picture of width by height pixels with `draw` and writes it whole as PNG over
// `file`; `what` names the picture in the error of a size outside 1..kMaxImageSide.
bool WritePicture(const char* what, std::int32_t width, std::int32_t height, const std::filesystem::path& file,
                  std::string* error, const std::function<void(cairo_t*)>& draw) {
    // Both sides are checked before the file is touched, so a refused size leaves the target
    // alone: 0 by 200 stops here, 1 by 1 goes on.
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

bool SnapshotView(Host& host, const std::filesystem::path& file, std::string* error,
                  std::vector<std::string>* warnings) {
    host::ViewSuite* suite = nullptr;
    host::ViewHandle handle = nullptr;
    ViewPicture view;
    if (!PictureOf(host, &suite, &handle, &view, error)) return false;

    CursorPicture cursor;
    host::PixelPoint mousePixel{};
    const CursorResource* resource = CurrentCursorResource(host);
    const std::optional<host::RealPoint> mouse = host.MousePoint();
    // The order matters: the resource and the mouse point are tested before the point is
    // dereferenced, and the conversion fills mousePixel. If one of the three is lacking, cursor
    // stays as it was constructed.
    if (resource != nullptr && mouse && suite->ArtworkPointToViewPoint(handle, *mouse, &mousePixel) == host::kNoErr) {
        std::string cursorError;
        cursor = ReadCursorPicture(*resource, host.Layout(), &cursorError);
        if (cursor.picture == nullptr && warnings != nullptr)
            warnings->push_back("the cursor's picture " + resource->file.string() + " is left out (" + cursorError +
                                ")");
    }

    // The marks go first so that the cursor lies over them. The function borrows cursor and
    // mousePixel by reference, so view must not be drawn after this call returns.
    view.overlay = [&](cairo_t* cr) {
        DrawAnnotationOps(host.Annotations(), host.Layout(), cr);
        DrawCursorPicture(cursor, mousePixel.h, mousePixel.v, 1, cr);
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
    // The two lookups answer null when the dialog's plug-in is not found, so the dialog is still
    // drawn.
    ResourcePictures pictures(
        [plugin](std::int32_t id) { return plugin != nullptr ? plugin->resources.Picture(id) : nullptr; },
        [plugin](std::int32_t id) { return plugin != nullptr ? plugin->resources.Icon(id) : nullptr; }, host.Layout());
    const DialogPictureSize size = PictureSizeOf(*state);
    const bool written =
        WritePicture(state->modal ? "a dialog" : "a panel", size.width, size.height, file, error,
                     [&](cairo_t* cr) { DrawDialogPicture(host.Dialogs(), dialog, pictures, host.Layout(), cr); });
    // Copied after the drawing, since that is what asks for the pictures, and copied even when the
    // file could not be written.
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
