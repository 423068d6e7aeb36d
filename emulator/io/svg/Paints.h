// The reader's paint servers: linearGradient and radialGradient found by id anywhere in the file,
// their href chains followed, made into the document's shared gradients; and the path paints
// made of them, shared by the paths painted alike.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "document/Document.h"
#include "io/svg/Cascade.h"
#include "io/svg/Geometry.h"
#include "io/svg/StyleSheet.h"

namespace emu::svg {

// How many gradients an href chain may pass through; a longer chain, or a loop, stops there.
inline constexpr int kMaxGradientLinks = 32;

class Paints {
public:
    // `sheet` must outlive it.
    explicit Paints(StyleSheet& sheet) : sheet_(sheet) {}

    // Takes note of the gradients under `root`, the first of an id counting; the tree must
    // outlive the lookups.
    void Index(const pugi::xml_node& root);

    // The gradient the element `id` makes for art drawn under `ctm` (user units to page points,
    // y down) in `viewport`; null when `id` names no gradient, or one without stops (which paints
    // nothing). One record for each id (and ctm, for user-space gradients).
    std::shared_ptr<const Gradient> Find(std::string_view id, const Affine& ctm, const Viewport& viewport);

    // One shared record for each distinct paint; null for plain paint.
    std::shared_ptr<const PathPaint> Shared(PathPaint paint);

private:
    // The gradient with its coordinates as the file gives them, its transform not yet mapped.
    std::shared_ptr<Gradient> Build(const pugi::xml_node& node, const Viewport& viewport);

    struct Made {
        std::shared_ptr<const Gradient> base;                                    // null: no gradient
        std::vector<std::pair<Affine, std::shared_ptr<const Gradient>>> placed;  // user space, per ctm
    };
    StyleSheet& sheet_;
    std::unordered_map<std::string_view, pugi::xml_node> nodes_;
    std::unordered_map<std::string_view, Made> made_;
    // Paints told apart by all they hold but long dashes (a paint with those is never shared); an
    // absent user space counts as the identity with a false flag.
    using PaintKey = std::tuple<float, float, const Gradient*, const Gradient*, bool, std::array<float, 6>, std::string,
                                std::string>;
    std::map<PaintKey, std::shared_ptr<const PathPaint>> paints_;
};

// The colour a plug-in sees for a gradient: its first stop's.
host::Colour StandInColour(const Gradient& gradient);

}  // namespace emu::svg
