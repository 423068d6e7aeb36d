/*
 * Decides what of an element's source text can be copied back and what the writer must write anew
 * because the document changed. WrittenAgain holds that rule; AppendSourceAttributes applies it to
 * attributes and, through StyleKept, to the declarations inside `style`. AppendSourceElement
 * instead puts back a whole element with its content, at most without its opacity.
 * AppendInheritedAttributes copies what an element passes on to its content, by a separate list of
 * exclusions. Inverse and SameSpace are the matrix helpers for moving between user spaces and
 * comparing them.
 */
#include "io/svg/WriteSource.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "io/svg/Tokens.h"
#include "io/svg/XmlText.h"

namespace emu::svg {
namespace {

// Geometry of shapes; the host's own record of it.
constexpr std::string_view kGeometry[] = {
    "d", "points", "x",  "y",  "width", "height",     "rx",     "ry",           "cx",           "cy",
    "r", "x1",     "y1", "x2", "y2",    "pathLength", "data-d", "data-corners", "data-compound"};
// What other editors keep beside geometry, which a changed geometry contradicts: Inkscape's shape
// parameters (`sodipodi:type` and the rest, but the lock) and its original path and effects.
constexpr std::string_view kEditorGeometry[] = {"inkscape:original-d", "inkscape:path-effect",
                                                "inkscape:flatsided",  "inkscape:rounded",
                                                "inkscape:randomized", "inkscape:connector-curvature"};
// Paint and style of a path: presentation attributes (and CSS properties) and the host's records.
constexpr std::string_view kPaint[] = {"fill",
                                       "stroke",
                                       "fill-opacity",
                                       "stroke-opacity",
                                       "fill-rule",
                                       "stroke-width",
                                       "stroke-linecap",
                                       "stroke-linejoin",
                                       "stroke-miterlimit",
                                       "stroke-dasharray",
                                       "stroke-dashoffset",
                                       "color",
                                       "data-fill",
                                       "data-stroke",
                                       "data-stroke-style",
                                       "data-miterlimit",
                                       "data-overprint",
                                       "data-clip",
                                       "data-resolution",
                                       "data-stroke-width"};
// Name, tags, lock, opacity.
constexpr std::string_view kMeta[] = {"opacity",     "data-name",      "data-name-json",      "data-tags",
                                      "data-locked", "inkscape:label", "sodipodi:insensitive"};
// A layer's own.
constexpr std::string_view kLayer[] = {"inkscape:groupmode", "display",           "data-layer",   "data-layer-json",
                                       "data-layer-locked",  "data-layer-colour", "data-current", "visibility"};
// A text's: its place, its runs' features and characters.
constexpr std::string_view kText[] = {"x",
                                      "y",
                                      "dx",
                                      "dy",
                                      "rotate",
                                      "transform",
                                      "text-anchor",
                                      "xml:space",
                                      "font",
                                      "font-family",
                                      "font-weight",
                                      "font-style",
                                      "font-stretch",
                                      "font-size",
                                      "font-variant",
                                      "letter-spacing",
                                      "word-spacing",
                                      "baseline-shift",
                                      "textLength",
                                      "lengthAdjust",
                                      "data-font",
                                      "data-tracking",
                                      "data-matrix",
                                      "data-paragraph",
                                      "data-text-json"};

// The match is exact and case-sensitive, as XML names are; StyleKept lowers CSS property names
// before they get here.
template <std::size_t N>
bool In(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Matrices nearer than this (relative to their size) are the same space.
constexpr double kSameSpaceTolerance = 1e-9;

}  // namespace

// True means the source's value must not be copied. The order of the tests matters: layers and
// groups return before paint and geometry are looked at, so a group's `fill` is copied even when
// `changed.paint` is set. Opacity is also in kMeta, so either flag drops it.
bool WrittenAgain(std::string_view name, const Changed& changed, Role role) {
    if (name == "id") return true;
    if (changed.opacity && name == "opacity") return true;
    if (changed.meta && In(kMeta, name)) return true;
    if (role == Role::Layer) return changed.meta && In(kLayer, name);
    if (role == Role::Group) return false;
    if (changed.paint && In(kPaint, name)) return true;
    // Either change drops both tables for a text. A new fill alone, for instance, also drops
    // `font-size` and `x`, so the writer has to supply place, font and paint together.
    if (role == Role::Text) return (changed.geometry || changed.paint) && (In(kText, name) || In(kPaint, name));
    if (changed.geometry) {
        if (In(kGeometry, name) || In(kEditorGeometry, name)) return true;
        // Other shape parameters, such as `sodipodi:cx`, would contradict the new outline. The
        // lock does not depend on geometry; it is in kMeta and goes when `changed.meta` is set.
        if (name.starts_with("sodipodi:") && name != "sodipodi:insensitive") return true;
    }
    return false;
}

// Filters a style declaration by declaration with the rule used for attributes. With only paint
// changed on a shape, "fill:red; mix-blend-mode:multiply;" becomes "mix-blend-mode:multiply". The
// result is empty when nothing survives, and callers then leave the attribute out or hand on an
// empty string.
std::string StyleKept(std::string_view style, const Changed& changed, Role role) {
    std::string kept;
    while (!style.empty()) {
        const std::size_t end = std::min(style.find(';'), style.size());
        const std::string_view declaration = Trim(style.substr(0, end));
        // Without a further semicolon `end` is the size, and `end + 1` would be past it, which
        // remove_prefix does not allow. The clamp empties the view and so ends the loop.
        style.remove_prefix(std::min(end + 1, style.size()));
        const std::size_t colon = declaration.find(':');
        if (declaration.empty()) continue;
        if (colon != std::string_view::npos) {
            // CSS property names ignore case, so "FILL:red" has to match the table's "fill". A
            // piece without a colon has no property to test and is kept as it stands.
            const std::string property = LowerCopy(Trim(declaration.substr(0, colon)));
            // Properties only: a declaration of an attribute that is no property (x, d) stays.
            if (property != "id" && WrittenAgain(property, changed, role)) continue;
        }
        if (!kept.empty()) kept += ';';
        kept += declaration;
    }
    return kept;
}

// With `style` given, the surviving declarations are handed to the caller instead of being
// written, so that it can join its own to them and still write one `style` attribute. *style is
// left untouched when the source has no such attribute, so the caller must initialise it.
void AppendSourceAttributes(std::string& out, const ArtKept& kept, const Changed& changed, Role role,
                            bool transformWritten, std::string* style) {
    for (const auto& [name, value] : kept.source) {
        // `transform` needs its own flag because WrittenAgain drops it for texts alone; on a shape
        // or group the copy would otherwise repeat the one already written.
        if (WrittenAgain(name, changed, role) || (transformWritten && name == "transform")) continue;
        if (name == "style") {
            const std::string rest = StyleKept(value, changed, role);
            if (style != nullptr)
                *style = rest;
            else if (!rest.empty())
                AppendAttributeQuoted(out, name, rest);
            continue;
        }
        AppendAttributeQuoted(out, name, value);
    }
}

// Unlike AppendSourceAttributes, this copies the `id` too, since the element goes out as it was
// read. Without an element name nothing is written.
void AppendSourceElement(std::string& out, const ArtKept& kept, bool withoutOpacity) {
    if (kept.element.empty()) return;
    out += '<';
    out += kept.element;
    if (withoutOpacity) {
        Changed opacity{false, false, false, true};
        for (const auto& [name, value] : kept.source) {
            if (name == "opacity") continue;
            if (name == "style") {
                // Opacity can stand as an attribute or inside `style`, so both places are
                // filtered; a style left empty is not written.
                const std::string rest = StyleKept(value, opacity, Role::Shape);
                if (!rest.empty()) AppendAttributeQuoted(out, name, rest);
                continue;
            }
            AppendAttributeQuoted(out, name, value);
        }
    } else {
        for (const auto& [name, value] : kept.source) AppendAttributeQuoted(out, name, value);
    }
    // A text keeps its end tag, as the writer writes one.
    if (kept.content.empty() && kept.element != "text") {
        out += "/>";
        return;
    }
    out += '>';
    // The content is appended unescaped, so it must already be well-formed XML.
    out += kept.content;
    out += "</";
    out += kept.element;
    out += '>';
}

namespace {

// The attributes of `attributes` (name, value pairs) that what an element holds inherits.
template <class Attributes>
void AppendInherited(std::string& out, const Attributes& attributes) {
    // Some of these would take effect twice if repeated on a group nested in the element: an
    // opacity of 0.5 on both shows at 0.25, and a transform is applied again. A repeated `id`
    // would no longer be unique.
    static constexpr std::string_view kNotInherited[] = {"id",         "transform",  "opacity", "clip-path",
                                                         "mask",       "filter",     "marker",  "marker-start",
                                                         "marker-mid", "marker-end", "display"};
    // Editors' own attributes (prefixed) give nothing to inherit, and their prefixes may not be
    // declared where the group is written.
    const auto inherited = [](std::string_view name) {
        return !In(kNotInherited, name) && name.find(':') == std::string_view::npos;
    };
    for (const auto& [name, value] : attributes) {
        if (!inherited(name)) continue;
        if (name != "style") {
            AppendAttributeQuoted(out, name, value);
            continue;
        }
        std::string rest;
        std::string_view style = value;
        while (!style.empty()) {
            const std::size_t end = std::min(style.find(';'), style.size());
            const std::string_view declaration = Trim(style.substr(0, end));
            style.remove_prefix(std::min(end + 1, style.size()));
            const std::size_t colon = declaration.find(':');
            // Declarations pass the same test as attributes, so "opacity:.5;fill:red" leaves
            // "fill:red". Empty pieces, as after a final semicolon, are dropped.
            if (declaration.empty() ||
                (colon != std::string_view::npos && !inherited(LowerCopy(Trim(declaration.substr(0, colon))))))
                continue;
            if (!rest.empty()) rest += ';';
            rest += declaration;
        }
        if (!rest.empty()) AppendAttributeQuoted(out, name, rest);
    }
}

}  // namespace

// Both overloads go through one template, so kept source and a plain list of pairs are filtered
// alike.
void AppendInheritedAttributes(std::string& out, const ArtKept& kept) { AppendInherited(out, kept.source); }

void AppendInheritedAttributes(std::string& out, const std::vector<std::pair<std::string, std::string>>& attributes) {
    AppendInherited(out, attributes);
}

// Inverts x' = a*x + c*y + e, y' = b*x + d*y + f. A scale of 2 moved by (10, 6) has determinant 4
// and gives a scale of 0.5 moved by (-5, -3): 12 maps to 34, and 34 back to 12. A zero or
// non-finite determinant gives the default Affine, which a caller can't tell from a real identity.
Affine Inverse(const Affine& m) {
    const double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(det) || det == 0) return {};
    const double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
    // The translation is undone after the linear part, so it is the old one put through the new a,
    // b, c, d and negated.
    return {a, b, c, d, -(a * m.e + c * m.f), -(b * m.e + d * m.f)};
}

bool SameSpace(const Affine& a, const Affine& b) {
    const double x[6] = {a.a, a.b, a.c, a.d, a.e, a.f}, y[6] = {b.a, b.b, b.c, b.d, b.e, b.f};
    double size = 0;
    // The largest entry of either matrix, translation included, sets one tolerance for all six.
    // With a translation of 1000 it is 1e-6, so scales of 1 and 1.0000005 still count as equal.
    // The floor of 1 below keeps it from shrinking towards zero for tiny matrices.
    for (int i = 0; i < 6; ++i) size = std::max({size, std::fabs(x[i]), std::fabs(y[i])});
    for (int i = 0; i < 6; ++i)
        if (!(std::fabs(x[i] - y[i]) <= kSameSpaceTolerance * std::max(size, 1.0))) return false;
    return true;
}

}  // namespace emu::svg
