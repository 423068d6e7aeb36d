// What the shape editor paints itself: its background with the symmetry icon, the drawing area
// (grid, guides, outline, label edges, handles), the preview of a whole label with its corners,
// and its drawn buttons. Each reads the open editor's state (Editeur(GenreContour::Arrondi)) when
// it runs.
#pragma once

#include <cstdint>

#include "host/Suites.h"

// State icons: under the symmetry button 15, and on the angle/round button 32.
inline constexpr std::int32_t kIconeIndependant = 1038;
inline constexpr std::int32_t kIconeSymetrique = 1039;
inline constexpr std::int32_t kIconePointArrondi = 1040;
inline constexpr std::int32_t kIconePointAngle = 1041;

// The preview's label rectangle, in pixels of item 16 at one pixel a unit.
inline constexpr std::int32_t kApercuGauche = 6, kApercuHaut = 6, kApercuDroite = 86, kApercuBas = 46;

// The dialog's draw procedure: the default drawing, the position pictograms under 180 and 181,
// then icon 1039 (symmetrical) or 1038 (independent) at the top-left corner of item 15.
void EditeurArrondiDraw(host::DialogHandle dialog, host::Drawer drawer);

// Item 12, in this order: the white sunken background; when the grid is shown the grid, the two
// guide curves and the diagonal (30, 30)-(430, 430) in the grid colour; the outline's segments as
// lines in the lines' colour; the frame; the label's top edge from point 0 and left edge from the
// last point to 430, in the lines' colour; the handles, anchors and the selected element.
void ZoneDessinEditeurArrondiDraw(host::ItemHandle item, host::Drawer drawer);

// Item 16: cleared, then in the lines' colour the label rectangle (6, 6)-(86, 46) with each edge
// shortened at a corner whose provisional flag is on, and the outline as lines at each such
// corner, mirrored to it; whole pixels.
void ArrondiEchelleUnEditeurDraw(host::ItemHandle item, host::Drawer drawer);

// Items 27 to 29: the marker of their kind (anchor, In handle, Out handle).
void SelectArrondiControlDraw(host::ItemHandle item, host::Drawer drawer);
void SelectArrondiTanInDraw(host::ItemHandle item, host::Drawer drawer);
void SelectArrondiTanOutDraw(host::ItemHandle item, host::Drawer drawer);
// Items 8 and 9: their picture, sunken and inverted for the active tool.
void OutilEditeurArrondiDraw(host::ItemHandle item, host::Drawer drawer);
// Item 32: icon 1041 while the angle flag is set (an angle point), 1040 otherwise, at its top-left
// corner.
void PtAngleOuArrondiDraw(host::ItemHandle item, host::Drawer drawer);
