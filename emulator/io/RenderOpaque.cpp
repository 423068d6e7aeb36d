/*
 * Draws an element that the document keeps only as XML by wrapping it in a complete SVG document
 * of page size and rendering that through librsvg. The root tag and the shared definitions are
 * gathered for the first element that can be drawn, and each draw then appends its own fragment to
 * a copy of them. librsvg is resolved at run time; when it or a needed function is absent, nothing
 * is drawn and no error is reported.
 */
#include "io/RenderOpaque.h"

#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "io/svg/NumberText.h"
#include "io/svg/WriteOpaque.h"
#include "io/svg/XmlText.h"

namespace emu {
namespace {

constexpr std::string_view kSvgPrefix = "svg:";
constexpr std::array<std::string_view, 9> kDefinitionHolders = {
    "defs", "symbol", "clipPath", "mask", "pattern", "marker", "filter", "linearGradient", "radialGradient"};
constexpr std::string_view kMetadata = "metadata";

// librsvg, loaded on first use so that a host that never meets opaque art never maps it.
struct Rsvg {
    // decltype takes the type from the header without evaluating anything, so these members create
    // no link-time need for librsvg or GLib.
    decltype(&rsvg_handle_new_from_data) load = nullptr;
    decltype(&rsvg_handle_render_document) render = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    bool Ready() const { return load != nullptr && render != nullptr && unref != nullptr && freeError != nullptr; }
};
constexpr const char* kRsvgLibrary = "librsvg-2.so.2";

const Rsvg& Library() {
    // Initialised once, by the first call, even with several threads; a failed load is kept too
    // and not retried. The handle is not closed, so the pointers stay valid.
    static const Rsvg library = [] {
        Rsvg found;
        void* handle = dlopen(kRsvgLibrary, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return found;
        found.load = reinterpret_cast<decltype(found.load)>(dlsym(handle, "rsvg_handle_new_from_data"));
        found.render = reinterpret_cast<decltype(found.render)>(dlsym(handle, "rsvg_handle_render_document"));
        // dlsym also searches the libraries librsvg depends on, which is how the GLib functions
        // are found through its handle.
        found.unref = reinterpret_cast<decltype(found.unref)>(dlsym(handle, "g_object_unref"));
        found.freeError = reinterpret_cast<decltype(found.freeError)>(dlsym(handle, "g_error_free"));
        return found;
    }();
    return library;
}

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

}  // namespace

void OpaquePainter::Draw(const ArtKept& kept, cairo_t* cr) {
    const std::string_view name = SvgName(kept);
    if (name.empty() || name == kMetadata || HoldsDefinitions(name)) return;
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    const double width = document_.width, height = document_.height;
    if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) return;
    if (!gathered_) {
        gathered_ = true;
        const std::string w = svg::Shortest(width), h = svg::Shortest(height);
        head_ = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
        svg::AppendFileNamespaces(head_, document_, [](std::string_view n) { return n == "xmlns"; });
        // Size and viewBox share their numbers, so one unit is one point: a 612 by 792 page gets
        // the viewBox 0 0 612 792.
        head_ += " width=\"" + w + "pt\" height=\"" + h + "pt\" viewBox=\"0 0 " + w + " " + h + "\">";
        EachArt(document_, [this](const Art& art) {
            // Hidden layers are searched too, since a visible element may refer to a definition
            // kept there.
            if (art.kind != host::ArtKind::Unknown || !art.kept || !HoldsDefinitions(SvgName(*art.kept))) return;
            AppendMatrixGroup(head_, *art.kept);
            head_ += art.kept->xml;
            head_ += "</g>";
        });
    }
    std::string text = head_;
    AppendMatrixGroup(text, kept);
    text += kept.xml;
    text += "</g></svg>";

    const Rsvg& rsvg = Library();
    if (!rsvg.Ready()) return;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg.load(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), &error);
    if (handle == nullptr) {
        if (error != nullptr) rsvg.freeError(error);
        return;
    }
    // With a height of 792, y 100 in the fragment lands at y 692 in the document.
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    cairo_scale(cr, 1, -1);  // the page in points, y down, as the fragment's document takes it
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg.render(handle, cr, &viewport, &error) && error != nullptr) rsvg.freeError(error);
    cairo_restore(cr);
    rsvg.unref(handle);
}

}  // namespace emu
