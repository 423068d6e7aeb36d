// Drawing the members of a label. For now only the choice of the current arrowhead, which the
// settings call when they are read; the drawing routines come with the label's construction.
#pragma once

#include <cstdint>

// The arrowhead kinds of each set, numbered from 0.
inline constexpr std::int32_t kPremierePointe = 0;
inline constexpr std::int32_t kDernierePointe = 3;

// Makes `kind` (kPremierePointe to kDernierePointe) the current arrowhead; another value
// changes nothing. For now it only sets NumeroFleche: the current outline is filled by the
// arrowheads' own code.
void PointesParDefaut(std::int32_t kind);
