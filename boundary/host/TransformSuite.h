// Transforms: a matrix applied to art.
#pragma once

#include "HostTypes.h"

namespace host {

enum TransformOption : std::uint32_t {
    kTransformScaleStrokes = 1u << 0,  // also scale stroke widths (off: widths stay as they are)
};

class TransformSuite {
public:
    static constexpr const char* kName = "Transform Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TransformSuite() = default;

    virtual ErrCode TransformArt(ArtHandle art, const RealMatrix& matrix, std::uint32_t options) = 0;
};

}  // namespace host
