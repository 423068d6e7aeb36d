// The module's one exported entry point.
#include "shell/RezedudeviPlugIn.h"

// C linkage keeps the exported name unmangled, and default visibility exports it even when the
// build hides symbols.
extern "C" __attribute__((visibility("default"))) host::ErrCode PluginMain(const char* caller, const char* selector,
                                                                           void* message) {
    return RezedudeviMain(caller, selector, message);
}
