// Hit testing: the art under a document point.
#pragma once

#include "HostTypes.h"

namespace host {

// Request codes: what a hit test may hit. 0 asks for every kind; any other code is a union of
// the kind bits below, and bits that name no kind are ignored (a code of such bits alone hits
// nothing). 11 (anchors | segments | texts) names every kind there is, so it finds what 0 finds:
// anchor points, straight and curved segments (a crossing is a segment), and point texts.
enum HitRequest : std::int32_t {
    kHitRequestAll = 0,
    kHitRequestAnchors = 1 << 0,   // anchor points of paths
    kHitRequestSegments = 1 << 1,  // segments of paths, straight or curved
    kHitRequestTexts = 1 << 3,     // the boxes of point texts
    kHitRequestKnownKinds = kHitRequestAnchors | kHitRequestSegments | kHitRequestTexts,  // 11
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
    static constexpr std::int32_t kVersion = 2;  // 2: a request of 0 asks for every kind
    virtual ~HitTestSuite() = default;

    // The topmost art within `tolerance` points of `point` that is not locked, on a visible and
    // editable layer, among the kinds `request` asks for (a HitRequest code: 0 for every kind);
    // `scope` limits the search to one art and what it contains (null: the whole document).
    // Within one path an anchor wins over a segment. Nothing hit is no error: `hit->hit` is false.
    // kBadParameterErr for a negative or NaN tolerance or a point that is not finite.
    virtual ErrCode HitTest(ArtHandle scope, const RealPoint& point, float tolerance, std::int32_t request,
                            HitData* hit) = 0;
};

}  // namespace host
