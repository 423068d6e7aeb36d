// Drawing one picture on the machine's cores: its rows cut into bands, each band drawn by one
// thread with a context of its own over the same pixels, clipped to the band; and a document's
// page drawn so, byte for byte the page drawn whole on one thread.
#pragma once

#include <cairo.h>

#include <functional>

#include "document/Document.h"

namespace emu {

// Rows [top, bottom) of a picture.
struct Band {
    int top = 0;
    int bottom = 0;
};

// The rows of a band drawn in one go by a thread.
inline constexpr int kBandRows = 32;

// The threads that draw a picture: `asked` when it is 1 or more, else the machine's cores.
int DrawingThreads(int asked);

// Draws into the image surface `image` with `draw`. On one thread (`threads` 1, or a picture of
// kBandRows rows or fewer) it is called once, on the calling thread, with a context over the whole
// surface and the band of all its rows. On more (`threads` 0: the machine's cores) the rows are
// cut into bands of kBandRows, shared out among the threads, and `draw` is called once a band,
// on several threads at once (it must allow that), with a context over the whole surface clipped
// to the band's rows; each context's state is restored between bands. Answers the first error a
// context fell into, CAIRO_STATUS_SUCCESS when none; a surface that is not an image surface is
// CAIRO_STATUS_SURFACE_TYPE_MISMATCH, drawing nothing.
cairo_status_t DrawInBands(cairo_surface_t* image, int threads, const std::function<void(cairo_t*, const Band&)>& draw);

// Draws `under` (the page's background, in pixels) then `document`'s page at `scale` pixels a
// point, y down from its top left, into the image surface `image`, as ExportPng draws it, on
// `threads` threads as DrawInBands takes them. On more than one, the top-level art is drawn in
// bands (each band only the art whose ink reaches it, and of plain strokes only the curves that
// do; texts and opaque art under one lock), but for what a band cannot draw as the whole page
// does, which is drawn whole on one thread in its turn: art with a gradient (whose colours
// depend on where a row's drawing starts) and art drawn through librsvg. A layer below an
// opacity or drawn through librsvg that holds such art has the whole page drawn on one thread.
// The document must stay unchanged meanwhile. Answers as DrawInBands.
cairo_status_t DrawPageInBands(const Document& document, cairo_surface_t* image, double scale, int threads,
                               const std::function<void(cairo_t*)>& under);

}  // namespace emu
