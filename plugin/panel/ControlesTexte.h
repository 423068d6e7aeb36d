// The panel's text controls: the text gaps, the size and the font, the text kind (automatic or
// free) and its zone of fields, the fixed texts, the automatic value and its increment, the free
// text and its preferred texts. Each writes its setting at once; those that change the label's
// text or place redraw the pending label.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/DialogSuites.h"
#include "settings/Reglages.h"

// The entries of the text kind list (item 37), by number; the free text's entry shows the free
// text's tooltip (kBulleTexteLibre).
inline constexpr std::int32_t kEntreeAutomatique = 0;
inline constexpr std::int32_t kEntreeTexteLibre = 1;
inline constexpr const char* kTexteAutomatique = "Automatic";
// The preferred free texts' menu (item 47): the texts at positions 0 to kTextesLibres - 1,
// numbered from 0, a separator, then "Modify…" numbered kEntreeModifier at kPositionModifier.
inline constexpr std::int32_t kEntreeModifier = kTextesLibres;
inline constexpr std::int32_t kPositionModifier = kTextesLibres + 1;
inline constexpr const char* kTexteModifier = "Modify…";
// The increment's lower bound in automatic mode.
inline constexpr float kIncrementMin = 1;
// A font's name as the host gives it is read through this many bytes.
inline constexpr std::size_t kTailleNomPolice = 1024;

// Notify procedures (item, notification), as in panel/Controles.h.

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
// Text change: the setting (PtrTexteAvant, PtrTexteApres) becomes a copy of the field's text, at
// most kLongueurTexteLu characters (a longer text is cut to them, in the field too), as the
// preferences dialog keeps it.
void TexteAvantCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 39
void TexteApresCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 43
// User change: PtrTexteAuto becomes a copy of the field's whole text.
void ChoixDepartCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 40
// User change: IncrementNbr takes the field's integer value.
void IncrementCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 45
// Text change while the field is enabled: PtrTexteLibre becomes a copy of the field's text, at
// most kLongueurTexteLu characters (a longer text is cut to them, in the field too, as the stored
// free texts are); arrow 0 redrawn with its text.
void TexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 48
// Text change: entries 0 to 9 make PtrTexteLibre a copy of the entry's text, shown in item 48,
// and redraw arrow 0 with its text; entry 11 "Modify…" opens the preferred texts dialog unless
// it is up (DialModifTexteLibreAffiche); the separator does nothing.
void ChoixTexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 47
// Every notification: the fixed text before (38) or after (44) opens for editing, the other
// one closes; at most one of the fields 39 and 43 is shown.
void InvisibleAvantCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 38
void InvisibleApresCBP(host::ItemHandle item, host::DialogNotifier notifier);  // 44
