// The Path Suite and the Path Style Suite over the document in front.
#include <algorithm>
#include <cstring>
#include <memory>

#include "document/SuiteFamilies.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;
using host::kOutOfRangeErr;

bool IsFiniteSegment(const host::PathSegment& segment) {
    return IsFinite(segment.p) && IsFinite(segment.in) && IsFinite(segment.out);
}

// A span of segments no path holds: negative, or longer than any path.
bool IsBadSpan(std::int32_t first, std::int32_t count) {
    return first < 0 || count < 0 || count > host::kMaxPathSegments;
}

// The path has the segments first .. first + count - 1 (the span is not bad).
bool Holds(const Art& path, std::int32_t first, std::int32_t count) {
    return static_cast<std::size_t>(first) + static_cast<std::size_t>(count) <= path.segments.size();
}

bool IsPathStyle(const host::PathStyle& style) {
    const host::StrokeStyle& stroke = style.stroke;
    return IsColourKind(style.fill.colour.kind) && IsColourKind(stroke.colour.kind) && stroke.dash.count >= 0 &&
           stroke.dash.count <= host::kMaxDashes && stroke.cap >= host::kButtCap &&
           stroke.cap <= host::kProjectingCap && stroke.join >= host::kMiterJoin && stroke.join <= host::kBevelJoin;
}

bool SameColour(const host::Colour& a, const host::Colour& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameDash(const host::DashStyle& a, const host::DashStyle& b) {
    return a.count == b.count && a.offset == b.offset && std::equal(a.lengths, a.lengths + a.count, b.lengths);
}

// What of a path's paint beyond the style stays when the style goes from `was` to `now`: a
// gradient while its paint and stand-in colour are kept, a reference to a paint not modelled
// while its fallback (painted or not, and colour) is, the whole dash array while the dash is
// kept, the opacities and the stroke's space always; null when nothing is left.
std::shared_ptr<const PathPaint> KeptPaint(const host::PathStyle& was, const host::PathStyle& now,
                                           std::shared_ptr<const PathPaint> paint) {
    if (!paint) return paint;
    const bool fill = !paint->fill || (now.fillPaint && SameColour(was.fill.colour, now.fill.colour));
    const bool stroke = !paint->stroke || (now.strokePaint && SameColour(was.stroke.colour, now.stroke.colour));
    const bool dash = SameDash(was.stroke.dash, now.stroke.dash);
    const bool fillRef =
        paint->fillRef.empty() || (now.fillPaint == was.fillPaint && SameColour(was.fill.colour, now.fill.colour));
    const bool strokeRef = paint->strokeRef.empty() ||
                           (now.strokePaint == was.strokePaint && SameColour(was.stroke.colour, now.stroke.colour));
    if (fill && stroke && dash && fillRef && strokeRef) return paint;
    PathPaint kept = *paint;
    if (!fill) kept.fill.reset();
    if (!stroke) kept.stroke.reset();
    if (!dash) kept.dashes.clear();
    if (!fillRef) kept.fillRef.clear();
    if (!strokeRef) kept.strokeRef.clear();
    return kept.Plain() ? nullptr : std::make_shared<const PathPaint>(std::move(kept));
}

class PathSuiteImpl final : public host::PathSuite, SuiteAccess {
public:
    explicit PathSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    ErrCode GetPathSegmentCount(host::ArtHandle handle, std::int32_t* count) override {
        Art* path;
        return Answer(FindKind(handle, host::ArtKind::Path, &path), count,
                      [&] { return static_cast<std::int32_t>(path->segments.size()); });
    }
    ErrCode SetPathSegmentCount(host::ArtHandle handle, std::int32_t count) override {
        if (count < 0 || count > host::kMaxPathSegments) return kOutOfRangeErr;
        Document* doc;
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path, &doc)) return e;
        host::PathSegment filler;
        if (!path->segments.empty()) {
            const host::RealPoint last = path->segments.back().p;
            filler = {last, last, last, true};
        }
        path->segments.resize(static_cast<std::size_t>(count), filler);
        doc->SegmentsChanged(*path);
        return kNoErr;
    }
    ErrCode GetPathSegments(host::ArtHandle handle, std::int32_t first, std::int32_t count,
                            host::PathSegment* segments) override {
        if (IsBadSpan(first, count)) return kOutOfRangeErr;
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path)) return e;
        if (!Holds(*path, first, count)) return kOutOfRangeErr;
        if (segments == nullptr) return kBadParameterErr;
        std::copy_n(path->segments.begin() + first, count, segments);
        return kNoErr;
    }
    ErrCode SetPathSegments(host::ArtHandle handle, std::int32_t first, std::int32_t count,
                            const host::PathSegment* segments) override {
        if (segments == nullptr) return kBadParameterErr;
        if (IsBadSpan(first, count)) return kOutOfRangeErr;
        if (!std::all_of(segments, segments + count, IsFiniteSegment)) return kBadParameterErr;
        Document* doc;
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path, &doc)) return e;
        if (!Holds(*path, first, count)) return kOutOfRangeErr;
        std::copy_n(segments, count, path->segments.begin() + first);
        doc->SegmentsChanged(*path);
        return kNoErr;
    }
    ErrCode GetPathClosed(host::ArtHandle handle, bool* closed) override {
        Art* path;
        return Answer(FindKind(handle, host::ArtKind::Path, &path), closed, [&] { return path->closed; });
    }
    ErrCode SetPathClosed(host::ArtHandle handle, bool closed) override {
        Document* doc;
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path, &doc)) return e;
        doc->SetClosed(*path, closed);
        return kNoErr;
    }
    ErrCode GetPathBezier(host::ArtHandle handle, std::int32_t index, host::Bezier* bezier) override {
        if (index < 0) return kOutOfRangeErr;
        Document* doc;
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path, &doc)) return e;
        if (index >= doc->BezierCount(*path)) return kOutOfRangeErr;
        if (bezier == nullptr) return kBadParameterErr;
        doc->Bezier(*path, index, bezier);
        return kNoErr;
    }
};

