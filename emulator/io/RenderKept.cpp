#include "io/RenderKept.h"

#include <algorithm>
#include <array>

#include "io/RenderOpaque.h"
#include "io/SvgWriter.h"
#include "io/svg/Tokens.h"

namespace emu {
namespace {

// The kept properties that make librsvg draw the art.
constexpr std::array<std::string_view, 7> kEffects = {"clip-path",    "mask",       "filter",    "marker",
                                                      "marker-start", "marker-mid", "marker-end"};
constexpr std::string_view kNone = "none";

bool IsEffect(std::string_view name) { return std::find(kEffects.begin(), kEffects.end(), name) != kEffects.end(); }

// Opaque art that only defines (given to librsvg apart) is not drawn among the art.
bool Drawn(const Art& art) { return art.kind != host::ArtKind::Unknown || (art.kept && DrawsOnItsOwn(*art.kept)); }

}  // namespace

bool DrawnThroughLibrsvg(const Art& art) {
    if (art.kind == host::ArtKind::Unknown || !art.kept) return false;
    if (art.kept->paintedApart) return true;
    for (const auto& [name, value] : art.kept->attributes)
        if (IsEffect(name) && !svg::Trim(value).empty() && svg::Trim(value) != kNone) return true;
    return false;
}

bool UnderLibrsvg(const Art& art) {
    for (const Art* at = &art; at != nullptr; at = at->parent)
        if (DrawnThroughLibrsvg(*at)) return true;
    return false;
}

std::string PlacedSvg(const Document& document, const Art& art, const std::function<bool(const Art&)>& keep) {
    ArtSvgOptions options;
    options.children = [&keep](const Art& child) { return Drawn(child) && (!keep || keep(child)); };
    options.written = Drawn;
    options.opacity = false;
    return WriteArtSvg(document, art, options);
}

std::string ReferredSvg(const Document& document, const Art& art, std::string_view id) {
    (void)id;  // the art's own: the id the file gave it
    ArtSvgOptions options;
    options.written = Drawn;
    options.placed = false;
    return WriteArtSvg(document, art, options);
}

}  // namespace emu
