/*
 * Decides whether a path's user space is worth keeping, and carries kept spaces through a
 * transform of the art. The walk composes each space with the transform in page coordinates, then
 * applies the keeping rule again to the result.
 */
#include "document/UserSpace.h"

#include <map>
#include <memory>
#include <vector>

namespace emu {

bool KeepsUserSpace(const host::RealMatrix& m, bool stroked, bool referred, const Gradient* fill,
                    const Gradient* stroke) {
    for (const float value : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(value)) return false;
    const double scale = StrokeScale(m);
    // Written as !(scale > 0) so that a NaN fails along with a singular map.
    if (!(scale > 0) || !std::isfinite(scale)) return false;
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0) return false;
    // With a stroke alone, scaling by (2, 1) passes, since |a - d| = 1, while a quarter turn (0,
    // 1, -1, 0) is a similarity and stops here.
    if (!referred && !(stroked && !IsSimilarity(m.a, m.b, m.c, m.d))) return false;
    const bool aligned = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;  // box corners onto like corners
    for (const Gradient* gradient : {fill, stroke})
        if (gradient != nullptr && (!gradient->boundingBox || !aligned)) return false;
    return true;
}

void FollowUserSpaces(Art& art, const host::RealMatrix& m, double pageHeight) {
    if (InCompound(art)) return;
    // The page (y down) map of m: flip, m, flip back.
    const double a = m.a, b = -m.b, c = -m.c, d = m.d;
    // From y_doc = pageHeight - y_page on both sides: with height 100, a move up by ty = 10 gives
    // f = 100 - 10 - 100 = -10.
    const double e = m.tx + m.c * pageHeight, f = pageHeight - m.ty - m.d * pageHeight;
    std::map<const PathPaint*, std::shared_ptr<const PathPaint>> made;
    const auto follow = [&](const std::shared_ptr<const PathPaint>& paint) -> std::shared_ptr<const PathPaint> {
        if (!paint || !paint->userSpace) return paint;
        auto& entry = made[paint.get()];
        // A null entry is either new or a paint that ended up Plain(); the latter is just worked
        // out again.
        if (entry) return entry;
        const host::RealMatrix& s = *paint->userSpace;
        // The old space applies first, then m.
        const host::RealMatrix space{
            static_cast<float>(a * s.a + c * s.b),       static_cast<float>(b * s.a + d * s.b),
            static_cast<float>(a * s.c + c * s.d),       static_cast<float>(b * s.c + d * s.d),
            static_cast<float>(a * s.tx + c * s.ty + e), static_cast<float>(b * s.tx + d * s.ty + f)};
        PathPaint next = *paint;
        const bool referred = !paint->fillRef.empty() || !paint->strokeRef.empty();
        // The stroke counts as painted: whether it is may change later, its space should not.
        if (KeepsUserSpace(space, true, referred, paint->fill.get(), paint->stroke.get()))
            next.userSpace = space;
        else
            next.userSpace.reset();
        entry = next.Plain() ? nullptr : std::make_shared<const PathPaint>(std::move(next));
        return entry;
    };
    std::vector<Art*> open{&art};
    while (!open.empty()) {
        Art* at = open.back();
        open.pop_back();
        if (at->kind == host::ArtKind::Group)
            for (Art* child = at->top; child != nullptr; child = child->below) open.push_back(child);
        if (at->kind != host::ArtKind::Path && at->kind != host::ArtKind::CompoundPath) continue;
        at->paint = follow(at->paint);
        // These children are never pushed on the stack, so m is applied to the shared paint once.
        if (at->kind == host::ArtKind::CompoundPath)
            for (Art* child = at->top; child != nullptr; child = child->below) child->paint = at->paint;
    }
}

}  // namespace emu
