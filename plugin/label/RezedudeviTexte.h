// The label's point text: its content and character features, its measure into the label's
// size and its place inside the shape, and the automatic value's advance after a label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/HostTypes.h"

// Shown when the automatic number would pass the largest signed 32-bit value or go negative.
inline constexpr const char* kAlerteNombreTropGrand = "The number has to be smaller than 2 147 483 647!";

// Rewrites the content and the character and paragraph features of AHTexte: the automatic text
// (before, value, after) or the free text. Nothing (kNoErr) when AHTexte is not live art.
host::ErrCode ParametresTexte();

// Measures AHTexte into LongueurEtiquette × HauteurEtiquette (text bounds and margins) and moves
// it to its place in the label for the pole mode and shape. Nothing when it is not live art.
host::ErrCode MettreTexteEnPlace();

// With `avecTexte`, ParametresTexte; then, unless that failed, MettreTexteEnPlace. The host's
// code.
host::ErrCode TraceTexte(bool avecTexte);

// The automatic value after `valeur` by `increment`: a decimal number (every character a digit,
// empty counting as 0) or letters counted in base 26, each position keeping its case. False for
// a number whose result passes 2147483647 or is negative (`*suivante` untouched).
bool ValeurAutoSuivante(std::string_view valeur, std::int32_t increment, std::string* suivante);

// At the release that finishes a label: re-places the text unless `commande` (COMMAND was held:
// the text was moved by hand), then advances the automatic value PtrTexteAuto by IncrementNbr;
// a number that would overflow shows the tool's alert kAlerteNombreTropGrand and stays.
host::ErrCode AfficheProchainTexteAuto(bool commande);
