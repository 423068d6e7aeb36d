// Pictures of dialogs as a person sees them: a fresh draw pass of the dialog (its background and
// each visible item, by their procedures or the host's standard drawing) replayed with cairo, the
// disabled items greyed. What `snapshot panel` and `snapshot dialog` write, and what a desktop
// front end paints.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "dialogs/DialogManager.h"
#include "dialogs/ResourcePictures.h"
#include "text/TextLayout.h"

namespace emu {

// The share of the background colour laid over a disabled item's pixels: half way to it.
inline constexpr double kDisabledWash = 0.5;

// The picture's size: the dialog's bounds, in pixels.
struct DialogPictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
DialogPictureSize PictureSizeOf(const DialogState& dialog);

// Draws `dialog` into `cr`, whose user space is taken as the dialog's pixels ((0, 0) its top-left
// corner): the standard background colour, then the display list of a fresh Render pass replayed
// (ReplayDisplayList), and over each disabled item's drawing the background colour at
// kDisabledWash, within the item's rectangle. Hidden items are not drawn (Render leaves them out).
// Like Render it runs the plug-in's draw procedures and clears the redraw requests. False, with
// nothing drawn, for a handle that is not a live dialog.
bool DrawDialogPicture(DialogManager& manager, host::DialogHandle dialog, ResourcePictures& pictures,
                       const TextLayout& layout, cairo_t* cr);

// Which items of a dialog a replay draws, by number; empty draws them all.
using ItemChoice = std::function<bool(std::int32_t item)>;

// Replays `list`, a Render pass of the dialog `dialog` describes, as DrawDialogPicture does but
// without painting the background colour first: the dialog's own records when `background`, then
// the records of the items `draw` chooses, each disabled item's greyed. A front end that shows
// some items as widgets of its own draws the rest of the dialog with it, into any cairo surface
// (a transparent one for items that lie over its widgets).
void ReplayDialogList(const DisplayList& list, const DialogState& dialog, bool background, const ItemChoice& draw,
                      ResourcePictures& pictures, const TextLayout& layout, cairo_t* cr);
// Paints the whole of `cr`'s clip with the dialogs' background colour.
void PaintDialogBackground(cairo_t* cr);

}  // namespace emu
