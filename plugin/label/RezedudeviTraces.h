// Drawing a label's arrowheads, points and poles, and the redraw of the pending label for one
// of its arrows (pole, arrowhead, text, shape).
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "host/PathSuites.h"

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
// DebutTraitSegment) is filled for the set FlechesOuPoints chooses: a predefined outline (arrows
// 1 and 2 opened by AnglePointe1 and AnglePointe2, arrow 2 hollow by FlagFlecheCreuseDefaut), or
// for kind kPointeEditable of the arrows set the customised arrowhead (PtsFlecheEdit*Defaut,
// at most kPointsContour of its NbPtsFlecheDefaut points). Another value changes nothing. Does
// not redraw.
void PointesParDefaut(std::int32_t kind);

// Writes the NbPtsFleche points (at most kPointsContour) of the current outline into `trace` in
// arrowhead coordinates (point i: anchor PtsFleche X/Y, incoming handle OutH/OutV, outgoing
// handle InH/InV; a corner unless its handles leave it opposite on one line), then transforms
// it by `matrice`, stroke widths not scaled. The host's first failing code.
host::ErrCode TracePointe(const host::RealMatrix& matrice, host::ArtHandle trace);

// Redraws arrowhead k at `pointe` turned by `angle` degrees (the outline's x axis along the
// pole), scaled by Zoom percent, painted with StyleHampe when hollow (FlagFlecheCreuse) and
// StylePointePleine when solid, closed by FlagFlecheFermee. Nothing (and kNoErr) when AHBout[k]
// is not live art or Zoom is not above 0; kBadParameterErr for k outside 0..kMaxFleches-1.
host::ErrCode TraceFlecheOuPoint(std::int8_t k, host::RealPoint pointe, float angle);

// Pole k, an open path of straight segments painted with StyleHampe, in the mode of TypeHampes
// (another value draws normal poles). Each starts at DebutTraitSegment's distance from the tip
// scaled by Zoom (at the tip for Zoom 0) and sets DebutHampe to that start.
//  - normal: along AngleHampe[k]; pole 0 runs LongueurHampe[0] to FinHampe, which it sets, then
//    carries the tie line LongueurAttache (to the left when it points leftwards, a negative
//    length the other side); every other pole ends at FinHampe, so pole 0 is drawn first;
//  - horizontal (vertical): a run along x (y) from the tip towards PosCurseur; the spine owner
//    (the last arrow with FlagOrientation, else arrow 0) runs to PosCurseur's x (y) and on to
//    PosCurseur; every other pole ends on the x (y) of the owner pole's second point as it is
//    drawn now (PosCurseur's when it cannot be read).
// Each does nothing (kNoErr) when `hampe` is not live art; kBadParameterErr for k outside
// 0..kMaxFleches-1; otherwise the host's first failing code.
host::ErrCode TraceHampeAttache(std::int8_t k, host::ArtHandle hampe);
host::ErrCode TraceHampeNormale(std::int8_t k, host::ArtHandle hampe);
host::ErrCode TraceHampeHorizontale(std::int8_t k, host::ArtHandle hampe);
host::ErrCode TraceHampeVerticale(std::int8_t k, host::ArtHandle hampe);

// The end of pole 0 (FinHampe) from which TraceHampeNormale, with the tip Clic[0] and the current
// tie length, drew the `n` anchors `points`: the second of three; of two (a straight pole), the
// last less the tie when the pole is horizontal, the last when it is vertical without a tie. False
// for anything TraceHampeNormale would not draw so (another count, a straight pole it would bend,
// a tie longer than the pole), leaving `fin` as it was.
bool FinHampeLue(const host::PathSegment* points, int n, host::RealPoint* fin);

// Horizontal and vertical poles: whether the spine belongs to the last arrow rather than the first
// (FlagOrientation) for the label point `curseur`, as the drag sets it from the first and last
// tips. False with normal poles.
bool EpineAuDernier(host::RealPoint curseur);

// The direction of arrow k's arrowhead, in degrees, for the pole mode of TypeHampes: `angle` for
// normal poles (and any other mode); on horizontal poles 0 when PosCurseur lies right of Clic[k],
// else 180; on vertical poles 90 when it lies above, else -90. `angle` for k outside
// 0..kMaxFleches-1.
float DirectionPointe(int k, float angle);

// Redraws arrow k of the pending label: the stroke widths of StyleHampe and StyleEtiquette from
// Epaisseur, its pole AHHampe[k], its arrowhead at `pointe` (unless Zoom is 0) turned by
// DirectionPointe(k, `angle`), the text (TraceTexte, rebuilt with `avecTexte`) and the shape
// (TraceEtiquette). Members that are no longer live art are skipped and the others drawn. The
// code of the last step (the shape); kBadParameterErr, drawing nothing, for k outside
// 0..kMaxFleches-1.
host::ErrCode TraceFleche(std::int8_t k, host::RealPoint pointe, float angle, bool avecTexte);

// Redraws every arrow of the pending label, arrow 0 first (the others end where it ends); the
// text is rebuilt once, with `avecTexte`. The host's code of the last step.
host::ErrCode RetraceEtiquette(bool avecTexte);
