// The shell's process-wide state, `coquille`: what the plug-in object keeps across the
// application's shutdown for its own shutdown to store.
#pragma once

#include <cstdint>

struct Coquille {
    // The panel's docking code, taken when the panel is deleted at the application's shutdown.
    std::int32_t CodeAncrage = 0;
    bool CodeAncragePris = false;
};

extern Coquille coquille;
