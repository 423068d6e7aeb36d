// Notifiers: a plug-in subscribes to a notification type and receives "AI Notifier" / "AI Notify".
#pragma once

#include "HostTypes.h"

namespace host {

class NotifierSuite {
public:
    static constexpr const char* kName = "Notifier Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~NotifierSuite() = default;

    virtual ErrCode AddNotifier(PluginRef plugin, const char* name, const char* type, NotifierHandle* notifier) = 0;
    virtual ErrCode SetNotifierActive(NotifierHandle notifier, bool active) = 0;
    virtual ErrCode GetNotifierActive(NotifierHandle notifier, bool* active) = 0;
};

}  // namespace host
