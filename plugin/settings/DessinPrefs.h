// What the preferences dialog paints itself: its pictures and separators, the fixed texts while
// their fields are hidden, the note of the association box, the arrowhead and label-shape
// buttons and the text-size glyph. Each reads the provisional values as they are when the dialog
// manager asks for a repaint.
#pragma once

#include "host/DialogSuites.h"

// The dialog's draw procedure, in this order: the default drawing; the line-weight sample
// (DessineEpaisseur); the arrows/points switch (1023 arrows, 1024 points, by FlechesOuPointsProv);
// the tie-line, radius, text-gap and magnetism pictures (1065, 1068, 1025, 1026, 1030); two
// separator lines; for each fixed-text field (106, 107) that is hidden, a framed box in its place
// with the caption "Before" or "After" and the provisional text; while OutilsGroupeProv is set, an
// asterisk beside the association box (113) and the note "* The next time Illustrator will be
// launched.".
void PrefsDraw(host::DialogHandle dialog, host::Drawer drawer);

// The label-shape buttons 92 to 96: pictures 1054 (none), 1055, 1056 or 1057 (rectangle with
// RadiusProv 0, positive or negative), 1058 (round), 1060 (triangular or trapezoid), 1061
// (customised); sunken with an inverted face when their kind is NumeroEtiqProv, raised otherwise.
// Another item draws nothing.
void RadioEtiqPrefsDraw(host::ItemHandle item, host::Drawer drawer);
// The arrowhead buttons 87 to 90, by FlechesOuPointsProv: arrowheads 1014, 1015, 1018 (hollow,
// FlagFlecheCreuseDefaut set) or 1016, 1017; points 1019 to 1022; selected as above by
// NumeroFlecheProv. Another item draws nothing.
void RadioFlechesPrefsDraw(host::ItemHandle item, host::Drawer drawer);
// Item 112: icon 1027 and, over it, a black-framed swatch of the text's current screen colour.
void CorpsPrefsDraw(host::ItemHandle item, host::Drawer drawer);
