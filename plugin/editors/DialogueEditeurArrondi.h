// The shape editor (resource 17100): the customised label corner's outline on a grid, its four
// corner flags and a preview of a whole label. Its entry point, its initialisation, the drawing
// area's tracker and the notify procedures of its items.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceEditeurArrondi = 17100;
// The editor's names as its callers give them: the panel's shape button, the panel's menu.
inline constexpr const char* kNomEditeurArrondi = "bidon";
inline constexpr const char* kNomEditeurArrondiMenu = "ModèleBidon";

inline constexpr const char* kTitreEditeurArrondi = "Shape editor (QEV•Zidede)";
inline constexpr std::int32_t kHauteurEditeurArrondi = 600;
inline constexpr std::int32_t kLargeurEditeurArrondi = 500;

// Initialisation routine, run by the dialog manager when the dialog opens: background drawer,
// title, bounds from PosDialEditeurArrondi (600 x 500); the editor's colours; the provisional
// outline, symmetry and corner flags from their default copies; the items, showing them with
// point 0 selected, spacing 20, the grid shown, magnetism on and the move tool. Answers the
// host's first refusal (the later steps still run); 0 when every call succeeded.
host::ErrCode ValDefautEditeurArrondiProc(host::DialogHandle dialog);

// Runs the editor modally under `nom`, DialEditeurArrondiAffiche set while it runs; does nothing
// (kNoErr) while it is already up. The dialog manager's code.
host::ErrCode OuvreEditeurArrondi(const char* nom);

// Item 12's tracker: the shared editing of the drawing area. Answers the default tracking's result.
bool ZoneDessinEditeurArrondiTrackProc(host::ItemHandle item, host::Tracker tracker);

// Notify procedures. Each acts on a change made by the user only; the items' numbers are in
// editors/ItemsEditeurs.h (itemediteur).
// Fields 10 and 11, the pictogram buttons 180 and 181 (the focus to field 10 or 11), the selection
// buttons 27 to 29, the grid pop-up 17, the tools 8 and 9, the symmetry button 15, the angle/round
// button 32, next 24, previous 25 and the point number 26: the editors' shared procedures.
void XPtActifArrondiEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void YPtActifArrondiEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void MotEditeurArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier);
void SelectArrondiControlCBP(host::ItemHandle item, host::DialogNotifier notifier);
void SelectArrondiTanInCBP(host::ItemHandle item, host::DialogNotifier notifier);
void SelectArrondiTanOutCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PasGrilleArrondiEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void OutilEditeurArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier);
void SymetrieArrondiEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void PtAngleOuArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier);
void FlecheArrondiPlusCBP(host::ItemHandle item, host::DialogNotifier notifier);
void FlecheArrondiMoinsCBP(host::ItemHandle item, host::DialogNotifier notifier);
void NumeroPointArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Items 18 to 23: predefined shape 1 to 6 becomes the provisional outline, with symmetrical
// movement and point 0 selected; the corners, the tool, the grid and the angle flag stay.
void ArrondiPredefiniUnEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void ArrondiPredefiniDeuxEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void ArrondiPredefiniTroisEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void ArrondiPredefiniQuatreEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void ArrondiPredefiniCinqEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
void ArrondiPredefiniSixEditCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Items 182 to 185: the check box's value becomes its corner's provisional flag (CoinHGProv,
// CoinHDProv, CoinBGProv, CoinBDProv); only the preview is redrawn.
void CoinHGCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CoinHDCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CoinBGCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CoinBDCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Item 3: the provisional outline, symmetry and corners from their default copies (the boxes show
// them), point 0 selected, the default grid; the tool stays.
void EditeurArrondiParDefautCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Item 2: the dialog closes (default handling) and keeps its place in PosDialEditeurArrondi; the
// provisional outline and flags are abandoned.
void AnnulerEditeurArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Item 1: the dialog closes (default handling) and keeps its place; the provisional outline,
// symmetry and corners become the default copies and are stored; the pending label's arrows are
// redrawn so that its shape shows them at once.
void OKEditeurArrondiCBP(host::ItemHandle item, host::DialogNotifier notifier);
