// Fonts as SVG names them: the installed face that a text's font properties ask for, and the CSS
// properties that name a face to browsers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/FontCatalogue.h"

namespace emu::svg {

enum class FontSlant : std::uint8_t { Normal, Italic, Oblique };

// Finds faces in one catalogue, which must outlive it; answers are remembered.
class FontMatcher {
public:
    explicit FontMatcher(const FontCatalogue& fonts) : fonts_(fonts) {}

    // The face named `exact` (a full or PostScript name, as data-font holds it) while it is of a
    // family of `families` or that list is empty; else the best of the first family of the CSS
    // list that is installed (slant first, then width, then weight, CSS-like); else the best of
    // the first installed family the catalogue's fontconfig configuration puts in the list's place
    // (its aliases and defaults); else the default face's family in that slant, width and weight.
    // `weight` is 1..1000, `stretch` a percentage. The catalogue must hold a face.
    std::int32_t Find(std::string_view exact, std::string_view families, int weight, FontSlant slant, double stretch);

private:
    struct Info {
        std::vector<std::string> families;  // lower case
        double weight = 400;
        FontSlant slant = FontSlant::Normal;
        double stretch = 100;
    };

    void Load();
    std::int32_t Match(std::string_view exact, std::string_view families, int weight, FontSlant slant, double stretch);

    const FontCatalogue& fonts_;
    std::vector<Info> info_;  // per face, loaded on first use
    std::unordered_map<std::string, std::int32_t> cache_;
};

// A font-family list as names in lower case, quotes and escapes gone, runs of spaces as one;
// empty names are dropped.
std::vector<std::string> FamilyNames(std::string_view list);

struct FontCss {
    std::string family;
    int weight = 400;
    const char* style = nullptr;    // null: normal
    const char* stretch = nullptr;  // null: normal
};

// The CSS that names a face to a browser (its family, weight rounded to a hundred, style and
// the nearest width keyword); the defaults with an empty family when there is no such face.
FontCss CssOf(const FontCatalogue& fonts, std::int32_t face);

// A family name as font-family holds it: bare when it is a run of CSS identifiers, else quoted.
std::string FamilyValue(const std::string& family);

}  // namespace emu::svg