class PathStyleSuiteImpl final : public host::PathStyleSuite, SuiteAccess {
public:
    explicit PathStyleSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    // A compound path's style is its children's: set on it or on any of them, it is set on all.
    ErrCode GetPathStyle(host::ArtHandle handle, host::PathStyle* style) override {
        Art* path;
        return Answer(FindPainted(handle, &path), style, [&] { return path->style; });
    }
    ErrCode SetPathStyle(host::ArtHandle handle, const host::PathStyle& style) override {
        if (!IsPathStyle(style)) return kBadParameterErr;
        Document* doc;
        Art* path;
        if (ErrCode e = FindPainted(handle, &path, &doc)) return e;
        // The paint beyond the style is the owner's, shared by a compound path's children.
        Art& owner = InCompound(*path) ? *path->parent : *path;
        std::shared_ptr<const PathPaint> kept = KeptPaint(owner.style, style, owner.paint);
        doc->SetStyle(*path, style);
        if (owner.kind == host::ArtKind::CompoundPath)
            for (Art* child = owner.top; child != nullptr; child = child->below) child->paint = kept;
        owner.paint = std::move(kept);
        return kNoErr;
    }

private:
    // A path or a compound path.
    ErrCode FindPainted(host::ArtHandle handle, Art** art, Document** doc = nullptr) const {
        if (ErrCode e = FindKind(handle, host::ArtKind::CompoundPath, art, doc); e != host::kWrongKindErr) return e;
        return FindKind(handle, host::ArtKind::Path, art, doc);
    }
};

}  // namespace

std::unique_ptr<host::PathSuite> MakePathSuite(const SuiteAccess& access) {
    return std::make_unique<PathSuiteImpl>(access);
}

std::unique_ptr<host::PathStyleSuite> MakePathStyleSuite(const SuiteAccess& access) {
    return std::make_unique<PathStyleSuiteImpl>(access);
}

}  // namespace emu
