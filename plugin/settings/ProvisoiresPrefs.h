// The preferences dialog's provisional values: filled from the settings they copy when the
// dialog opens, given the values of its "By default" button, and committed on OK, each with its
// preference entry written.
#pragma once

#include "host/HostTypes.h"

// Every provisional value the dialog edits takes the setting it copies (the fixed texts and the
// font name as copies); NumeroPoliceProv is left to the font list that the dialog fills.
void RemplitPrefsProv();

// The values of "By default": line weight 0.24, size 100, arrowheads of kind 0, a rectangular
// label with square corners (radius 0), tie line 10 mm, no text gaps, empty fixed texts, text
// size 12, magnetism 8, sound, association and separate layer off. The font is kept.
void PrefsProvParDefaut();

// Commits each provisional value to the setting it stands for and writes its entry, in this
// order: "Epaisseur", "Zoom", "FouP", "RadioFleche", "Etiquette", "Attache", "RayonArrondi",
// "DecalageHoriz", "DecalageVerti", "TexteAvant", "TexteApres", "Police", "NumPolice", "Corps",
// "Magnetisme", "Son", "OutilsGroupe", "Calque". A refused write of one of the texts, of the font,
// its position, the sound or the layer is ignored; any other refused write stops the sequence
// (the later values are neither committed nor written) and its code is answered. A null fixed
// text (its buffer could not be had) leaves its default as it was.
host::ErrCode ValidePrefsProv();
