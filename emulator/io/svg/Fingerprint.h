// What the document holds of one art, in three parts, so that the writer tells what a session
// changed since the art was read: its geometry, its paint and style, and the rest.
#pragma once

#include <cstdint>

#include "document/Document.h"

namespace emu::svg {

struct ArtFingerprint {
    std::uint64_t geometry = 0;  // anchors, closedness, subpaths; a text's matrix, characters and runs
    std::uint64_t paint = 0;     // a path's style and paint
    std::uint64_t meta = 0;      // name, tags, lock, opacity, id; a layer's title, shown, locked, colour, current
    bool operator==(const ArtFingerprint&) const = default;
};

// The art's fingerprint now. `layer` is the layer whose group `art` is, null for other art. A group
// made from a text element of several lines (ArtKept::element "text") counts its texts as its
// geometry; other groups have none.
ArtFingerprint FingerprintOf(const Document& document, const Art& art, const Layer* layer);

// The fingerprint kept with the art when it was read.
inline ArtFingerprint ReadFingerprint(const ArtKept& kept) { return {kept.geometry, kept.paint, kept.meta}; }
inline void KeepFingerprint(ArtKept& kept, const ArtFingerprint& print) {
    kept.geometry = print.geometry;
    kept.paint = print.paint;
    kept.meta = print.meta;
}

}  // namespace emu::svg
