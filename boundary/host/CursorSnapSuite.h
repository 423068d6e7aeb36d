// Smart guides: whether the view snaps the cursor.
#pragma once

#include "HostTypes.h"

namespace host {

class CursorSnapSuite {
public:
    static constexpr const char* kName = "Cursor Snap Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~CursorSnapSuite() = default;

    virtual ErrCode UseSmartGuides(ViewHandle view, bool* on) = 0;
};

}  // namespace host
