#include "io/RenderOpaque.h"

#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "io/RenderKept.h"
#include "io/svg/NumberText.h"
#include "io/svg/WriteOpaque.h"
#include "io/svg/XmlText.h"

namespace emu {
namespace {

constexpr std::string_view kSvgPrefix = "svg:";
// Style sheets among them: the elements written back as they stood keep their classes.
constexpr std::array<std::string_view, 10> kDefinitionHolders = {
    "defs", "symbol", "clipPath", "mask", "pattern", "marker", "filter", "linearGradient", "radialGradient", "style"};
constexpr std::string_view kMetadata = "metadata";
// How a link within the file begins in opaque art's text, which quotes attributes with ".
constexpr std::string_view kLink = "href=\"#";

// The element's name without an SVG prefix; empty for a foreign element (editors' own).
std::string_view SvgName(const ArtKept& kept) {
    std::string_view name = ElementName(kept);
    if (name.starts_with(kSvgPrefix)) name.remove_prefix(kSvgPrefix.size());
    // svg:path has become path by now and passes; foo:bar still has its colon and is answered as
    // empty.
    return name.find(':') == std::string_view::npos ? name : std::string_view{};
}

bool HoldsDefinitions(std::string_view name) {
    return std::find(kDefinitionHolders.begin(), kDefinitionHolders.end(), name) != kDefinitionHolders.end();
}

// Opens a group that places the element by its stored matrix; the caller appends the XML and the
// closing tag.
void AppendMatrixGroup(std::string& out, const ArtKept& kept) {
    out += "<g";
    svg::AppendAttribute(out, "transform", svg::MatrixText(kept.ctm));
    out += '>';
}

// Calls `visit` with each art of the document's layers, without recursion.
template <typename Visit>
void EachArt(const Document& document, Visit visit) {
    for (const auto& layer : document.Layers()) {
        const Art* group = layer->group;
        const Art* art = group == nullptr ? nullptr : group->top;
        while (art != nullptr) {
            visit(*art);
            // Children come before the next sibling below. Without either, the loop climbs to the
            // nearest ancestor that has one, and ends on reaching the layer's group.
            if (art->top != nullptr) {
                art = art->top;
                continue;
            }
            while (art != group && art->below == nullptr) art = art->parent;
            art = art == group ? nullptr : art->below;
        }
    }
}

// Calls `id` with each id a link of the opaque `xml` (href, xlink:href) refers to in the file.
void LinkedIds(std::string_view xml, const std::function<void(std::string_view)>& id) {
    for (std::size_t at = xml.find(kLink); at != std::string_view::npos; at = xml.find(kLink, at + 1)) {
        if (at == 0 || (xml[at - 1] != ' ' && xml[at - 1] != ':')) continue;
        const std::size_t first = at + kLink.size(), end = xml.find('"', first);
        if (end == std::string_view::npos) return;
        id(xml.substr(first, end - first));
    }
}

// librsvg lays its texts out on the calling thread's default font map, which Pango makes for each
// thread and destroys as the thread ends, possibly while its own font thread still works for it
// (the drawing threads of bands and tiles end after each picture). Every thread that calls librsvg
// takes one font map made for the process, never destroyed; its callers serialise their calls
// (DrawScope::sharedLock).
void ShareLibrsvgFontMap() {
    static PangoFontMap* const shared = pango_cairo_font_map_new();
    thread_local bool set = false;
    if (set) return;
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(shared));
    set = true;
}

}  // namespace

bool DrawsOnItsOwn(const ArtKept& kept) {
    const std::string_view name = SvgName(kept);
    return !name.empty() && name != kMetadata && !HoldsDefinitions(name);
}

void OpaquePainter::Gather() {
    gathered_ = true;
    const std::string w = svg::Shortest(document_.width), h = svg::Shortest(document_.height);
    head_ = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    svg::AppendFileNamespaces(head_, document_, [](std::string_view n) { return n == "xmlns"; });
    head_ += " width=\"" + w + "pt\" height=\"" + h + "pt\" viewBox=\"0 0 " + w + " " + h + "\">";
    std::unordered_set<std::string> linked;
    EachArt(document_, [&](const Art& art) {
        if (art.kind != host::ArtKind::Unknown || !art.kept) return;
        LinkedIds(art.kept->xml, [&](std::string_view id) { linked.emplace(id); });
        if (!HoldsDefinitions(SvgName(*art.kept))) return;
        AppendMatrixGroup(head_, *art.kept);
        head_ += art.kept->xml;
        head_ += "</g>";
    });
    if (linked.empty()) return;
    // What links refer to among the art drawn on its own, as a <use> draws it: in its own space,
    // without its groups' (opaque art's own transform is in its text).
    std::string referred;
    EachArt(document_, [&](const Art& art) {
        if (art.kind != host::ArtKind::Unknown) {
            if (!art.fileId.empty() && linked.contains(art.fileId)) referred += ReferredSvg(document_, art, art.fileId);
            return;
        }
        if (!art.kept || !DrawsOnItsOwn(*art.kept)) return;
        bool holds = false;
        svg::ScanOpaque(art.kept->xml, [&](std::string_view id) { holds = holds || linked.contains(std::string(id)); });
        if (holds) referred += art.kept->xml;
    });
    if (!referred.empty()) head_ += "<defs>" + referred + "</defs>";
}

void OpaquePainter::Draw(const ArtKept& kept, cairo_t* cr) {
    if (!DrawsOnItsOwn(kept)) return;
    std::string fragment;
    AppendMatrixGroup(fragment, kept);
    fragment += kept.xml;
    fragment += "</g>";
    DrawFragment(fragment, cr);
}

bool OpaquePainter::Draw(const Art& art, cairo_t* cr, const std::function<bool(const Art&)>& keep) {
    const std::string fragment = PlacedSvg(document_, art, keep);
    if (fragment.empty()) return false;
    DrawFragment(fragment, cr);
    return true;
}

void OpaquePainter::DrawFragment(std::string_view fragment, cairo_t* cr) {
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    const double width = document_.width, height = document_.height;
    if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) return;
    if (!gathered_) Gather();
    std::string text = head_;
    text += fragment;
    text += "</svg>";

    ShareLibrsvgFontMap();
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), &error);
    if (handle == nullptr) {
        if (error != nullptr) g_error_free(error);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    cairo_scale(cr, 1, -1);  // the page in points, y down, as the fragment's document takes it
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error) && error != nullptr) g_error_free(error);
    cairo_restore(cr);
    g_object_unref(handle);
}

}  // namespace emu
