// Opaque art in exports: each element the document keeps without modelling it is drawn through
// librsvg, with the document's definitions so its references resolve.
#pragma once

#include <cairo.h>

#include <string>

#include "document/Document.h"

namespace emu {

// Draws the opaque art of one document; the definitions it shares are gathered once, when first
// needed. The document must outlive the painter and stay unchanged while it draws.
class OpaquePainter {
public:
    explicit OpaquePainter(const Document& document) : document_(document) {}

    // Draws `kept` on `cr`, whose space is the document's (y up from the bottom left). Nothing is
    // drawn for an element that draws nothing on its own (definitions, metadata, editor
    // elements) nor for a fragment librsvg cannot load; neither is a failure.
    void Draw(const ArtKept& kept, cairo_t* cr);

private:
    const Document& document_;
    bool gathered_ = false;
    std::string head_;  // the root element's start tag and the definitions, up to the fragment
};

}  // namespace emu
