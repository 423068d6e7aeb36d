// The plug-in's error alerts, which any subsystem may raise: the host's error alert shown under
// the plug-in's alert cursor, and one process-wide record, `alerte`, whose flag stays set while
// an alert is up so that the tool's cursor tracking waits.
#pragma once

#include <cstdint>

struct EtatAlerte {
    std::uint8_t AlerteOuverte = 0;  // an alert is up: cursor tracking does nothing
};

extern EtatAlerte alerte;

// The plug-in's cursor shown while one of its alerts is up.
inline constexpr std::int32_t kCurseurAlerte = 1221;

// One of the plug-in's error alerts: AlerteOuverte is set, the cursor kCurseurAlerte shown, the
// host's error alert with `texte` (UTF-8) shown and answered, then AlerteOuverte cleared.
void AlerteOutil(const char* texte);
