// Drawing a label's arrowheads, points and poles, and the redraw of the pending label for one
// of its arrows (pole, arrowhead, text, shape).
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

// The arrowhead kinds of each set, numbered from 0; the customised arrowhead is kind 3 of the
// arrows set.
inline constexpr std::int32_t kPremierePointe = 0;
inline constexpr std::int32_t kDernierePointe = 3;
inline constexpr std::int32_t kPointeEditable = 3;

// The pole modes of TypeHampes.
inline constexpr std::int32_t kHampesNormales = 0;
inline constexpr std::int32_t kHampesHorizontales = 1;
inline constexpr std::int32_t kHampesVerticales = 2;

// Makes `kind` (kPremierePointe to kDernierePointe) the current arrowhead: NumeroFleche takes it
// and the current outline (NbPtsFleche, PtsFleche*, FlagFlecheCreuse, FlagFlecheFermee,
// DebutTraitSegment) is filled for the set FlechesOuPoints chooses. Another value changes
// nothing. Does not redraw.
void PointesParDefaut(std::int32_t kind);

// Writes the current outline into `trace` in arrowhead coordinates, then transforms it by
// `matrice`, stroke widths not scaled. The host's code.
host::ErrCode TracePointe(const host::RealMatrix& matrice, host::ArtHandle trace);

// Redraws arrowhead k at `pointe` turned by `angle` degrees, sized by Zoom, styled hollow or
// solid. Nothing (and no error) when AHBout[k] is not live art or Zoom is not above 0.
host::ErrCode TraceFlecheOuPoint(std::int8_t k, host::RealPoint pointe, float angle);

// Pole k in the mode of TypeHampes; each does nothing when `hampe` is not live art.
host::ErrCode TraceHampeAttache(std::int8_t k, host::ArtHandle hampe);
host::ErrCode TraceHampeNormale(std::int8_t k, host::ArtHandle hampe);
host::ErrCode TraceHampeHorizontale(std::int8_t k, host::ArtHandle hampe);
host::ErrCode TraceHampeVerticale(std::int8_t k, host::ArtHandle hampe);

// Redraws arrow k of the pending label: the styles' widths from Epaisseur, its pole, its
// arrowhead (unless Zoom is 0), the text (rebuilt with `avecTexte`) and the shape. Members that
// are no longer live art are skipped. The host's code of the last step.
host::ErrCode TraceFleche(std::int8_t k, host::RealPoint pointe, float angle, bool avecTexte);

// Redraws every arrow of the pending label, arrow 0 first (the others end where it ends); the
// text is rebuilt once, with `avecTexte`. The host's code of the last step.
host::ErrCode RetraceEtiquette(bool avecTexte);
