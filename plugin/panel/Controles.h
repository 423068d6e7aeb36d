// The panel's controls: the notify procedures that write a label setting at once and redraw the
// pending label, the trackers that give the modifier shortcuts, and the shared redraws. With no
// label pending the redraws find no live art and draw nothing; the settings still change.
#pragma once

#include "host/DialogSuites.h"

// Notify procedures (item, notification), by the item they serve. A procedure that waits for
// "ADM User Changed Notifier" (user change) or for "ADM Intermediate Changed Notifier" and "ADM
// Text Selection Change Notification" (text change) runs the item's default notification first,
// then reads the item; any other notification passes by without effect. "Every notification"
// procedures act on all three.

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
// User change: the text gap takes the value; the text placed again.
void DecalageVertiTexteEtiquetteCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 34
void DecalageHorizTexteEtiquetteCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 33
// Every notification: Corps takes the value; arrow 0 redrawn with its text.
void CorpsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 24
// User change: NumeroPolice takes the selected entry's number and NomPolice the host's name of
// that font; arrow 0 redrawn with its text.
void NomsPolicesCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 23
// User change: entry 1 "Free Text" or 0 "Automatic" swaps the text zone: the fields of the
// other kind hidden and disabled, those of the chosen kind shown and enabled (in automatic mode
// the fixed texts' click zones, not their fields), the tooltips of items 37 and 42; in automatic
// mode the increment and IncrementNbr are held to 1..26. Arrow 0 redrawn without text, also when
// the kind was already in force (which changes nothing else).
void ListeTypeTexteCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 37
// Text change: the setting (PtrTexteAvant, PtrTexteApres) becomes a copy of the field's text.
void TexteAvantCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 39
void TexteApresCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 43
// User change: PtrTexteAuto becomes a copy of the field's whole text.
void ChoixDepartCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 40
// User change: IncrementNbr takes the field's integer value.
void IncrementCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 45
// Text change while the field is enabled: PtrTexteLibre becomes a copy of the field's text;
// arrow 0 redrawn with its text.
void TexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 48
// Text change: entries 0 to 9 make PtrTexteLibre a copy of the entry's text, shown in item 48,
// and redraw arrow 0 with its text; entry 11 "Modify…" opens the preferred texts dialog unless
// it is up (DialModifTexteLibreAffiche); the separator does nothing.
void ChoixTexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 47
// Every notification: the fixed text before (38) or after (44) opens for editing, the other
// one closes; at most one of the fields 39 and 43 is shown.
void InvisibleAvantCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 38
void InvisibleApresCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 44
// Every notification: the keyboard focus to the field the zone stands for (17 -> 16, 19 -> 18,
// 25 -> 24, 27 -> 26, 29 -> 28, 35 -> 34, 36 -> 33, 42 -> 40, 46 -> 45); another item: nothing.
void MotCBP(host::ItemHandle item, host::DialogNotifier notifier);  // focus zones
// User change: the colours dialog "ÉtiqBidon", unless it is up.
void AppelDialogueCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 21, 22
// User change: asks the host to select the labels tool (outil.Outil), which wakes the panel.
void ReveillePanneauCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 70

// Trackers (item, tracker): each acts on a press (tracker action 2) with its modifier held, then
// answers the default tracking's result, so that the click still reaches the item.
// Command: EpaisseurDefaut into Epaisseur, item 16 and the strokes of StyleHampe and StyleEtiquette;
// nothing redrawn.
bool EpaisTrackProc(host::ItemHandle item, host::Tracker tracker);  // 17
// Command: ZoomDefaut into Zoom and item 18; nothing redrawn.
bool ZoomTrackProc(host::ItemHandle item, host::Tracker tracker);  // 19
// Command: LongueurAttacheDefaut into LongueurAttache; arrow 0 redrawn without text; item 26.
bool AttacheTrackProc(host::ItemHandle item, host::Tracker tracker);  // 27
// Command: the text gap back to 0, in its field (34, 33); the text placed again.
bool DecalageVertiTrackProc(host::ItemHandle item, host::Tracker tracker);  // 35
bool DecalageHorizTrackProc(host::ItemHandle item, host::Tracker tracker);  // 36
// Any press: AngleHampe[0] up or down by 1 degree, with Shift to the next multiple of 10 (from
// 45: 50 up, 30 down), wrapped into [0, 360); slider 30 and readout 56 show it; each arrow
// aimed at the end of pole 0 and redrawn.
bool AngleHampeAugmenteTrackProc(host::ItemHandle item, host::Tracker tracker);  // 31
bool AngleHampeDiminueTrackProc(host::ItemHandle item, host::Tracker tracker);   // 32
// Alt: the arrows editor, unless it is up or the points set is in use.
bool FlecheSpecialeTrackProc(host::ItemHandle item, host::Tracker tracker);  // 15
// Alt: the shape editor, unless it is up.
bool RezedudevIpecialeTrackProc(host::ItemHandle item, host::Tracker tracker);  // 10

// The arrowheads' art after a size of 0: the "Arrows" group again at the bottom of the label
// group (kept when it is still there), and one empty path on top of it for each arrow whose
// AHBout[k] is not live art (a label drawn at size 0 keeps its empty ones), with its kind tag.
// The host's first error (kStaleHandleErr without a live label group).
host::ErrCode RecreerPointes();
// Disposes of every live arrowhead path of the pending label; the "Arrows" group stays.
void DetruitPointes();
// Every arrow of the pending label re-tipped: its arrowhead (none at size 0) turned along its
// pole (AngleHampe[k]; 0 or 180 degrees towards PosCurseur on horizontal poles, 90 or -90 on
// vertical ones), then its pole.
void RepointeFleches();
