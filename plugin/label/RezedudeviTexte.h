// The label's point text: its content and character features, its measure into the label's
// size and its place inside the shape, and the automatic value's advance after a label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/HostTypes.h"

// Shown when the automatic number would pass the largest signed 32-bit value or go negative.
inline constexpr const char* kAlerteNombreTropGrand = "The number has to be smaller than 2 147 483 647!";

// The largest increment of a number and of letters (the panel's increment field takes them).
inline constexpr std::int32_t kIncrementMaxNombre = 32767;
inline constexpr std::int32_t kIncrementMaxLettres = 26;

// The largest increment of the automatic value `valeur`'s kind: kIncrementMaxNombre for digits
// only (empty counts as a number), kIncrementMaxLettres for any other value.
std::int32_t IncrementMaxAuto(std::string_view valeur);

// Rewrites the content and the character and paragraph features of AHTexte: the automatic text
// (before, value, after, assembled into PtrAvantTexteApresAuto) or the free text, in the size
// Corps, the font NumeroPolice + KPOLICE of the host's list (kept when the list has no such
// entry) and the text colour, centred. Nothing (kNoErr) when AHTexte is not live art; one beep
// and kOutOfMemoryErr when the assembly has no buffer, the old text kept. A new text the host
// refuses (a character with too many combining marks) leaves the old one and says why in one line
// of the host's log (kNoErr); else the host's first failing code.
host::ErrCode ParametresTexte();

// Measures AHTexte into LongueurEtiquette × HauteurEtiquette (the host's bounds of the text and
// the margins; a square with Cadenas) and moves its anchor to its place in the label for the
// pole mode and shape, strokes not scaled. Nothing when it is not live art; the text is not
// moved (the size is still set) when the owner pole gives no attach point, or for an
// equilateral triangle on vertical poles with a tie of 0 or less.
host::ErrCode MettreTexteEnPlace();

// With `avecTexte`, ParametresTexte; then, unless that failed, MettreTexteEnPlace. The host's
// code.
host::ErrCode TraceTexte(bool avecTexte);

// The automatic value after `valeur` by `increment`. A value of digits only (empty counts as 0)
// is a decimal number: false when the result passes 2147483647 or is negative. Any other value
// counts in letters, a to z in each position keeping its case (z + 1 = aa, Zz + 1 = AAa, aAz + 1
// = aBa); characters other than ASCII letters stay where they are and the carry passes over
// them: false without any letter or for a negative increment. On false `*suivante` is
// untouched.
bool ValeurAutoSuivante(std::string_view valeur, std::int32_t increment, std::string* suivante);

// At the release that finishes a label: re-places the text unless `commande` (COMMAND was held:
// the text was moved by hand), then advances the automatic value PtrTexteAuto by IncrementNbr
// as it stands (the caller holds it to IncrementMaxAuto first); NombreAuto tells whether the
// value is a number. A number that would overflow shows the alert kAlerteNombreTropGrand
// (AlerteOutil) and stays; letters that cannot advance stay without an alert. The code of the
// re-placing (kOutOfMemoryErr when the new value has no buffer; the old one stays).
host::ErrCode AfficheProchainTexteAuto(bool commande);
