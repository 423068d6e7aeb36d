// What the panel paints itself: the background pictures, the colour swatch, the fixed texts of
// the automatic label text, the shape and arrowhead buttons, the padlock, the text-colour glyph,
// the "+" of the increment and the numeric readouts.
#pragma once

#include "host/DialogSuites.h"

// The panel's draw procedure.
void PersoDraw(host::DialogHandle dialog, host::Drawer drawer);
// The swatch of the lines' and background colours, its top-left corner at (haut, gauche).
void DessineEpaisseur(std::int32_t haut, std::int32_t gauche, host::Drawer drawer);

// Item draw procedures.
void EtiqDraw(host::ItemHandle item, host::Drawer drawer);                 // 6-10
void RadioFlechesDraw(host::ItemHandle item, host::Drawer drawer);         // 12-15
void CadenasDraw(host::ItemHandle item, host::Drawer drawer);              // 3
void CorpsDraw(host::ItemHandle item, host::Drawer drawer);                // 25
void IncrementDraw(host::ItemHandle item, host::Drawer drawer);            // 46
void ZoneAngleRotationDraw(host::ItemHandle item, host::Drawer drawer);    // 56
void ZoneMargeHorizTexteDraw(host::ItemHandle item, host::Drawer drawer);  // 57
void ZoneMargeVertiTexteDraw(host::ItemHandle item, host::Drawer drawer);  // 58
// Click zones over the background: they draw nothing.
void BidonDraw(host::ItemHandle item, host::Drawer drawer);
void BidonPanneauDraw(host::ItemHandle item, host::Drawer drawer);
