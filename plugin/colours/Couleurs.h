// The colour model: the document's colour model as last read and the label's path styles.
// One process-wide record, `couleurs`.
#pragma once

#include <cstdint>

struct Couleurs {
    std::int16_t ModeCouleurDoc = 0;  // the current document's colour model, as the host reports it
};

extern Couleurs couleurs;

// Rewrites the label's path styles from the colour settings; always 0. For now it does nothing:
// the styles come with the colours' own code.
std::int32_t MiseAJourStyles();
