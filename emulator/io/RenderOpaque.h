// Opaque art in exports: each element the document keeps without modelling it, and modelled art
// with a clip path, a mask, a filter or markers, is drawn through librsvg, with the document's
// definitions so its references resolve.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

#include "document/Document.h"

namespace emu {

// True when opaque art draws on its own: not definitions, metadata or an editor's element.
bool DrawsOnItsOwn(const ArtKept& kept);

// Draws the opaque art of one document, and the art drawn through librsvg (DrawnThroughLibrsvg);
// the definitions they share are gathered once, when first needed: the opaque definitions, and the
// art a <use> (or any link of opaque art) refers to by its file id. The document must outlive the
// painter and stay unchanged while it draws.
class OpaquePainter {
public:
    explicit OpaquePainter(const Document& document) : document_(document) {}

    // Draws `kept` on `cr`, whose space is the document's (y up from the bottom left). Nothing is
    // drawn for an element that draws nothing on its own (definitions, metadata, editor
    // elements) nor for a fragment librsvg cannot load; neither is a failure.
    void Draw(const ArtKept& kept, cairo_t* cr);

    // Draws `art` and all it holds (only the children `keep` accepts, when set) as PlacedSvg
    // writes it, but for its own opacity, on `cr` as Draw does. False, drawing nothing, when it
    // cannot be written (its space is not invertible): the caller draws it otherwise. A fragment
    // librsvg cannot load draws nothing and is no failure.
    bool Draw(const Art& art, cairo_t* cr, const std::function<bool(const Art&)>& keep = {});

private:
    // Draws SVG content of the page in points (y down) with the definitions.
    void DrawFragment(std::string_view fragment, cairo_t* cr);
    void Gather();

    const Document& document_;
    bool gathered_ = false;
    std::string head_;  // the root element's start tag and the definitions, up to the fragment
};

}  // namespace emu
