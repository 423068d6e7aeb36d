// The writer's styles beyond the path style: gradient definitions and the paint attributes that
// refer to them, opacities and dash lists, as SVG text.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"

namespace emu::svg {

// The made-up id of a gradient that has none of its own (then "gradient-2", "gradient-3"…).
inline constexpr std::string_view kGradientIdPrefix = "gradient";

// The gradients the paths of `document` use, each once, in the order the file first uses them
// (layers bottom first, fill before stroke). `visit` is the writer's walk over the written art.
template <class Walk>
std::vector<const Gradient*> UsedGradients(Walk walk) {
    std::vector<const Gradient*> used;
    walk([&used](const Art& art) {
        if (!art.paint) return;
        for (const Gradient* gradient : {art.paint->fill.get(), art.paint->stroke.get()})
            if (gradient != nullptr && std::find(used.begin(), used.end(), gradient) == used.end())
                used.push_back(gradient);
    });
    return used;
}

// Appends a <linearGradient> or <radialGradient> element with `id` and its stops, without white
// space between its tags: as the reader keeps the <defs> it stands in, so that a file saved again
// is the same; attributes equal to SVG's defaults are left out.
void AppendGradient(std::string& out, const Gradient& gradient, const std::string& id);

// An alpha as an attribute value; empty when it is 1 (SVG's default), so nothing is written.
// Values outside 0..1 (never in the model) are held to it.
std::string AlphaText(float alpha);

// A dash list "a,b,c"; empty for no lengths.
std::string DashListText(const float* lengths, std::size_t count);

}  // namespace emu::svg
