// The panel's value controls: the notify procedures of the line weight, the arrowheads, the label
// shape and its margins, the poles and the focus zones, which write a label setting at once and
// redraw the pending label, and the redraws they share with the text controls and the trackers.
// With no label pending the redraws find no live art and draw nothing; the settings still change.
#pragma once

#include "host/DialogSuites.h"

// Notify procedures (item, notification), by the item they serve. A procedure that waits for a
// user change or for a text change (settings/ItemsDialogue.h) runs the item's default notification
// first, then reads the item; any other notification passes by without effect. "Every
// notification" procedures act on all three.

// User change: Epaisseur takes the value; every arrow redrawn.
void EpaisCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 16
// User change: Zoom takes the value; the arrowheads are removed at 0 and recreated (RecreerPointes)
// when it leaves 0; every arrow re-tipped.
void ZoomCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 18
// User change: FlechesOuPoints toggled, the same kind taken in the other set, the arrowheads
// re-tagged; items 19, 20 and 12 to 15 redrawn; every arrow re-tipped.
void FlechesOuPointsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 20
// User change: the kind (item - 12) of the current set, the arrowheads re-tagged, items 12 to 15
// redrawn; every arrow re-tipped.
void RadioPointesFlechesCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 12-15
// User change: NumeroEtiq (item - 6); shape 0 disposes of the shape path, the others make one when
// the label has none; the group renamed, items 6 to 10 redrawn, the shape and the text placed.
void RadioEtiqCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 6-10
// User change: LongueurAttache takes the value; on horizontal or vertical poles the label's point
// PosCurseur moves with it; arrow 0 redrawn without its text.
void AttacheCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 26
// User change: LongueurHampe[0] takes the value; on horizontal or vertical poles PosCurseur moves
// with it; every arrow redrawn.
void LongueurHampeCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 28
// Every notification (live while sliding): AngleHampe[0] takes the value; each arrow redrawn,
// the others then aimed at the new end of pole 0; the readout (56) redrawn.
void RotationEtiqCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 30
// Every notification: the margin takes the value; under the padlock the other margin and its
// slider follow; both readouts (57, 58) redrawn as they change; arrow 0 redrawn without text.
void MargeHorizCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 4
void MargeVertiCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 5
// User change: Cadenas toggled, the tooltip follows; closing it makes the vertical margin the
// horizontal one (slider 5 shows it); items 57, 58, 3 and 9 redrawn, the group renamed, arrow 0
// redrawn without text.
void CadenasCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 3
// Every notification: the keyboard focus to the field the zone stands for (17 -> 16, 19 -> 18,
// 25 -> 24, 27 -> 26, 29 -> 28, 35 -> 34, 36 -> 33, 42 -> 40, 46 -> 45); another item: nothing.
void MotCBP(host::ItemHandle item, host::DialogNotifier notifier);  // focus zones
// User change: the colours dialog "ÉtiqBidon", unless it is up.
void AppelDialogueCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 21, 22
// User change: asks the host to select the labels tool (outil.Outil), which wakes the panel.
void ReveillePanneauCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 70

// The arrowheads' art after a size of 0: the "Arrows" group again at the bottom of the label
// group (kept when it is still there), and one empty path on top of it for each arrow whose
// AHBout[k] is not live art (a label drawn at size 0 keeps its empty ones), with its kind tag.
// The host's first error (kStaleHandleErr without a live label group).
host::ErrCode RecreerPointes();
// Disposes of every live arrowhead path of the pending label; the "Arrows" group stays.
void DetruitPointes();
// Every arrow of the pending label re-tipped: its arrowhead (none at size 0) turned along its
// pole (DirectionPointe), then its pole.
void RepointeFleches();
// Arrow 0 of the pending label redrawn at its tip and angle (TraceFleche), its text rebuilt with
// `avecTexte`. TraceFleche's code.
host::ErrCode RetraceFleche0(bool avecTexte);
// Arrow k's pole aimed at the end of pole 0 (FinHampe): AngleHampe[k] takes that direction.
// Nothing for k outside 0..kMaxFleches-1.
void SuitAngle(int k);
