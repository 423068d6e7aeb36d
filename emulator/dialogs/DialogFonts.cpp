/*
 * Maps a dialog font number to a text style: a pixel size, and a face whose name is built from the
 * bold, italic and fixed-width traits and looked up in the catalogue. A number that matches none
 * of the tests gives plain DejaVu Sans at the dialog size.
 */
#include "dialogs/DialogFonts.h"

#include <string>

#include "host/DrawerSuite.h"

namespace emu {

TextStyle DialogFontStyle(const FontCatalogue& fonts, std::int32_t font) {
    TextStyle style;
    style.size = font == host::kSmallPaletteFont ? kSmallPaletteFontPixels
                 : font == host::kPaletteFont    ? kPaletteFontPixels
                                                 : kDialogFontPixels;
    const bool bold = font == host::kBoldDialogFont || font == host::kBoldPaletteFont ||
                      font == host::kBoldItalicDialogFont || font == host::kBoldItalicPaletteFont ||
                      font == host::kBoldFixedWidthFont || font == host::kBoldItalicFixedWidthFont;
    const bool italic = font == host::kItalicDialogFont || font == host::kItalicPaletteFont ||
                        font == host::kBoldItalicDialogFont || font == host::kBoldItalicPaletteFont ||
                        font == host::kItalicFixedWidthFont || font == host::kBoldItalicFixedWidthFont;
    // The range test needs the fixed-width numbers to be consecutive, with plain first and bold
    // italic last.
    const bool fixed = font >= host::kFixedWidthFont && font <= host::kBoldItalicFixedWidthFont;
    std::string face = fixed ? "DejaVu Sans Mono" : "DejaVu Sans";
    // Bold italic gives "DejaVu Sans Bold Oblique", italic alone "DejaVu Sans Oblique".
    if (bold || italic)
        face += std::string(" ") + (bold ? "Bold" : "") + (bold && italic ? " " : "") + (italic ? "Oblique" : "");
    style.font = fonts.Find(face);
    return style;
}

}  // namespace emu
