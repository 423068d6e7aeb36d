// The Path Suite and the Path Style Suite over the document in front.
#include <algorithm>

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

    ErrCode GetPathStyle(host::ArtHandle handle, host::PathStyle* style) override {
        Art* path;
        return Answer(FindKind(handle, host::ArtKind::Path, &path), style, [&] { return path->style; });
    }
    ErrCode SetPathStyle(host::ArtHandle handle, const host::PathStyle& style) override {
        if (!IsPathStyle(style)) return kBadParameterErr;
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path)) return e;
        path->style = style;
        return kNoErr;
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
