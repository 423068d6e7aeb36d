// A module whose startup fails: the host must report it and go on.
#include <cstring>

#include "host/Messages.h"

extern "C" __attribute__((visibility("default"))) host::ErrCode PluginMain(const char* caller, const char* selector,
                                                                           void*) {
    if (std::strcmp(caller, host::kCallerInterface) == 0 && std::strcmp(selector, host::kSelectorStartup) == 0)
        return host::kCantHappenErr;
    return host::kNoErr;
}
