// The labels tool's process-wide state, `outil`: its host handle and the alert flag that stops
// cursor tracking while an alert is up.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

struct EtatOutil {
    host::ToolHandle Outil = nullptr;  // the labels tool, set when it is added
    std::uint8_t AlerteOuverte = 0;    // an alert is up: cursor tracking does nothing
};

extern EtatOutil outil;

// The plug-in's cursor shown while one of the tool's alerts is up.
inline constexpr std::int32_t kCurseurAlerte = 1221;

// One of the tool's error alerts: AlerteOuverte is set, the cursor kCurseurAlerte shown, the
// host's error alert with `texte` (UTF-8) shown and answered, then AlerteOuverte cleared.
void AlerteOutil(const char* texte);
