/*
 * Builds a gradient as SVG text, and turns opacities and dash lists into attribute values.
 * AppendGradient adds straight to the caller's string, so the opening tag must have all its
 * attributes before its bracket closes and the stops follow. It relies on AlphaText giving an
 * empty string to leave out the opacity of an opaque stop.
 */
#include "io/svg/WriteStyles.h"

#include <algorithm>
#include <cmath>

#include "io/svg/Colours.h"
#include "io/svg/NumberText.h"
#include "io/svg/XmlText.h"

namespace emu::svg {
namespace {

bool IsIdentity(const host::RealMatrix& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

}  // namespace

void AppendGradient(std::string& out, const Gradient& g, const std::string& id) {
    const bool radial = g.kind == Gradient::Kind::Radial;
    out += radial ? "<radialGradient" : "<linearGradient";
    AppendAttribute(out, "id", id);
    if (!g.boundingBox) AppendAttribute(out, "gradientUnits", "userSpaceOnUse");
    // A spread that is neither of these writes nothing, which SVG reads as pad.
    if (g.spread == Gradient::Spread::Reflect) AppendAttribute(out, "spreadMethod", "reflect");
    if (g.spread == Gradient::Spread::Repeat) AppendAttribute(out, "spreadMethod", "repeat");
    const host::RealMatrix& m = g.matrix;
    if (!IsIdentity(m)) AppendAttribute(out, "gradientTransform", MatrixText(m));
    // Every coordinate is written: SVG's defaults are percentages of the viewport in user space.
    if (radial) {
        AppendAttribute(out, "cx", Shortest(g.cx));
        AppendAttribute(out, "cy", Shortest(g.cy));
        AppendAttribute(out, "r", Shortest(g.r));
        // SVG takes a missing focal coordinate from the centre, so each is written only where it
        // differs.
        if (g.fx != g.cx) AppendAttribute(out, "fx", Shortest(g.fx));
        if (g.fy != g.cy) AppendAttribute(out, "fy", Shortest(g.fy));
    } else {
        AppendAttribute(out, "x1", Shortest(g.x1));
        AppendAttribute(out, "y1", Shortest(g.y1));
        AppendAttribute(out, "x2", Shortest(g.x2));
        AppendAttribute(out, "y2", Shortest(g.y2));
    }
    out += '>';
    for (const GradientStop& stop : g.stops) {
        out += "<stop";
        // Held to SVG's range: an offset of 1.2 is written as 1.
        AppendAttribute(out, "offset", Shortest(std::clamp(stop.offset, 0.0f, 1.0f)));
        AppendAttribute(out, "stop-color", HexColour(stop.rgb));
        if (const std::string alpha = AlphaText(stop.opacity); !alpha.empty())
            AppendAttribute(out, "stop-opacity", alpha);
        out += "/>";
    }
    out += radial ? "</radialGradient>" : "</linearGradient>";
}

std::string AlphaText(float alpha) {
    // Tested before the clamp, which would hand NaN back; NaN thus counts as opaque, as does 1.5,
    // clamped to 1.
    if (std::isnan(alpha)) return {};
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return alpha == 1 ? std::string() : Shortest(alpha);
}

std::string DashListText(const float* lengths, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) list += ',';
        list += Shortest(lengths[i]);
    }
    return list;
}

}  // namespace emu::svg
