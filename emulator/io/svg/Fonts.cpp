/*
 * Resolves a text's font properties to the index of an installed face, and describes a face as CSS
 * in the other direction. Find answers from a cache and on a miss runs Match, which has Load fill
 * one record per face before it reads them. Match then widens its search step by step: exact name,
 * listed families, fontconfig's substitutes, and at last the default face's family. Names are
 * lowered in Load, FamilyNames and Substitutes alike, so families compare by plain equality. CssOf
 * and FamilyValue keep no state and work without the matcher.
 */
#include "io/svg/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "io/svg/Tokens.h"

namespace emu::svg {
namespace {

constexpr std::size_t kMaxCached = 10'000;  // answers kept before the cache starts over
// Match scores: a slant mismatch outweighs any width difference, which outweighs any weight's.
constexpr double kSlantWeight = 1e6, kStretchWeight = 1e3;
constexpr int kLightest = 100, kBoldest = 900, kWeightStep = 100;
constexpr int kNormalWidth = 100;

FontSlant SlantOf(int fontconfigSlant) {
    // Oblique is tested first because its constant is the larger: 110 gives Oblique, 100 Italic, 0
    // Normal.
    return fontconfigSlant >= FC_SLANT_OBLIQUE  ? FontSlant::Oblique
           : fontconfigSlant >= FC_SLANT_ITALIC ? FontSlant::Italic
                                                : FontSlant::Normal;
}

// The family names fontconfig's configuration gives for `families`, in its order of preference
// (each name followed by its aliases, then the defaults), in lower case; empty without a config.
std::vector<std::string> Substitutes(FcConfig* config, const std::vector<std::string>& families) {
    std::vector<std::string> names;
    if (config == nullptr) return names;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return names;
    for (const std::string& family : families)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (FcConfigSubstitute(config, pattern, FcMatchPattern)) {
        FcDefaultSubstitute(pattern);
        FcChar8* family = nullptr;
        // The strings belong to the pattern, so they are copied here, before it is destroyed.
        for (int k = 0; FcPatternGetString(pattern, FC_FAMILY, k, &family) == FcResultMatch; ++k)
            names.push_back(LowerCopy(reinterpret_cast<const char*>(family)));
    }
    FcPatternDestroy(pattern);
    return names;
}

}  // namespace

std::int32_t FontMatcher::Find(std::string_view exact, std::string_view families, int weight, FontSlant slant,
                               double stretch) {
    std::string key;
    // The NULs keep the two texts apart: without them "ab" with "c" and "a" with "bc" would share
    // one key.
    key.append(exact).append(1, '\0').append(families).append(1, '\0');
    key += std::to_string(weight) + "/" + std::to_string(static_cast<int>(slant)) + "/" + std::to_string(stretch);
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    const std::int32_t face = Match(exact, families, weight, slant, stretch);
    // Everything is dropped at once, and before the insertion, so that the new answer stays.
    if (cache_.size() > kMaxCached) cache_.clear();
    cache_.emplace(std::move(key), face);
    return face;
}

// Fills info_ once, with a face's record at the face's own index, so the catalogue's faces must
// keep their number and order afterwards. An empty catalogue leaves info_ empty and the next call
// tries again.
void FontMatcher::Load() {
    if (!info_.empty() || fonts_.Count() == 0) return;
    info_.resize(static_cast<std::size_t>(fonts_.Count()));
    for (std::int32_t i = 0; i < fonts_.Count(); ++i) {
        Info& info = info_[static_cast<std::size_t>(i)];
        // The face's own family goes in first, so every record has a front() even without a
        // pattern; Match's last step relies on it.
        info.families.push_back(LowerCopy(fonts_.Face(i)->family));
        const FcPattern* pattern = fonts_.Pattern(i);
        if (pattern == nullptr) continue;
        FcPattern* p = const_cast<FcPattern*>(pattern);
        FcChar8* family = nullptr;
        for (int k = 0; FcPatternGetString(p, FC_FAMILY, k, &family) == FcResultMatch; ++k)
            info.families.push_back(LowerCopy(reinterpret_cast<const char*>(family)));
        double value = 0;
        // fontconfig has its own weight scale (80 regular, 200 bold), converted here to the 400
        // and 700 that requests use. A property that cannot be read leaves the default in Info.
        if (FcPatternGetDouble(p, FC_WEIGHT, 0, &value) == FcResultMatch) info.weight = FcWeightToOpenTypeDouble(value);
        int integer = 0;
        if (FcPatternGetInteger(p, FC_SLANT, 0, &integer) == FcResultMatch) info.slant = SlantOf(integer);
        // fontconfig's widths are already percentages of normal, so they compare with `stretch`
        // directly.
        if (FcPatternGetInteger(p, FC_WIDTH, 0, &integer) == FcResultMatch) info.stretch = integer;
    }
}

std::int32_t FontMatcher::Match(std::string_view exact, std::string_view familyList, int weight, FontSlant slant,
                                double stretch) {
    Load();
    const std::vector<std::string> families = FamilyNames(familyList);
    const auto hasFamily = [&](const Info& info, const std::string& family) {
        return std::find(info.families.begin(), info.families.end(), family) != info.families.end();
    };
    // An exact name counts only while its face is of a listed family: otherwise the list decides.
    // Weight, slant and stretch are not compared on this path.
    if (!exact.empty()) {
        const std::int32_t face = fonts_.Find(exact);
        if (face >= 0) {
            const Info& info = info_[static_cast<std::size_t>(face)];
            if (families.empty() ||
                std::any_of(families.begin(), families.end(), [&](const std::string& f) { return hasFamily(info, f); }))
                return face;
        }
    }
    // CSS matching, simplified: slant first, then width, then weight.
    const auto best = [&](const std::string& family) {
        std::int32_t found = -1;
        double bestScore = 0;
        for (std::size_t i = 0; i < info_.size(); ++i) {
            const Info& info = info_[i];
            if (!hasFamily(info, family)) continue;
            // For a slanted request the other slanted kind costs 1 and an upright face 2; for an
            // upright request a slanted face costs 3. Scores are compared within one request only,
            // so the 3 never competes with the 1 or 2.
            double slantPenalty = 0;
            if (info.slant != slant)
                slantPenalty = (slant != FontSlant::Normal && info.slant != FontSlant::Normal) ? 1
                               : slant != FontSlant::Normal                                    ? 2
                                                                                               : 3;
            // Asked for upright, 700 and 100: an upright face of 700 and width 75 scores 25 * 1000
            // = 25000, one of 400 and width 100 scores 300 and wins.
            const double score = slantPenalty * kSlantWeight + std::fabs(info.stretch - stretch) * kStretchWeight +
                                 std::fabs(info.weight - weight);
            // The first candidate is taken whatever its score; on a tie the lower index stays.
            if (found < 0 || score < bestScore) {
                found = static_cast<std::int32_t>(i);
                bestScore = score;
            }
        }
        return found;
    };
    // The order of the list outranks style: an earlier family with any face wins over a later one
    // that fits better.
    for (const std::string& family : families)
        if (const std::int32_t face = best(family); face >= 0) return face;
    // None is installed: the first installed family fontconfig puts in their place (a metric
    // twin, what "serif" or "monospace" stand for), as Pango, and so librsvg, finds it.
    for (const std::string& family : Substitutes(fonts_.Config(), families))
        if (const std::int32_t face = best(family); face >= 0) return face;
    // No family is installed: the default face's family, in the weight and slant asked for.
    const std::int32_t fallback = std::max(fonts_.DefaultFace(), 0);
    const std::int32_t styled = best(info_[static_cast<std::size_t>(fallback)].families.front());
    return styled >= 0 ? styled : fallback;
}

std::vector<std::string> FamilyNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        // A comma inside quotes does not end the name; a quote left open runs to the end of the
        // list.
        std::size_t end = 0;
        char quote = 0;
        for (; end < list.size(); ++end) {
            if (quote) {
                if (list[end] == quote) quote = 0;
            } else if (list[end] == '"' || list[end] == '\'') {
                quote = list[end];
            } else if (list[end] == ',') {
                break;
            }
        }
        std::string_view name = Trim(list.substr(0, end));
        // Without a comma `end` is the list's size, and the min keeps the removal in range; the
        // list is then empty and the loop ends.
        list.remove_prefix(std::min(end + 1, list.size()));
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
            name = name.substr(1, name.size() - 2);
        std::string unescaped;
        for (std::size_t i = 0; i < name.size(); ++i) {
            // The backslash is dropped and the character after it kept; a lone one at the end
            // stays.
            if (name[i] == '\\' && i + 1 < name.size()) ++i;
            unescaped += Lower(name[i]);
        }
        // Runs of spaces in an unquoted name count as one.
        std::string collapsed;
        // Quotes are gone by now, so quoted names collapse too: "'DejaVu  Sans', serif" gives
        // "dejavu sans" and "serif".
        for (char c : unescaped)
            if (!(IsSpace(c) && (collapsed.empty() || collapsed.back() == ' '))) collapsed += IsSpace(c) ? ' ' : c;
        if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
        if (!collapsed.empty()) names.push_back(std::move(collapsed));
    }
    return names;
}

