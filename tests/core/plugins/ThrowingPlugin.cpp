// A module whose main throws: a std::runtime_error at startup or, built with THROW_AT_SHUTDOWN,
// a value of no exception class at shutdown. The host must report it and go on.
#include <cstring>
#include <stdexcept>

#include "host/Messages.h"

extern "C" __attribute__((visibility("default"))) host::ErrCode PluginMain(const char* caller, const char* selector,
                                                                           void*) {
    if (std::strcmp(caller, host::kCallerInterface) != 0) return host::kNoErr;
#ifdef THROW_AT_SHUTDOWN
    constexpr int kThrown = 42;
    if (std::strcmp(selector, host::kSelectorShutdown) == 0) throw kThrown;
#else
    if (std::strcmp(selector, host::kSelectorStartup) == 0) throw std::runtime_error("no room for the probe");
#endif
    return host::kNoErr;
}
