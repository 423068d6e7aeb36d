// The arrows editor (resource 17000): the customised arrowhead's outline on a grid, its preview
// with the pole, six predefined arrows. Its entry point, its initialisation, the drawing area's
// tracker and the notify procedures of its items.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceEditeurFleches = 17000;
inline constexpr const char* kNomEditeurFleches = "bidon";

inline constexpr const char* kTitreEditeurFleches = "Arrows editor (QEV•Zidede).";
inline constexpr std::int32_t kHauteurEditeurFleches = 400;
inline constexpr std::int32_t kLargeurEditeurFleches = 500;

// Initialisation routine, run by the dialog manager when the dialog opens: title, bounds from
// PosDialEditeurFleches (400 x 500), background drawer; the editor's colours; the provisional
// outline from the default copy and symmetry from SymetriEditeur; the items, showing point 0
// selected, spacing 20, the grid shown, magnetism on and the move tool; DialEditeurFlechesAffiche
// set. Answers the host's first refusal (the later steps still run); 0 when every call succeeded.
host::ErrCode ValDefautEditeurFlechesProc(host::DialogHandle dialog);

// Runs the editor modally under `nom`, DialEditeurFlechesAffiche set while it runs; does nothing
// (kNoErr) while it is already up. The dialog manager's code.
host::ErrCode OuvreEditeurFleches(const char* nom);

// Item 12's tracker: the shared editing of the drawing area. Answers the default tracking's result.
bool ZoneDessinEditeurTrackProc(host::ItemHandle item, host::Tracker tracker);

// Notify procedures. Each acts on a change made by the user only; the items' numbers are in
// editors/ItemsEditeurs.h (itemediteur).
// Fields 10 and 11, the pictogram buttons 180 and 181 (the focus to field 10 or 11), the selection
// buttons 27 to 29, the grid pop-up 17, the tools 8 and 9, the symmetry button 15, the angle/round
// button 32, next 24, previous 25 and the point number 26: the editors' shared procedures.
void XPtActifEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void YPtActifEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void MotEditeurFlecheCBP(host::ItemHandle item, host::DialogNotifier notifier);
void SelectControlCBP(host::ItemHandle item, host::DialogNotifier notifier);
void SelectTanInCBP(host::ItemHandle item, host::DialogNotifier notifier);
void SelectTanOutCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PasGrilleEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void OutilEditeurCBP(host::ItemHandle item, host::DialogNotifier notifier);
void SymetriEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PtAngleArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier);
void FlechePlusCBP(host::ItemHandle item, host::DialogNotifier notifier);
void FlecheMoinsCBP(host::ItemHandle item, host::DialogNotifier notifier);
void NumeroPointCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Item 30: the pole start selected; fields 10 and 11 show it, 24 to 26 disabled; the drawing area
// and the selection buttons redrawn.
void SelectCtrlLigneCoteCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Item 13 inverts closed/open, item 14 solid/hollow; the drawing area, the preview and the state
// icons are redrawn.
void OuvertFermeEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CreusePleineEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Items 18 to 23: predefined arrow 1 to 6 becomes the provisional outline (closed, solid, its pole
// start), with symmetrical movement and point 0 selected; the tool, the grid and the angle flag
// stay.
void PointePredefinieUnEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PointePredefinieDeuxEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PointePredefinieTroisEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PointePredefinieQuatreEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PointePredefinieCinqEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PointePredefinieSixEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Item 3: the provisional outline from the default copy, symmetry from SymetriEditeur, point 0
// selected, the default grid; the tool stays.
void EditeurFlechesParDefautCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Item 2: the dialog closes (default handling) and keeps its place in PosDialEditeurFleches; the
// provisional outline is abandoned.
void AnnulerEditeurFlechesCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Item 1: the dialog closes (default handling) and keeps its place; the provisional outline and
// symmetry become the default copy and are stored; when the customised arrowhead is the one in
// use with arrows shown, the current outline takes it (the pending label is not redrawn).
void OKEditeurFlechesCBP(host::ItemHandle item, host::DialogNotifier notifier);
