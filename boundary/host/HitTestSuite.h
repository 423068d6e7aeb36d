// Hit testing: the art under a document point.
#pragma once

#include "HostTypes.h"

namespace host {

// Request bits: what may be hit; unknown bits are ignored.
enum HitRequest : std::int32_t {
    kHitRequestAnchors = 1 << 0,
    kHitRequestSegments = 1 << 1,
    kHitRequestTexts = 1 << 3,
};

enum HitType : std::int32_t {
    kHitNothing = 0,
    kHitAnchor = 1,   // `point` is the anchor itself, `segmentIndex` its index
    kHitSegment = 3,  // `segmentIndex`, `t` and the nearest `point` on the curve
    kHitText = 5,     // inside a text's bounds; `point` is the text's anchor
};

struct HitData {
    bool hit = false;  // an object was hit
    HitType type = kHitNothing;
    ArtHandle object = nullptr;  // the path or text hit
    std::int32_t segmentIndex = -1;
    float t = 0;      // curve parameter on the segment, 0..1
    RealPoint point;  // see HitType; the cursor when nothing was hit
};

class HitTestSuite {
public:
    static constexpr const char* kName = "Hit Test Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~HitTestSuite() = default;

    // The topmost art within `tolerance` points of `point` that is not locked, on a visible and
    // editable layer; `scope` limits the search to one art and what it contains (null: the whole
    // document). Within one path an anchor wins over a segment.
    virtual ErrCode HitTest(ArtHandle scope, const RealPoint& point, float tolerance, std::int32_t request,
                            HitData* hit) = 0;
};

}  // namespace host
