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
