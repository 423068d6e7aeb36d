// Modelled art as SVG for librsvg: art that keeps a clip path, a mask, a filter or markers from its
// file, and art a <use> refers to, written in the user space its file drew it in, so that what it
// refers to means there what it meant in the file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "document/Document.h"

namespace emu {

// True when `art` (not opaque) keeps a `clip-path`, `mask`, `filter`, `marker`, `marker-start`,
// `marker-mid` or `marker-end` other than `none`, or paint the document does not model
// (ArtKept::paintedApart): it is drawn, with all it holds, through librsvg.
bool DrawnThroughLibrsvg(const Art& art);

// True when `art` or art around it (its groups, its layer's) is drawn through librsvg.
bool UnderLibrsvg(const Art& art);

// `art` and all it holds as SVG content of a page whose user units are points, y down (the page of
// OpaquePainter): its element in its own user space, under its own transform, inside a group that
// maps the space it was placed in (ArtKept::ctm), with its kept attributes; paths, compound paths,
// groups, texts and opaque art in it with their paint (colours, gradients, references kept from the
// file), strokes in their space's units and opacities, but not `art`'s own opacity, which the
// caller composites. `keep`, when not null, tells which of `art`'s children are written. Empty
// when `art`'s space cannot be mapped back (not finite, not invertible); art inside whose space
// cannot be is left out.
std::string PlacedSvg(const Document& document, const Art& art, const std::function<bool(const Art&)>& keep = {});

// `art` as the element a <use> refers to, among definitions: with `id`, in its own user space
// under its own transform, without the spaces of the groups around it (which a use does not
// apply), with its opacity. Empty as PlacedSvg.
std::string ReferredSvg(const Document& document, const Art& art, std::string_view id);

}  // namespace emu
