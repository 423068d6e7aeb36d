/*
 * Keeps the arrowhead setting within 0 to 3; other values leave it untouched.
 */
#include "shell/AutresParties.h"

#include "settings/Reglages.h"

void PointesParDefaut(std::int32_t kind) {
    if (kind < 0 || kind > 3) return;
    reglages.NumeroFleche = kind;
}

std::int32_t MiseAJourStyles() { return 0; }
