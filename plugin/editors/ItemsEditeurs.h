// What the arrows editor and the shape editor share: their item numbers, the item tables they are
// built from, the notify procedures, drawers and the drawing area's tracker that act the same in
// both (each taking the editor's kind), and the routines that show the editing state in the items.
#pragma once

#include <cstdint>
#include <span>

#include "editors/DessineBezier.h"
#include "editors/EtatEditeurs.h"
#include "host/Suites.h"
#include "settings/ItemsDialogue.h"

namespace itemediteur {
inline constexpr std::int32_t OK = 1, Annuler = 2, ParDefaut = 3;
inline constexpr std::int32_t OutilDeplace = 8, OutilAjout = 9;
inline constexpr std::int32_t ChampX = 10, ChampY = 11, Zone = 12;
inline constexpr std::int32_t OuvertFerme = 13, CreusePleine = 14, Symetrie = 15;  // 13, 14: arrows only
inline constexpr std::int32_t Apercu = 16, Grille = 17;
inline constexpr std::int32_t PremierPredefini = 18, DernierPredefini = 23;
inline constexpr std::int32_t Suivant = 24, Precedent = 25, Numero = 26;
inline constexpr std::int32_t SelAncre = 27, SelIn = 28, SelOut = 29, SelDebutTrait = 30;  // 30: arrows only
inline constexpr std::int32_t NombrePoints = 31, AngleArrondi = 32;
inline constexpr std::int32_t MotX = 180, MotY = 181;
inline constexpr std::int32_t CoinHG = 182, CoinHD = 183, CoinBG = 184, CoinBD = 185;  // shape only
}  // namespace itemediteur

// The grid pop-up's entries, by position: 0 to 4 the spacings, 5 a separator, 6 the grid shown
// or hidden, 7 magnetism.
inline constexpr int kPasGrille[] = {4, 10, 20, 50, 100};
inline constexpr std::int32_t kEntreeAffichageGrille = 6;
inline constexpr std::int32_t kEntreeMagnetisme = 7;
inline constexpr const char* kTexteCacheGrille = "Hide grid";
inline constexpr const char* kTexteMontreGrille = "Show grid";
inline constexpr const char* kTexteMagnetisme = "Magnetism of the grid";
inline constexpr const char* kTextePasGrille = "Grid spacing =\t";  // followed by "4 pts" ...

inline constexpr const char* kBulleSymetrique = "Symmetrical movement of points.";
inline constexpr const char* kBulleIndependant = "Independent movement of points.";
inline constexpr const char* kBulleX = "Horizontal position of the selected point.";
inline constexpr const char* kBulleY = "Vertical position of the selected point.";

// --- Showing the editing state

// Fields 10 and 11 show the selected element's coordinates (nothing changes when nothing is
// selected).
void MontreElement(host::DialogHandle dialog, GenreContour genre);
// Item 31 shows the count (arrows: "N points.", shape: "N points"); field 26 takes the range 0 to
// count-1 and shows the number of the selected point (0 when none).
void MontreNombrePoints(host::DialogHandle dialog, GenreContour genre);
// Items 24 to 26 enabled, or disabled (the pole start selected).
void ActiveNavigation(host::DialogHandle dialog, bool oui);
// The large step of fields 10 and 11 becomes spacing / 20.
void FixeGrandPas(host::DialogHandle dialog, GenreContour genre);
// The tooltips of item 15 (symmetry) and item 32 (angle flag) as the state says.
void BullesEtat(host::DialogHandle dialog, GenreContour genre);
// Redraws what an outline change shows: the drawing area, the preview and the selection buttons
// (27 to 29, arrows also 30), and the angle/round button.
void RedessineContour(host::DialogHandle dialog, GenreContour genre);

