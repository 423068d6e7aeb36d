// The values that the line-weight and arrowhead-size fields propose in their popups, for every
// dialog that shows those fields.
#pragma once

#include <cstdint>

// Line weights in points, shown with one decimal.
inline constexpr float kEpaisseursProposees[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f,
                                                 1.8f, 2,    3,    4,    5,    10,   15,   20};
inline constexpr std::int32_t kDecimalesEpaisseurs = 1;
// Arrowhead sizes in percent: this one first, then a separator, then the others.
inline constexpr float kZoomNul = 0;
inline constexpr float kZoomsProposes[] = {100, 125, 150, 175, 200, 225, 250, 275, 300};
