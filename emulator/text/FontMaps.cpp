#include "text/FontMaps.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <charconv>
#include <list>
#include <string_view>
#include <vector>

namespace emu {
namespace {

constexpr double kDotsPerInch = 72;

// Each face is asked for by a family name of its own; the substitution below turns that name
// back into the face's families and pins its file, so fontconfig answers that very face.
constexpr std::string_view kFacePrefix = "zidede-face-";

struct PatternUnref {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

// One map and what it was made for; never freed, so the substitution's data outlives the map.
struct Entry {
    FcConfig* config = nullptr;                                      // referenced
    std::vector<std::pair<std::string, int>> faces;                  // file and face index, by catalogue index
    std::vector<std::unique_ptr<FcPattern, PatternUnref>> patterns;  // referenced, by index
    PangoFontMap* map = nullptr;
    std::mutex lock;

    bool Serves(const FontCatalogue& fonts) const {
        if (config != fonts.Config() || faces.size() != static_cast<std::size_t>(fonts.Count())) return false;
        for (std::size_t i = 0; i < faces.size(); ++i) {
            const FontFace* face = fonts.Face(static_cast<std::int32_t>(i));
            if (face->faceIndex != faces[i].second || face->file != faces[i].first) return false;
        }
        return true;
    }
};

void PinFace(FcPattern* pattern, gpointer data) {
    const auto* entry = static_cast<const Entry*>(data);
    FcChar8* requested = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &requested) != FcResultMatch) return;
    const std::string_view family(reinterpret_cast<const char*>(requested));
    if (!family.starts_with(kFacePrefix)) return;
    std::size_t index = 0;
    const char* digits = family.data() + kFacePrefix.size();
    const auto parsed = std::from_chars(digits, family.data() + family.size(), index);
    if (parsed.ec != std::errc() || parsed.ptr != family.data() + family.size() || index >= entry->patterns.size())
        return;
    const FcPattern* face = entry->patterns[index].get();

    FcPatternRemove(pattern, FC_FAMILY, 0);
    std::vector<FcValue> families;
    FcValue value;
    for (int i = 0; FcPatternGet(face, FC_FAMILY, i, &value) == FcResultMatch; ++i) families.push_back(value);
    for (auto it = families.rbegin(); it != families.rend(); ++it) FcPatternAdd(pattern, FC_FAMILY, *it, FcFalse);
    for (const char* object : {FC_FILE, FC_POSTSCRIPT_NAME}) {
        FcPatternDel(pattern, object);
        if (FcPatternGet(face, object, 0, &value) == FcResultMatch) FcPatternAdd(pattern, object, value, FcFalse);
    }
}

// The map is set up before any font is asked of it: its caches are cleared only then, while
// Pango's font thread holds nothing of it.
PangoFontMap* NewMap(Entry& entry) {
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map == nullptr) return nullptr;
    if (!PANGO_IS_FC_FONT_MAP(map)) {
        g_object_unref(map);
        return nullptr;
    }
    PangoFcFontMap* fcMap = PANGO_FC_FONT_MAP(map);
    pango_fc_font_map_set_config(fcMap, entry.config);
    pango_fc_font_map_set_default_substitute(fcMap, PinFace, &entry, nullptr);
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), kDotsPerInch);
    return map;
}

std::mutex registryLock;
std::list<Entry>& Registry() {
    static auto* entries = new std::list<Entry>;  // never destroyed: Pango's thread may outlive main
    return *entries;
}

}  // namespace

SharedFontMap FontMapFor(const FontCatalogue& fonts) {
    if (fonts.Count() == 0) return {};
    const std::lock_guard<std::mutex> hold(registryLock);
    std::list<Entry>& entries = Registry();
    for (Entry& entry : entries)
        if (entry.Serves(fonts)) return {entry.map, entry.map ? &entry.lock : nullptr};

    Entry& entry = entries.emplace_back();
    entry.config = fonts.Config();
    if (entry.config != nullptr) FcConfigReference(entry.config);
    for (std::int32_t i = 0; i < fonts.Count(); ++i) {
        const FontFace* face = fonts.Face(i);
        entry.faces.emplace_back(face->file, face->faceIndex);
        auto* pattern = const_cast<FcPattern*>(fonts.Pattern(i));
        FcPatternReference(pattern);
        entry.patterns.emplace_back(pattern);
    }
    entry.map = NewMap(entry);
    return {entry.map, entry.map ? &entry.lock : nullptr};
}

std::string FontMapFaceFamily(std::int32_t index) { return std::string(kFacePrefix) + std::to_string(index); }

}  // namespace emu