// The state both editors open with, on the provisional outline already loaded: point 0
// selected, spacing 20, grid shown, magnetism on, move tool, PasEncore, the angle flag of point 0;
// then the items show it: fields 10 and 11 (one decimal, small step 0.1, large step 1; the arrows
// editor's ranges -6..16 and -6..6), the grid pop-up's entries with entry 2 chosen, item 26 and
// item 31, items 10, 11, 24 to 26 enabled, the tooltips of 15 and 32.
void OuvertureCommune(host::DialogHandle dialog, GenreContour genre, PremiereErreur& erreur);
// After a new provisional outline (a predefined one, Default): point 0 selected, fields 10 and 11,
// 26 and 31 show it, 24 to 26 enabled; everything the outline shows is redrawn, item 15 too.
void ApresChargement(host::DialogHandle dialog, GenreContour genre);
// Default's grid: spacing 20 with entry 2 chosen, the large step 1, the grid shown (entry 6
// "Hide grid"), magnetism on (entry 7 checked).
void GrilleParDefaut(host::DialogHandle dialog, GenreContour genre);

// --- Notify procedures shared by both editors (the editors' named procedures call these)

// Fields 10 and 11: a typed coordinate for the selected element.
void SaisieCoordonnee(GenreContour genre, Axe axe, host::ItemHandle item, host::DialogNotifier notifier);
// Items 180 and 181: the keyboard focus to field `champ`.
void MotCoordonnee(host::ItemHandle item, host::DialogNotifier notifier, std::int32_t champ);
// Items 27 to 29: selects the anchor (base 0), the In (kBaseSelectionIn) or Out handle
// (kBaseSelectionOut) of the current point; from the pole start or nothing selected, of point 0.
void SelectionGenre(GenreContour genre, int base, host::ItemHandle item, host::DialogNotifier notifier);
// Item 17: the grid pop-up.
void ChoixGrille(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier);
// Items 8 and 9: the tool.
void ChoixOutil(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier);
// Item 15: symmetrical or independent movement.
void BasculeSymetrie(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier);
// Item 32: the angle/round conversion.
void ConversionAngleArrondi(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier);
// Items 24 and 25: the next (sens 1) or previous (-1) element.
void ElementVoisin(GenreContour genre, int sens, host::ItemHandle item, host::DialogNotifier notifier);
// Item 26: selects a point by its number.
void NumeroPoint(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier);

// Item 12's tracker: the move tool's drags and releases, the add-or-delete tool's hovers and
// presses (drags with Command as the move tool). Answers the default tracking's result.
bool SuiviZone(GenreContour genre, host::ItemHandle item, host::Tracker tracker);

// --- Drawing shared by both editors

// The drawing area's background: white, with a sunken border.
void DessineFondZone(host::Drawer drawer);
// The grid lines (when shown) in the grid colour: x = 30 + i x spacing from y = 30 to the last
// row (230 or 430), y likewise from x = 30 to 430.
void DessineGrille(host::Drawer drawer, GenreContour genre);
// The frame from (10, 10) to (450, 250 or 450) in the shadow gray.
void DessineCadreZone(host::Drawer drawer, GenreContour genre);
// Handles with their lines, anchors, then the selected element, in the handles' colour.
void DessinePoignees(host::Drawer drawer, GenreContour genre);
// The outline's lines or its filled polygon as DessineContour made them, in the drawer's colour.
void DessineTrace(host::Drawer drawer, const TraceContour& trace);

// The selection buttons' markers (27 to 29; 30 the pole start): a filled 4 x 4 square or disc
// while another kind is selected, a 6 x 6 outline while theirs is.
void DessineMarqueSelection(GenreContour genre, int base, host::ItemHandle item, host::Drawer drawer);
// The tool buttons: picture 1008 or 1009, sunken and inverted when active, raised otherwise.
void DessineOutil(host::ItemHandle item, host::Drawer drawer);
// Icon `icone` at the top-left corner of item `numero`: a state icon under its invisible button.
// Nothing when the item does not exist.
void DessineIconeSous(host::DialogHandle dialog, host::Drawer drawer, std::int32_t numero, std::int32_t icone);
// The small line pictograms under items 180 and 181: a horizontal double arrow with a dot at its
// middle, and a vertical one, at the items' rectangles.
void DessinePictogrammes(host::DialogHandle dialog, host::Drawer drawer);
