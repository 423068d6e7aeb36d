// The host's view as a person sees it, for every front end: the document through the view's
// mapping, the annotators' marks over it and the plug-in's cursor picture with its hot spot.
// The command line's snapshots write these pictures; the desktop paints them.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "core/Host.h"
#include "io/Render.h"

namespace emu {

// The view's mapping of the document (Document.h) as a cairo matrix from document points to view
// pixels. Pixel p is where the view suite's conversion of points to pixels rounds to p, so a point
// is drawn at p's centre.
void ViewMapping(const View& view, cairo_matrix_t* toView);

// The picture of the host's first view of the document in front, its mapping taken from the
// host's view suite (the conversion annotators use), without an overlay. False with a one-line
// *error when there is no document, no view suite or a view without pixels.
bool HostView(Host& host, ViewPicture* view, std::string* error);

// The current cursor's resource; null while no plug-in set one, or when its plug-in has none of
// that number.
const CursorResource* CurrentCursorResource(Host& host);

// A cursor's picture: its SVG resource read as a document, drawn a pixel for each of its CSS
// pixels, its hot spot at the pixel the cursor points at.
struct CursorPicture {
    std::unique_ptr<Document> picture;
    std::int32_t hotSpotH = 0;
    std::int32_t hotSpotV = 0;
};

// Reads the picture of `resource`; null `picture` with the reason in *error when it cannot be read.
CursorPicture ReadCursorPicture(const CursorResource& resource, const TextLayout& layout, std::string* error);

// Draws `cursor` into `cr` (user space in pixels) with its hot spot on pixel (h, v), at `scale`
// device pixels for each of its pixels; nothing for a cursor without a picture.
void DrawCursorPicture(const CursorPicture& cursor, double h, double v, double scale, cairo_t* cr);

}  // namespace emu
