// The one call that puts every process-wide record of the plug-in back to its state at load.
#pragma once

// The settings, the pending label, the colours, the tool, the panel, the alerts, the shell, the
// host's suites and the framework's dialog wrappers back to their state at load.
void EtatDeChargement();
