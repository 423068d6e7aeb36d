// The process's Pango font maps: one for each fontconfig configuration and list of faces, made
// when a layout first needs it and kept for the life of the process. Pango's font thread may
// still hold a request of a map after the map's last use; a map that is never cleared nor
// destroyed is never torn down under it.
#pragma once

#include <pango/pango.h>

#include <mutex>

#include "text/FontCatalogue.h"

namespace emu {

// A font map shared by every layout over the same fonts. It is not thread-safe: whoever uses
// it, or anything made from it (contexts, layouts, fonts, glyph items), holds `lock`.
struct SharedFontMap {
    PangoFontMap* map = nullptr;  // owned by the process; null when there is none
    std::mutex* lock = nullptr;   // null with no map
};

// The map of `fonts`' configuration and faces, built on the first call for them, at 72 dots an
// inch, each face asked for by the family name FontMapFaceFamily gives it. Catalogues listing the
// same faces from the same configuration share one. No map (null) for a catalogue without a font
// or when Pango gives no fontconfig font map. Thread-safe.
SharedFontMap FontMapFor(const FontCatalogue& fonts);

// The family name under which face `index` of a catalogue is asked of its font map: the map
// answers exactly that face, with its own families for any character it lacks.
std::string FontMapFaceFamily(std::int32_t index);

}  // namespace emu
