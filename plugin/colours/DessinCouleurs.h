// What the colours dialog paints itself: the swatch, the colour ramps along the sliders, the words
// "Lines" and "Text", the background button's square, the degree and percent signs, the letter
// buttons, the padlock and the three previews. Each reads the provisional values when it runs.
#pragma once

#include "host/Suites.h"

// The dialog's draw procedure: the default drawing, the ramps of the document's model, the
// degree signs, the background button's square, the swatch and the two coloured words.
void CouleursDraw(host::DialogHandle dialog, host::Drawer drawer);
// The ramps of the CMYK variant (four rows of 62 cells and their "%") and of the RGB variant
// (three rows for an RGB colour; one white-to-black row and a "%" for a gray).
void DessineCouleursCMJN(host::Drawer drawer);
void DessineCouleursRVB(host::Drawer drawer);

// Item drawers: the first and second arrowhead previews (107, 114), the margins preview (113),
// the padlock (118, icon 1029 closed or 1028 open) and the letter buttons, which also set their
// items' tooltips.
void AnglePt1Draw(host::ItemHandle item, host::Drawer drawer);
void AnglePt2Draw(host::ItemHandle item, host::Drawer drawer);
void DecalageTxtDraw(host::ItemHandle item, host::Drawer drawer);
void CadenasCouleurDraw(host::ItemHandle item, host::Drawer drawer);
void RouNDraw(host::ItemHandle item, host::Drawer drawer);
void VDraw(host::ItemHandle item, host::Drawer drawer);
void BDraw(host::ItemHandle item, host::Drawer drawer);
void NDraw(host::ItemHandle item, host::Drawer drawer);

// The three previews' trackers: they change the provisional angles, the hollow-or-solid choice and
// the margins while the mouse is held in the item, and answer the default tracking's result.
bool Angle1TracProc(host::ItemHandle item, host::Tracker tracker);
bool Angle2TracProc(host::ItemHandle item, host::Tracker tracker);
bool DecalageTxtTrackProc(host::ItemHandle item, host::Tracker tracker);
