// A module that crashes, built with one of: CRASH_IN_CONSTRUCTOR (a write to an unmapped page
// while it is loaded, SIGSEGV), CRASH_AT_STARTUP (a trap instruction, SIGILL), CRASH_AT_SHUTDOWN
// (abort, SIGABRT). The host must name it and the message in its last line.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/Messages.h"

namespace {

// An address in the first page, which is never mapped; read at run time, so the write is made.
[[maybe_unused]] volatile std::uintptr_t gUnmapped = 16;

[[gnu::constructor]] void Construct() {
#ifdef CRASH_IN_CONSTRUCTOR
    *reinterpret_cast<volatile char*>(gUnmapped) = 1;
#endif
}

[[maybe_unused]] bool Is(const char* caller, const char* selector, const char* wanted) {
    return std::strcmp(caller, host::kCallerInterface) == 0 && std::strcmp(selector, wanted) == 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) host::ErrCode PluginMain([[maybe_unused]] const char* caller,
                                                                           [[maybe_unused]] const char* selector,
                                                                           void*) {
#ifdef CRASH_AT_STARTUP
    if (Is(caller, selector, host::kSelectorStartup)) __builtin_trap();
#endif
#ifdef CRASH_AT_SHUTDOWN
    if (Is(caller, selector, host::kSelectorShutdown)) std::abort();
#endif
    return host::kNoErr;
}
