/*
 * Resolves gradient references from a parsed file into shared records, and merges equal path
 * paints. Index has to run first, as it fills the table of ids that both Find and the href chains
 * look in. Find builds a gradient the first time its id is asked for and keeps the result; one in
 * user space also gets a copy for each map it is drawn under. Shared then compares gradients by
 * address, which works because Find hands out the same record again for the same id and map.
 */
#include "io/svg/Paints.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "io/svg/Colours.h"
#include "io/svg/Elements.h"
#include "io/svg/Tokens.h"
#include "io/svg/Transform.h"

namespace emu::svg {
namespace {

constexpr double kHalf = 0.5;
constexpr double kFull = 1;
constexpr double kPercent = 100;

bool IsGradient(const pugi::xml_node& node) {
    const std::string_view name = LocalName(node);
    return name == "linearGradient" || name == "radialGradient";
}

// The gradient an element refers to by href (or xlink:href); null when none.
pugi::xml_node Linked(const pugi::xml_node& node, const std::unordered_map<std::string_view, pugi::xml_node>& nodes) {
    // A plain href wins over xlink:href, which is read only when the first is absent or blank.
    // Only references within the file, "#" and an id, are followed, and only to ids that Index
    // recorded.
    std::string_view href = Trim(Attribute(node, "href"));
    if (href.empty()) href = Trim(Attribute(node, "xlink:href"));
    if (!href.starts_with('#')) return {};
    const auto found = nodes.find(href.substr(1));
    return found == nodes.end() ? pugi::xml_node{} : found->second;
}

// The limit lies just under the largest float, so a huge finite or infinite double becomes a large
// finite float instead of overflowing in the cast.
float Clamped(double v) {
    constexpr double kMax = 3.0e38;
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

}  // namespace

void Paints::Index(const pugi::xml_node& root) {
    // Every element, without recursion.
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        // emplace leaves an id that is already there alone, and the walk goes in document order,
        // so the first of two equal ids stays. The keys are views into the tree's own text.
        if (node.type() == pugi::node_element && IsGradient(node) && HasAttribute(node, "id"))
            nodes_.emplace(Attribute(node, "id"), node);
        // Children come before siblings; when a branch is used up, the climb below finds the
        // nearest ancestor with a next sibling. Reaching `root` ends the walk, so nothing beside
        // it is visited.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        if (node && node != root) node = node.next_sibling();
    }
}

std::shared_ptr<Gradient> Paints::Build(const pugi::xml_node& node, const Viewport& viewport) {
    // The chain of references, this element first.
    std::vector<pugi::xml_node> chain;
    // Elements are known by their node's address, so a loop a to b to a ends with the chain a, b,
    // and each is searched once.
    std::unordered_set<const void*> seen;
    for (pugi::xml_node link = node; link && chain.size() < static_cast<std::size_t>(kMaxGradientLinks);
         link = Linked(link, nodes_)) {
        if (!seen.insert(link.internal_object()).second) break;
        chain.push_back(link);
    }
    const std::string_view kind = LocalName(node);
    // The first of the chain that gives `name`; geometry only from gradients of the same kind.
    const auto given = [&](const char* name, bool sameKind) -> std::string_view {
        // The nearest link that has the attribute decides, even if its value is empty: an empty x1
        // here hides one further along the chain and leads to the fallback.
        for (const pugi::xml_node& link : chain)
            if ((!sameKind || LocalName(link) == kind) && HasAttribute(link, name)) return Attribute(link, name);
        return {};
    };

    auto gradient = std::make_shared<Gradient>();
    gradient->kind = kind == "radialGradient" ? Gradient::Kind::Radial : Gradient::Kind::Linear;
    // Only the exact word userSpaceOnUse selects user space; a missing or unknown value means the
    // bounding box.
    gradient->boundingBox = Trim(given("gradientUnits", false)) != "userSpaceOnUse";
    const std::string_view spread = Trim(given("spreadMethod", false));
    gradient->spread = spread == "reflect"  ? Gradient::Spread::Reflect
                       : spread == "repeat" ? Gradient::Spread::Repeat
                                            : Gradient::Spread::Pad;
    if (const auto transform = ParseTransform(given("gradientTransform", false))) {
        const Affine& t = *transform;
        gradient->matrix = {Clamped(t.a), Clamped(t.b), Clamped(t.c), Clamped(t.d), Clamped(t.e), Clamped(t.f)};
    }
    // A coordinate: in the box, a fraction (percentages of 1); in user space, a length whose
    // percentages are of the viewport's side.
    const auto coordinate = [&](const char* name, double fallback, double side) {
        const std::string_view value = given(name, true);
        double v = 0;
        // The fallback is a fraction, so in user space it is scaled by the side: a missing x2 is 1
        // in the box, but 400 in a viewport 400 wide. A value that does not parse is treated the
        // same way.
        if (value.empty() || !ParseLength(value, Style{}.fontSize, gradient->boundingBox ? kFull : side, &v))
            return gradient->boundingBox ? fallback : fallback * side;
        return v;
    };
    const double w = viewport.width, h = viewport.height, diagonal = viewport.Diagonal();
    if (gradient->kind == Gradient::Kind::Linear) {
        gradient->x1 = Clamped(coordinate("x1", 0, w));
        gradient->y1 = Clamped(coordinate("y1", 0, h));
        gradient->x2 = Clamped(coordinate("x2", kFull, w));
        gradient->y2 = Clamped(coordinate("y2", 0, h));
    } else {
        gradient->cx = Clamped(coordinate("cx", kHalf, w));
        gradient->cy = Clamped(coordinate("cy", kHalf, h));
        // A negative radius counts as zero.
        gradient->r = Clamped(std::max(coordinate("r", kHalf, diagonal), 0.0));
        // A focus that no link gives follows the centre: with cx 0.2 and no fx, fx is 0.2, not the
        // fallback of 0.5.
        gradient->fx = given("fx", true).empty() ? gradient->cx : Clamped(coordinate("fx", kHalf, w));
        gradient->fy = given("fy", true).empty() ? gradient->cy : Clamped(coordinate("fy", kHalf, h));
    }
    // The stops of the first of the chain that has any.
    for (const pugi::xml_node& link : chain) {
        for (const pugi::xml_node stop : link.children()) {
            if (stop.type() != pugi::node_element || LocalName(stop) != "stop") continue;
            // Each stop is computed from a default Style, so nothing is inherited from the
            // gradient element or the art that uses it.
            const Style style = ComputeStyle(stop, Style{}, viewport, sheet_);
            std::string_view text = Trim(Attribute(stop, "offset"));
            const bool percent = text.ends_with('%');
            if (percent) text.remove_suffix(1);
            double offset = 0;
            if (!ParseNumber(text, &offset) || !std::isfinite(offset)) offset = 0;
            if (percent) offset /= kPercent;
            offset = std::clamp(offset, 0.0, kFull);
            // Offsets never go down: a stop at 30% after one at 0.6 is moved up to 0.6. Code that
            // uses the stops may count on this order.
            if (!gradient->stops.empty()) offset = std::max<double>(offset, gradient->stops.back().offset);
            gradient->stops.push_back(
                {static_cast<float>(offset), style.stopColour, static_cast<float>(style.stopOpacity)});
        }
        // Stops are taken from one link only, never mixed from several.
        if (!gradient->stops.empty()) break;
    }
    // The id is that of the element asked for, not of a gradient it borrows from.
    if (HasAttribute(node, "id")) gradient->fileId = Valid(Attribute(node, "id"));
    return gradient;
}

std::shared_ptr<const Gradient> Paints::Find(std::string_view id, const Affine& ctm, const Viewport& viewport) {
    const auto node = nodes_.find(id);
    if (node == nodes_.end()) return nullptr;
    // The key is the view held by nodes_, which points into the tree, and not `id`, whose text may
    // not live as long as this map.
    auto [entry, fresh] = made_.try_emplace(node->first);
    Made& made = entry->second;
    if (fresh) {
        std::shared_ptr<Gradient> built = Build(node->second, viewport);
        // A gradient without stops leaves the base null, and the entry remembers that, so it is
        // not built again.
        if (!built->stops.empty()) made.base = std::move(built);
    }
    // A bounding-box gradient does not depend on `ctm`, so all its users share the base.
    if (!made.base || made.base->boundingBox) return made.base;
    for (const auto& [placedCtm, placed] : made.placed)
        if (placedCtm.a == ctm.a && placedCtm.b == ctm.b && placedCtm.c == ctm.c && placedCtm.d == ctm.d &&
            placedCtm.e == ctm.e && placedCtm.f == ctm.f)
            return placed;
    // User space: the gradient's transform followed by the art's map onto the page.
    auto placed = std::make_shared<Gradient>(*made.base);
    const host::RealMatrix& g = made.base->matrix;
    // The gradient's own transform acts first: with a scale of 2 there and a shift of 10 in ctm, x
    // 3 goes to 6 and then to 16.
    const Affine m = Multiply(ctm, Affine{g.a, g.b, g.c, g.d, g.tx, g.ty});
    placed->matrix = {Clamped(m.a), Clamped(m.b), Clamped(m.c), Clamped(m.d), Clamped(m.e), Clamped(m.f)};
    made.placed.emplace_back(ctm, placed);
    return made.placed.back().second;
}

std::shared_ptr<const PathPaint> Paints::Shared(PathPaint paint) {
    if (paint.Plain()) return nullptr;
    // The key below leaves dashes out, so a dashed paint looked up there could come back as
    // another with different dashes.
    if (!paint.dashes.empty()) return std::make_shared<const PathPaint>(std::move(paint));
    const host::RealMatrix space = paint.userSpace.value_or(host::RealMatrix{});
    // The stored paint holds on to its gradients, so an address in the key cannot pass to a new
    // gradient while the entry exists. A field added to PathPaint must join this key, or paints
    // that differ in it would be merged.
    auto& shared = paints_[{
        paint.fillOpacity, paint.strokeOpacity, paint.fill.get(), paint.stroke.get(), paint.userSpace.has_value(),
        std::array{space.a, space.b, space.c, space.d, space.tx, space.ty}, paint.fillRef, paint.strokeRef}];
    if (!shared) shared = std::make_shared<const PathPaint>(std::move(paint));
    return shared;
}

host::Colour StandInColour(const Gradient& gradient) {
    // The test keeps front() from being called on an empty list; Find itself never returns a
    // gradient without stops.
    return RgbColour(gradient.stops.empty() ? 0 : gradient.stops.front().rgb);
}

}  // namespace emu::svg
