// The panel's controls: the notify procedures that write a label setting at once and redraw the
// pending label, the trackers that give the modifier shortcuts, and the shared redraws.
#pragma once

#include "host/DialogSuites.h"

// Notify procedures (item, notification), by the item they serve.
void EpaisCBP(host::ItemHandle item, host::DialogNotifier notifier);                        // 16
void ZoomCBP(host::ItemHandle item, host::DialogNotifier notifier);                         // 18
void FlechesOuPointsCBP(host::ItemHandle item, host::DialogNotifier notifier);              // 20
void RadioPointesFlechesCBP(host::ItemHandle item, host::DialogNotifier notifier);          // 12-15
void RadioEtiqCBP(host::ItemHandle item, host::DialogNotifier notifier);                    // 6-10
void AttacheCBP(host::ItemHandle item, host::DialogNotifier notifier);                      // 26
void LongueurHampeCBP(host::ItemHandle item, host::DialogNotifier notifier);                // 28
void RotationEtiqCBP(host::ItemHandle item, host::DialogNotifier notifier);                 // 30
void MargeHorizCBP(host::ItemHandle item, host::DialogNotifier notifier);                   // 4
void MargeVertiCBP(host::ItemHandle item, host::DialogNotifier notifier);                   // 5
void CadenasCBP(host::ItemHandle item, host::DialogNotifier notifier);                      // 3
void DecalageVertiTexteEtiquetteCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 34
void DecalageHorizTexteEtiquetteCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 33
void CorpsCBP(host::ItemHandle item, host::DialogNotifier notifier);                        // 24
void NomsPolicesCBP(host::ItemHandle item, host::DialogNotifier notifier);                  // 23
void ListeTypeTexteCBP(host::ItemHandle item, host::DialogNotifier notifier);               // 37
void TexteAvantCBP(host::ItemHandle item, host::DialogNotifier notifier);                   // 39
void TexteApresCBP(host::ItemHandle item, host::DialogNotifier notifier);                   // 43
void ChoixDepartCBP(host::ItemHandle item, host::DialogNotifier notifier);                  // 40
void IncrementCBP(host::ItemHandle item, host::DialogNotifier notifier);                    // 45
void TexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier);                   // 48
void ChoixTexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier);              // 47
void InvisibleAvantCBP(host::ItemHandle item, host::DialogNotifier notifier);               // 38
void InvisibleApresCBP(host::ItemHandle item, host::DialogNotifier notifier);               // 44
void MotCBP(host::ItemHandle item, host::DialogNotifier notifier);                          // focus zones
void AppelDialogueCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier);        // 21, 22
void ReveillePanneauCBP(host::ItemHandle item, host::DialogNotifier notifier);              // 70

// Trackers (item, tracker): each acts on a press, then answers the default tracking's result.
bool EpaisTrackProc(host::ItemHandle item, host::Tracker tracker);               // 17, Command
bool ZoomTrackProc(host::ItemHandle item, host::Tracker tracker);                // 19, Command
bool AttacheTrackProc(host::ItemHandle item, host::Tracker tracker);             // 27, Command
bool DecalageVertiTrackProc(host::ItemHandle item, host::Tracker tracker);       // 35, Command
bool DecalageHorizTrackProc(host::ItemHandle item, host::Tracker tracker);       // 36, Command
bool AngleHampeAugmenteTrackProc(host::ItemHandle item, host::Tracker tracker);  // 31, Shift
bool AngleHampeDiminueTrackProc(host::ItemHandle item, host::Tracker tracker);   // 32, Shift
bool FlecheSpecialeTrackProc(host::ItemHandle item, host::Tracker tracker);      // 15, Alt
bool RezedudevIpecialeTrackProc(host::ItemHandle item, host::Tracker tracker);   // 10, Alt

// The arrowheads' art after a size of 0: a new "Arrows" group at the bottom of the label group
// and one tagged path per arrow. The host's first error.
host::ErrCode RecreerPointes();
// Disposes of every arrowhead path of the pending label.
void DetruitPointes();
// Redraws every arrow of the pending label with its arrowhead turned for the pole mode, then its
// pole (the panel's "re-tip").
void RepointeFleches();
