// The shell's process-wide state, `coquille`, and the one call that puts every process-wide
// record back to its state at load.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

struct Coquille {
    host::ToolHandle Outil = nullptr;  // the labels tool, set when it is added
    // Read or written by the shell; kept here until the pending label, the tool and the colours
    // have records of their own.
    bool PointesMultiplesTerminees = false;  // the next press starts a new label
    std::uint8_t AlerteOuverte = 0;          // an alert is up: cursor tracking does nothing
    std::int16_t ModeCouleurDoc = 0;         // the current document's colour model
    // The panel's docking code, taken when the panel is deleted at the application's shutdown.
    std::int32_t CodeAncrage = 0;
    bool CodeAncragePris = false;
};

extern Coquille coquille;

// The settings, the shell's state and the host's suites back to their state at load.
void EtatDeChargement();
