// Paths (anchors, controls, closed flag) and their paint styles (fill, stroke, colours).
#pragma once

#include "HostTypes.h"

namespace host {

// One anchor with its incoming and outgoing controls. A straight segment's controls equal
// its anchors. `corner` is false for a smooth point.
struct PathSegment {
    RealPoint p;
    RealPoint in;
    RealPoint out;
    bool corner = true;
};

struct Bezier {
    RealPoint p0, p1, p2, p3;
};

inline constexpr std::int32_t kMaxPathSegments = 1 << 20;

class PathSuite {
public:
    static constexpr const char* kName = "Path Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~PathSuite() = default;

    virtual ErrCode GetPathSegmentCount(ArtHandle path, std::int32_t* count) = 0;
    // Grows with corner points on the last anchor (on the origin for an empty path) or shrinks
    // from the end; a count outside 0..kMaxPathSegments answers kOutOfRangeErr.
    virtual ErrCode SetPathSegmentCount(ArtHandle path, std::int32_t count) = 0;
    virtual ErrCode GetPathSegments(ArtHandle path, std::int32_t first, std::int32_t count, PathSegment* segments) = 0;
    virtual ErrCode SetPathSegments(ArtHandle path, std::int32_t first, std::int32_t count,
                                    const PathSegment* segments) = 0;
    virtual ErrCode GetPathClosed(ArtHandle path, bool* closed) = 0;
    virtual ErrCode SetPathClosed(ArtHandle path, bool closed) = 0;
    // The curve from anchor `index` to the next one (to anchor 0 for the closing segment
    // of a closed path): anchor, its out control, the next anchor's in control, the next anchor.
    virtual ErrCode GetPathBezier(ArtHandle path, std::int32_t index, Bezier* bezier) = 0;
};

// Path styles

// A document colour; every value is a fraction from 0 to 1.
enum class ColourKind : std::int32_t {
    Gray = 0,        // `gray` as ink: 0 white, 1 black
    FourColour = 1,  // process cyan, magenta, yellow, black
    Rgb = 5,
};

struct Colour {
    ColourKind kind = ColourKind::Gray;
    float gray = 0;
    float cyan = 0, magenta = 0, yellow = 0, black = 0;
    float red = 0, green = 0, blue = 0;
};

enum LineCap : std::int32_t { kButtCap = 0, kRoundCap = 1, kProjectingCap = 2 };
enum LineJoin : std::int32_t { kMiterJoin = 0, kRoundJoin = 1, kBevelJoin = 2 };

struct FillStyle {
    Colour colour;
    bool overprint = false;
};

inline constexpr std::int32_t kMaxDashes = 6;

struct DashStyle {
    float offset = 0;
    std::int32_t count = 0;  // 0: solid
    float lengths[kMaxDashes] = {};
};

struct StrokeStyle {
    Colour colour;
    bool overprint = false;
    float width = 0;
    DashStyle dash;
    LineCap cap = kButtCap;
    LineJoin join = kMiterJoin;
    float miterLimit = 0;
};

struct PathStyle {
    bool fillPaint = false;
    FillStyle fill;
    bool strokePaint = false;
    StrokeStyle stroke;
    bool clip = false;
    bool lockClip = false;
    bool evenOdd = false;  // false: non-zero winding
    float resolution = 0;
};

class PathStyleSuite {
public:
    static constexpr const char* kName = "Path Style Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~PathStyleSuite() = default;

    virtual ErrCode GetPathStyle(ArtHandle path, PathStyle* style) = 0;
    virtual ErrCode SetPathStyle(ArtHandle path, const PathStyle& style) = 0;
};

}  // namespace host
