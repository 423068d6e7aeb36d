// The web browser: showing a page.
#pragma once

#include "HostTypes.h"

namespace host {

class WebBrowserSuite {
public:
    static constexpr const char* kName = "Web Browser Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~WebBrowserSuite() = default;

    // Asks the system to show an http or https page; other schemes answer kBadParameterErr.
    virtual ErrCode OpenURL(const char* url) = 0;
};
}  // namespace host
