// What the arrows editor paints itself: its background with the state icons, the drawing area,
// the preview of the arrowhead with its pole, and its drawn buttons. Each reads `editeurs` as it
// is when the dialog manager asks for a repaint.
#pragma once

#include "host/DialogSuites.h"

// The dialog's background: the default drawing, the pictograms under 180 and 181, then at the
// top-left corners of the invisible buttons the icons of the state: 15 symmetrical (1049) or
// independent (1048), 13 closed (1051) or open (1050), 14 hollow (1053) or solid (1052).
void EditeurFlechesDraw(host::DialogHandle dialog, host::Drawer drawer);
// Item 12, in this order: background, grid, the outline in the lines' colour, the frame, the
// origin cross (three pixels thick, shadow gray), handles and anchors with the selection, then in
// red the pole from its start to x = 430 with its marker (a filled 4 x 4 square, or while it is
// selected a white one in a 6 x 6 red frame).
void ZoneDessinEditeurDraw(host::ItemHandle item, host::Drawer drawer);
// Item 16: cleared, then the outline in the lines' colour at 2 pixels a unit from (12, 14) and the
// pole from its start along its row to x = 446 - 2X (X the start's).
void FlecheEchelleUnEditeurDraw(host::ItemHandle item, host::Drawer drawer);
// Items 27 to 30: the marker of their kind (anchor, In handle, Out handle, pole start).
void SelectControlDraw(host::ItemHandle item, host::Drawer drawer);
void SelectTanInDraw(host::ItemHandle item, host::Drawer drawer);
void SelectTanOutDraw(host::ItemHandle item, host::Drawer drawer);
void SelectCtrlLigneCoteDraw(host::ItemHandle item, host::Drawer drawer);
// Items 8 and 9: their picture, sunken and inverted for the active tool.
void OutilEditeurDraw(host::ItemHandle item, host::Drawer drawer);
// Item 32: icon 25006 for a round point, 25007 for an angle point (the angle flag), at (0, 0).
void PtAngleArrondiDraw(host::ItemHandle item, host::Drawer drawer);