FontCss CssOf(const FontCatalogue& fonts, std::int32_t index) {
    FontCss css;
    const FontFace* face = fonts.Face(index);
    if (face == nullptr) return css;
    css.family = face->family;
    FcPattern* pattern = const_cast<FcPattern*>(fonts.Pattern(index));
    if (pattern == nullptr) return css;
    double weight = 0;
    // Rounds to the nearest hundred, then clamps: 350 becomes 400, 40 rounds to 0 and becomes 100,
    // 1000 becomes 900.
    if (FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch)
        css.weight =
            std::clamp(static_cast<int>(std::lround(FcWeightToOpenTypeDouble(weight) / kWeightStep)) * kWeightStep,
                       kLightest, kBoldest);
    int slant = 0;
    if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch) {
        const FontSlant kind = SlantOf(slant);
        css.style = kind == FontSlant::Oblique ? "oblique" : kind == FontSlant::Italic ? "italic" : nullptr;
    }
    int width = kNormalWidth;
    if (FcPatternGetInteger(pattern, FC_WIDTH, 0, &width) == FcResultMatch && width != kNormalWidth) {
        // fontconfig's widths, each with its CSS keyword.
        static constexpr std::pair<int, const char*> kWidths[] = {
            {50, "ultra-condensed"}, {63, "extra-condensed"}, {75, "condensed"},
            {87, "semi-condensed"},  {100, nullptr},          {113, "semi-expanded"},
            {125, "expanded"},       {150, "extra-expanded"}, {200, "ultra-expanded"}};
        std::size_t best = 0;
        // On a tie the narrower entry stays, as it comes first: 69 is 6 from both 63 and 75 and
        // gives "extra-condensed". A width nearest 100, such as 98, gives null.
        for (std::size_t i = 1; i < std::size(kWidths); ++i)
            if (std::abs(kWidths[i].first - width) < std::abs(kWidths[best].first - width)) best = i;
        css.stretch = kWidths[best].second;
    }
    return css;
}

// Checks that each word, parted by single spaces, could stand as an identifier, and quotes the
// whole name otherwise. "Sans 3" is quoted since a word starts with a digit; "Sans3" stays bare.
std::string FamilyValue(const std::string& family) {
    bool bare = !family.empty();
    bool wordStart = true;
    for (char c : family) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
                            static_cast<unsigned char>(c) >= 0x80;
        const bool digit = IsDigit(c);
        if (c == ' ') {
            // A leading or doubled space would be lost in a bare name, so it forces quotes.
            if (wordStart) bare = false;
            wordStart = true;
        } else if (letter || (digit && !wordStart)) {
            wordStart = false;
        } else {
            bare = false;
        }
    }
    // Still at a word's start here means that the name is empty or ends in a space.
    if (wordStart) bare = false;
    if (bare) return family;
    std::string quoted = "'";
    for (char c : family) {
        // The delimiter and the backslash need escaping inside the quotes: A'B becomes 'A\'B'.
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace emu::svg
