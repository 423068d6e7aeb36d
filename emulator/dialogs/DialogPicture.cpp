/*
 * Turns a dialog's recorded drawing into a picture: the background colour is painted, the records
 * are replayed item by item, and disabled items are veiled with a translucent layer of that
 * colour. DrawDialogPicture joins the steps, taking a state snapshot and a rendered list from the
 * manager and passing both to ReplayDialogList. The replay can also run alone over a surface that
 * has its own background. Nothing is kept between calls, and both painting functions restore the
 * cairo state they change.
 */
#include "dialogs/DialogPicture.h"

#include <algorithm>
#include <set>
#include <span>

#include "dialogs/DisplayListPicture.h"
#include "dialogs/PixelGeometry.h"
#include "host/DrawerSuite.h"

namespace emu {
namespace {

constexpr double kColourScale = 65535;

void SetBackground(cairo_t* cr, double alpha) {
    host::RGBColour16 colour;
    StandardColourRGB(host::kBackgroundColour, &colour);
    cairo_set_source_rgba(cr, colour.red / kColourScale, colour.green / kColourScale, colour.blue / kColourScale,
                          alpha);
}

// The pixels of both, cut to kFarthestPixel about the origin.
host::PixelRect Intersection(const host::PixelRect& a, const host::PixelRect& b) {
    const auto hold = [](std::int32_t value) { return std::clamp(value, -kFarthestPixel, kFarthestPixel); };
    return {hold(std::max(a.top, b.top)), hold(std::max(a.left, b.left)), hold(std::min(a.bottom, b.bottom)),
            hold(std::min(a.right, b.right))};
}

// Intersection of rectangles that don't meet gives right below left or bottom below top, so the
// test is <= and not ==.
bool Empty(const host::PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

DialogPictureSize PictureSizeOf(const DialogState& dialog) { return {Width(dialog.bounds), Height(dialog.bounds)}; }

bool DrawDialogPicture(DialogManager& manager, host::DialogHandle dialog, ResourcePictures& pictures,
                       const TextLayout& layout, cairo_t* cr) {
    // Taken before Render, so the greying follows the enabled flags as they stood before the draw
    // procedures ran.
    const std::optional<DialogState> state = manager.Inspect(dialog);
    if (!state) return false;
    const DisplayList list = manager.Render(dialog);
    PaintDialogBackground(cr);
    ReplayDialogList(list, *state, true, {}, pictures, layout, cr);
    return true;
}

void PaintDialogBackground(cairo_t* cr) {
    cairo_save(cr);
    SetBackground(cr, 1);
    cairo_paint(cr);
    cairo_restore(cr);
}

void ReplayDialogList(const DisplayList& list, const DialogState& dialog, bool background, const ItemChoice& draw,
                      ResourcePictures& pictures, const TextLayout& layout, cairo_t* cr) {
    std::set<std::int32_t> disabled;
    for (const ItemState& item : dialog.items)
        if (!item.enabled) disabled.insert(item.number);
    const host::PixelRect picture = LocalRect(dialog.bounds);
    cairo_save(cr);
    // Items draw one after the other: each run of records of one item is replayed, then greyed.
    for (std::size_t first = 0; first < list.size();) {
        // Records of items 0, 0, 3, 3, 5 give the runs [0, 2), [2, 4) and [4, 5). The wash must
        // follow its own run at once: laid at the end, it would also grey a later item that
        // overlaps this one.
        std::size_t end = first + 1;
        while (end < list.size() && list[end].item == list[first].item) ++end;
        const DrawRecord& record = list[first];
        // `draw` is never asked about item 0. Its emptiness is tested first because calling an
        // empty std::function throws.
        const bool chosen = record.item == 0 ? background : !draw || draw(record.item);
        if (chosen) {
            ReplayDisplayList(std::span<const DrawRecord>(list.data() + first, end - first), pictures, layout, cr);
            const host::PixelRect wash = Intersection(record.clip, picture);
            if (record.item != 0 && disabled.count(record.item) != 0 && !Empty(wash)) {
                cairo_save(cr);
                cairo_rectangle(cr, wash.left, wash.top, Width(wash), Height(wash));
                SetBackground(cr, kDisabledWash);
                cairo_fill(cr);
                cairo_restore(cr);
            }
        }
        first = end;
    }
    cairo_restore(cr);
}

}  // namespace emu
