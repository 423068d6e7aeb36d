// The reader's styles beyond the path style: opacity, gradient paints and long dash arrays.
#include <algorithm>
#include <limits>

#include "io/svg/Reader.h"

namespace emu::svg {

Paint Reader::Followed(const Paint& paint, const Context& context, std::shared_ptr<const Gradient>* gradient) {
    if (gradient != nullptr) gradient->reset();
    if (paint.kind != Paint::Url) return paint;
    if (std::shared_ptr<const Gradient> found = paints_.Find(paint.url, context.ctm, context.viewport)) {
        const std::uint32_t rgb = found->stops.front().rgb;
        if (gradient != nullptr) *gradient = std::move(found);
        return {Paint::Colour, rgb};
    }
    return {paint.fallback, paint.rgb};
}

std::shared_ptr<const PathPaint> Reader::PaintOf(const pugi::xml_node&, const Context& context) {
    const Style& s = *context.style;
    PathPaint paint;
    paint.fillOpacity = static_cast<float>(s.fillOpacity);
    paint.strokeOpacity = static_cast<float>(s.strokeOpacity);
    Followed(s.fill, context, &paint.fill);
    Followed(s.stroke, context, &paint.stroke);
    if (s.stroke.kind != Paint::None && s.dashes.size() > static_cast<std::size_t>(host::kMaxDashes)) {
        constexpr double kMax = std::numeric_limits<float>::max();
        const double scale = Scale(context.ctm);
        for (const double length : s.dashes) paint.dashes.push_back(static_cast<float>(std::min(length * scale, kMax)));
    }
    return paints_.Shared(std::move(paint));
}

void Reader::ApplyStyle(const pugi::xml_node& node, const Context& context, Art* made) {
    made->opacity = static_cast<float>(context.style->opacity);
    if (made->kind == host::ArtKind::Text) return;
    const std::shared_ptr<const PathPaint> paint = PaintOf(node, context);
    if (!paint) return;
    if (made->kind == host::ArtKind::Path) made->paint = paint;
    if (!HoldsArt(made->kind)) return;
    if (made->kind == host::ArtKind::CompoundPath) made->paint = paint;
    for (Art* child = made->top; child != nullptr; child = child->below)
        if (child->kind == host::ArtKind::Path) child->paint = paint;
}

}  // namespace emu::svg
