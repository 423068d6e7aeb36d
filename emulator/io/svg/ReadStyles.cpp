// The reader's styles beyond the path style: opacity, gradient paints, long dash arrays, the
// user space a path keeps and references to paints the document does not model.
#include <algorithm>
#include <limits>

#include "document/Geometry.h"
#include "document/UserSpace.h"
#include "io/svg/Reader.h"

namespace emu::svg {
namespace {

// A box side shorter than this share of its sides' sum is taken for none: the bounds are rounded
// outwards to floats, so a line's box is never quite flat.
constexpr double kLeastBoxSide = 1e-6;

// The map neither turns, flips nor skews: boxes go onto boxes, corner onto like corner.
bool AxisAligned(const Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

float Clamped(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

// A gradient in box units made exact in page space for art whose box, in the user space of
// `ctm`, is `box`: the map onto the page after the unit square onto the box, after its transform.
std::shared_ptr<const Gradient> InPageSpace(const Gradient& gradient, const Affine& ctm, const ViewBox& box) {
    auto placed = std::make_shared<Gradient>(gradient);
    const host::RealMatrix& g = gradient.matrix;
    const Affine unit{box.width, 0, 0, box.height, box.x, box.y};
    const Affine m = Multiply(ctm, Multiply(unit, Affine{g.a, g.b, g.c, g.d, g.tx, g.ty}));
    placed->boundingBox = false;
    placed->matrix = {Clamped(m.a), Clamped(m.b), Clamped(m.c), Clamped(m.d), Clamped(m.e), Clamped(m.f)};
    return placed;
}

}  // namespace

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

std::optional<host::RealMatrix> Reader::UserSpaceOf(const Context& context) {
    const Style& s = *context.style;
    const Affine& m = context.ctm;
    if (IsIdentity(m)) return std::nullopt;
    std::shared_ptr<const Gradient> fill, stroke;
    const bool stroked = Followed(s.stroke, context, &stroke).kind != Paint::None && s.strokeWidth > 0;
    Followed(s.fill, context, &fill);
    const bool referred = (s.fill.kind == Paint::Url && !fill) || (s.stroke.kind == Paint::Url && !stroke);
    const host::RealMatrix space{Clamped(m.a), Clamped(m.b), Clamped(m.c), Clamped(m.d), Clamped(m.e), Clamped(m.f)};
    if (!KeepsUserSpace(space, stroked, referred, fill.get(), stroke.get())) return std::nullopt;
    return space;
}

std::optional<ViewBox> Reader::LocalBox(const Art& made, const Affine& ctm) const {
    const double det = ctm.a * ctm.d - ctm.b * ctm.c;
    if (!(std::fabs(det) > 0) || !std::isfinite(det)) return std::nullopt;
    const Affine inverse{ctm.d / det,
                         -ctm.b / det,
                         -ctm.c / det,
                         ctm.a / det,
                         (ctm.c * ctm.f - ctm.d * ctm.e) / det,
                         (ctm.b * ctm.e - ctm.a * ctm.f) / det};
    // A page point (document y up) back in user units.
    const auto local = [&](host::RealPoint p) {
        const Point q = Apply(inverse, {double(p.x), height_ - double(p.y)});
        return host::RealPoint{static_cast<float>(q.x), static_cast<float>(q.y)};
    };
    host::RealRect box{1, 0, 0, 1};  // empty
    const auto add = [&](const Art& path) {
        const auto& segments = path.segments;
        const std::size_t curves = path.closed ? segments.size() : segments.size() - 1;
        for (std::size_t i = 0; segments.size() > 1 && i < curves; ++i) {
            const host::PathSegment& from = segments[i];
            const host::PathSegment& to = segments[(i + 1) % segments.size()];
            box = geom::Union(box, geom::BezierBounds({local(from.p), local(from.out), local(to.in), local(to.p)}));
        }
    };
    if (made.kind == host::ArtKind::CompoundPath) {
        for (const Art* child = made.top; child != nullptr; child = child->below)
            if (child->kind == host::ArtKind::Path) add(*child);
    } else {
        add(made);
    }
    if (geom::IsEmpty(box)) return std::nullopt;
    // RealRect's top is its larger y: in user units (y down) the box's bottom edge.
    const double width = double(box.right) - box.left, height = double(box.top) - box.bottom;
    const double least = kLeastBoxSide * (width + height);
    if (!(width > least) || !(height > least)) return std::nullopt;
    return ViewBox{box.left, box.bottom, width, height};
}

std::shared_ptr<const PathPaint> Reader::PaintOf(const pugi::xml_node&, const Context& context, const Art& made) {
    const Style& s = *context.style;
    PathPaint paint;
    paint.fillOpacity = static_cast<float>(s.fillOpacity);
    paint.strokeOpacity = static_cast<float>(s.strokeOpacity);
    Followed(s.fill, context, &paint.fill);
    Followed(s.stroke, context, &paint.stroke);
    if (s.fill.kind == Paint::Url && !paint.fill) paint.fillRef = std::string(s.fill.url);
    if (s.stroke.kind == Paint::Url && !paint.stroke) paint.strokeRef = std::string(s.stroke.url);
    if (!AxisAligned(context.ctm) &&
        ((paint.fill && paint.fill->boundingBox) || (paint.stroke && paint.stroke->boundingBox))) {
        if (const std::optional<ViewBox> box = LocalBox(made, context.ctm)) {
            if (paint.fill && paint.fill->boundingBox) paint.fill = InPageSpace(*paint.fill, context.ctm, *box);
            if (paint.stroke && paint.stroke->boundingBox) paint.stroke = InPageSpace(*paint.stroke, context.ctm, *box);
        }
    }
    paint.userSpace = UserSpaceOf(context);
    if (s.stroke.kind != Paint::None && s.dashes.size() > static_cast<std::size_t>(host::kMaxDashes)) {
        constexpr double kMax = std::numeric_limits<float>::max();
        const double scale = paint.userSpace ? StrokeScale(*paint.userSpace) : Scale(context.ctm);
        for (const double length : s.dashes) paint.dashes.push_back(static_cast<float>(std::min(length * scale, kMax)));
    }
    return paints_.Shared(std::move(paint));
}

void Reader::ApplyStyle(const pugi::xml_node& node, const Context& context, Art* made) {
    made->opacity = static_cast<float>(context.style->opacity);
    if (made->kind == host::ArtKind::Text) return;
    const std::shared_ptr<const PathPaint> paint = PaintOf(node, context, *made);
    if (!paint) return;
    if (made->kind == host::ArtKind::Path) made->paint = paint;
    if (!HoldsArt(made->kind)) return;
    if (made->kind == host::ArtKind::CompoundPath) made->paint = paint;
    for (Art* child = made->top; child != nullptr; child = child->below)
        if (child->kind == host::ArtKind::Path) child->paint = paint;
}

}  // namespace emu::svg
