// The panel's process-wide state, `panneau`: the help page shown and the page count, and the
// curve level the panel's initialisation sets.
#pragma once

#include <cstdint>

struct EtatPanneau {
    std::int16_t PageAide = 0;      // the help page shown, 1 to NbrPages; 1 once the panel is built
    std::int16_t NbrPages = 0;      // the number of help pages, set when the panel is built
    std::int32_t NiveauBezier = 0;  // set to 4 when the panel is built
};

extern EtatPanneau panneau;
