// Routines of subsystems still to come that the shell and the settings call. They keep these
// minimal bodies until their own subsystems (label construction, colours) replace them.
#pragma once

#include <cstdint>

// Makes `kind` (0 to 3) the current arrowhead. For now it only sets NumeroFleche; the current
// outline is filled by the arrowheads' own code.
void PointesParDefaut(std::int32_t kind);

// Rewrites the label's path styles from the colour settings; always 0. For now it does nothing:
// the styles belong to the colours' own code.
std::int32_t MiseAJourStyles();
