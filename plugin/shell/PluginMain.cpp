// The module's entry point. For now it only answers startup and shutdown.
#include <cstring>

#include "host/Messages.h"

extern "C" __attribute__((visibility("default"))) host::ErrCode PluginMain(const char* caller, const char* selector,
                                                                            void*) {
    if (caller != nullptr && selector != nullptr && std::strcmp(caller, host::kCallerInterface) == 0 &&
        (std::strcmp(selector, host::kSelectorStartup) == 0 || std::strcmp(selector, host::kSelectorShutdown) == 0))
        return host::kNoErr;
    return host::kUnhandledMsgErr;
}
