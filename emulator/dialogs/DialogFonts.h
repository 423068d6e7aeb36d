// The dialog fonts as faces and sizes: each host::DialogFont is a pinned DejaVu face at a fixed
// pixel size, the one style both the measure of dialog texts and their drawing use.
#pragma once

#include <cstdint>

#include "text/FontCatalogue.h"
#include "text/TextLayout.h"

namespace emu {

// The pixel sizes: host::kPaletteFont and host::kSmallPaletteFont have their own, every other
// font is kDialogFontPixels.
inline constexpr float kDialogFontPixels = 12;
inline constexpr float kPaletteFontPixels = 11;
inline constexpr float kSmallPaletteFontPixels = 9;

// The text style of dialog font `font` (host::DialogFont) in `fonts`: DejaVu Sans, or DejaVu Sans
// Mono for the fixed-width fonts, Bold and Oblique as the font says, at its pixel size (one text
// unit a pixel). A number that is no dialog font is the default font. A face missing from the
// catalogue gives index -1, which the text layout takes as its default face.
TextStyle DialogFontStyle(const FontCatalogue& fonts, std::int32_t font);

}  // namespace emu
