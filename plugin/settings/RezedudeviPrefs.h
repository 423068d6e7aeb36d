// The preferences dialog (resource 16900, "bidon"): the default settings edited on their
// provisional copies, committed and stored on OK, dropped on Cancel; opened modally by a
// double-click on the tool and by the panel's menu. Also the test sound.
#pragma once

#include "host/Suites.h"

inline constexpr std::int32_t kRessourcePrefs = 16900;
inline constexpr const char* kNomDialoguePrefs = "bidon";
// The window's size; the dialog keeps its top-left corner in PosDialPrefs.
inline constexpr std::int32_t kHauteurPrefs = 290;
inline constexpr std::int32_t kLargeurPrefs = 376;
// The sound that switching the sound on plays.
inline constexpr std::int32_t kSonPrefs = 9000;

// Initialisation routine, run by the dialog manager when the dialog opens: DialoguePrefs takes
// the dialog, which is placed at PosDialPrefs (whose bottom and right follow from its size),
// titled "Preferences (QEV•Zidede).", drawn by PrefsDraw; the provisional values are filled
// (RemplitPrefsProv) and every control is created showing them, with the tooltips they choose;
// then DialPrefsAffiche is set. The first failure of the host calls that build it (the dialog is
// then not shown and DialPrefsAffiche stays clear).
host::ErrCode ValeursDefautProcPrefs(host::DialogHandle dialog);

// Plays the plug-in's sound resource `numero` through the host, without waiting for its end. The
// host's code (kNotFoundErr without such a sound).
host::ErrCode Sonorise(std::int32_t numero);

// Notify procedures (item, notification), by the item they serve. Unless noted they act on "ADM
// User Changed Notifier" only, after the item's default handling, and ignore any other
// notification; "any notification" procedures act on all, after the default handling.

// The provisional value takes the field's value: EpaisseurProv (80), ZoomProv (85),
// LongueurAttacheProv (98), the text gaps (102, 104), CorpsProv (111); DistanceMagnetismeProv
// takes its integer value (115).
void EpaisseurPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);
void ZoomPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);
void AttachePrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);
void DecalageHorizPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);
void DecalageVertiPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CorpsPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);
void MagnetismePrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Any notification: RadiusProv takes the field's value; the panel's rectangular-label button
// (its item 7) takes the picture of the radius' sign (1055 for 0, 1056 positive, 1057 negative);
// the dialog is redrawn.
void RayonPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 100
// Any notification: FlechesOuPointsProv toggled; the tooltips of 85 to 90 follow; 84, 86 and 87
// to 90 redrawn.
void FlechesOuPointsPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 84
// NumeroFlecheProv becomes the item's number - 87; 87 to 90 redrawn; the focus to 80.
void RadioFlechesPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 87-90
// NumeroEtiqProv becomes the item's number - 92; 92 to 96 redrawn.
void RadioEtiqPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 92-96
// CalqueSepareProv takes the box; its tooltip follows; the focus to 80.
void CalqueSeparePrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 97
// OutilsGroupeProv takes the box; the dialog is redrawn (the note comes or goes).
void OutilsGroupePrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 113
// SonProv takes the box; ticking it plays Sonorise(kSonPrefs).
void SonPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 114
// "ADM Intermediate Changed Notifier" or "ADM Text Selection Change Notification": the
// provisional fixed text becomes a copy of the field's text (PtrTexteAvantProv for 106,
// PtrTexteApresProv for 107), at most kLongueurTexteLu characters (a longer text is cut to them,
// in the field too, so that what is stored reads back whole); when its buffer cannot be had, a
// beep and a null text.
void TexteAvantPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 106
void TexteApresPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 107
// Any notification: 108 hides itself and field 107, shows and enables 109 and field 106 and gives
// 106 the focus; 109 the reverse, with 107 focused.
void ZoneTexteAvantPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 108
void ZoneTexteApresPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 109
// NomPoliceProv becomes the host's name (cut to 255 characters) of the font whose index is the chosen
// entry's number; NumeroPoliceProv is kept.
void PolicesPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 110
// Any notification: the focus to the field beside the zone (99 -> 98, 101 -> 100, 103 -> 102,
// 105 -> 104, 112 -> 111, 116 -> 115); another item: nothing.
void FocusPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Any notification: the colours dialog "ModèleBidon", unless it is up; then this dialog is
// redrawn.
void CouleursPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 82, 83
// Any notification: the values of "By default" (PrefsProvParDefaut) in the provisional values
// and their controls, the tooltips they choose; the dialog redrawn, the focus to 80.
void ParDefautPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 3
// The dialog ends (default handling); its bounds go to PosDialPrefs; OK commits and writes the
// provisional values (ValidePrefsProv), Cancel drops them; DialPrefsAffiche is cleared.
void OKPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);       // 1
void AnnulerPrefsCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 2
// The dialog's own notifications: its close box is Cancel.
void FermePrefsCBP(host::DialogHandle dialog, host::DialogNotifier notifier);
