// What the panel paints itself: the background pictures, the colour swatch, the fixed texts of
// the automatic label text, the shape and arrowhead buttons, the padlock, the text-colour glyph,
// the "+" of the increment and the numeric readouts. Each reads the settings as they are when the
// dialog manager asks for a repaint; colours on screen follow CouleurEcran (colours/Couleurs.h).
#pragma once

#include "host/DialogSuites.h"

// The panel's draw procedure, in this order: the default drawing; the swatch at (80, 6); the
// arrows/points switch icon (1023 arrows, 1024 points); with an automatic text, the fixed texts
// before and after in their boxes (the word "Before" or "After" while empty) unless their field is
// open for editing; the background picture 17000 recoloured at (4, 4) and the angle icon; the
// tie-line and pole-length icons of the pole mode; the two text-gap icons.
void PersoDraw(host::DialogHandle dialog, host::Drawer drawer);
// A shape or arrowhead button of 16 x 16: picture `image` at (1, 1), then sunken with its face
// inverted when `choisi`, raised otherwise (the panel's and the preferences dialog's buttons).
void DessineBouton(host::Drawer drawer, std::int32_t image, bool choisi);
// The swatch of the lines' and background colours, its top-left corner at (haut, gauche): a black
// frame 17 high and 10 wide filled with the lines' colour around an inner box of the background's
// colour, or, without a background (AvecFond 0), a white box crossed by one red stroke.
void DessineEpaisseur(std::int32_t haut, std::int32_t gauche, host::Drawer drawer);

// Item draw procedures. The shape and arrowhead buttons draw the picture of their kind (by Radius
// and Cadenas for the shapes, by the set and FlagFlecheCreuseDefaut for the arrowheads), sunken
// with an inverted face when their kind is the current one, raised otherwise; an item number
// outside their range draws the first shape button's picture (shapes) or nothing (arrowheads).
void EtiqDraw(host::ItemHandle item, host::Drawer drawer);          // 6-10
void RadioFlechesDraw(host::ItemHandle item, host::Drawer drawer);  // 12-15
// The padlock open (1028) or closed (1029, Cadenas set), on the item wiped clean.
void CadenasDraw(host::ItemHandle item, host::Drawer drawer);  // 3
// Icon 1027 and over it a T in the text's own screen colour (the colours' padlock ignored).
void CorpsDraw(host::ItemHandle item, host::Drawer drawer);  // 25
// The item wiped clean, then, with an automatic text only, a black "+" in the small font.
void IncrementDraw(host::ItemHandle item, host::Drawer drawer);  // 46
// Readouts, black in the small font in the item's rectangle wiped clean: pole 0's angle rounded
// down with "%g" and a degree sign (359.9 reads "359°"); the margins truncated toward zero with
// "%d" (-2.5 reads "-2"; a margin beyond the integers reads the nearest one).
void ZoneAngleRotationDraw(host::ItemHandle item, host::Drawer drawer);    // 56
void ZoneMargeHorizTexteDraw(host::ItemHandle item, host::Drawer drawer);  // 57
void ZoneMargeVertiTexteDraw(host::ItemHandle item, host::Drawer drawer);  // 58
// Click zones over the background: they draw nothing.
void BidonDraw(host::ItemHandle item, host::Drawer drawer);
void BidonPanneauDraw(host::ItemHandle item, host::Drawer drawer);
