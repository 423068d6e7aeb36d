// The replay of display lists with cairo: what drawers recorded, drawn as a person sees it, on
// any cairo surface. The one drawing behind the host's pictures of dialogs and items.
#pragma once

#include <cairo.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DisplayList.h"
#include "dialogs/ResourcePictures.h"
#include "text/TextLayout.h"

namespace emu {

// Replays `records` in order into `cr`, whose user space is taken as the list's pixels: pixel
// (h, v) covers [h, h + 1) by [v, v + 1). Each record is clipped to its `clip` and drawn in its
// colour:
// - fillRect, fillOval and clear cover the pixels of `rect` up to, not including, bottom and right;
//   frameRect and frameOval are one pixel wide inside it; a line, one pixel wide, covers its end
//   pixels; polygons run through the centres of their points' pixels, a filled one covering its
//   frame's pixels too.
// - sunkenRect and raisedRect draw the one-pixel edges inside `rect` in the standard shadow and
//   light colours (sunken: shadow top and left; raised: light top and left); the top-right and
//   bottom-left corner pixels belong to the bottom and right edges. invertRect inverts the colours
//   inside `rect`.
// - Texts are laid out in the record's dialog font (DialogFontStyle): text from points[0], the
//   left end of its baseline; textInBox clipped to `rect`, placed by its justification, broken at
//   line ends (CR, LF or both), wrapped at spaces to the box's width when the box is two lines
//   high or more and then laid from its top, else its first line centred on the box's height.
// - Pictures and icons are the plug-in's SVG resources drawn from `pictures` with their top-left
//   corner at points[0] (DrawResourcePicture); the recoloured form of a picture is drawn as the
//   plain one, the host's dialog colours being the standard colours pictures are drawn for. A
//   resource left out draws nothing.
// Records that cannot be drawn (missing points, an empty rectangle, a coordinate beyond
// kFarthestPixel) are skipped; the context never falls into an error state because of them.
void ReplayDisplayList(std::span<const DrawRecord> records, ResourcePictures& pictures, const TextLayout& layout,
                       cairo_t* cr);

// The lines a text record shows in a box (as the replay lays out textInBox): broken at line ends,
// wrapped at spaces to the box's width when the box is two lines high or more (`wrapped`), each
// `lineHeight` pixels high in the dialog font `font`.
struct BoxLines {
    std::vector<std::string> lines;
    double lineHeight = 0;
    bool wrapped = false;
};
BoxLines LinesInBox(std::string_view text, const host::PixelRect& box, std::int32_t font, const TextLayout& layout);

// Coordinates are held within this distance of the origin, far beyond any picture: rectangles
// are cut to it, records with a point beyond it are skipped.
inline constexpr std::int32_t kFarthestPixel = 1 << 22;

}  // namespace emu
