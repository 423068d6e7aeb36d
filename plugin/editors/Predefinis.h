// The six predefined arrowheads of the arrows editor and the six predefined label corners of the
// shape editor, as their editors load them.
#pragma once

#include "editors/Contour.h"

inline constexpr int kNombrePredefinis = 6;

// Predefined outline `numero` (1 to 6) of `genre`: arrowheads closed and solid with their pole
// start, corners open; every handle not given lies on its anchor. An empty outline (0 points)
// for a number outside 1..6.
Contour ContourPredefini(GenreContour genre, int numero);
