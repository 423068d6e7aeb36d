// The host's log: where a plug-in reports, in one line, a problem it has dealt with itself (a
// damaged stored setting it mended, ...), so that the host keeps it with its own warnings.
#pragma once

#include "HostTypes.h"

namespace host {

class LogSuite {
public:
    static constexpr const char* kName = "Log Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~LogSuite() = default;

    // Reports `text` as a warning of `plugin`: the host keeps it with its own warnings, marked
    // with the plug-in's name, and returns at once (nothing is shown for the user to answer).
    // `text` is one line: not empty, without a line break (CR or LF). kBadParameterErr for a
    // null, empty, multi-line or invalid text; kStaleHandleErr for a plug-in the host does not run.
    virtual ErrCode ReportWarning(PluginRef plugin, const char* text) = 0;
};

}  // namespace host
