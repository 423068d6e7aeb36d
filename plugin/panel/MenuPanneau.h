// The panel's commands on the whole label: its own pop-up menu (sizes, pole modes, dialogs,
// help), the command button that restores every default, and the web-page button.
#pragma once

#include "host/DialogSuites.h"
#include "settings/Identite.h"

// The panel's heights without and with its options, its width, and its width with the help.
inline constexpr std::int32_t kHauteurPetitPanneau = 117;
inline constexpr std::int32_t kHauteurGrandPanneau = 184;
inline constexpr std::int32_t kLargeurPanneau = 206;

// The entries of the panel's menu whose texts the plug-in sets.
inline constexpr const char* kCacherOptions = "Hide options";
inline constexpr const char* kMontrerOptions = "Show options";
inline constexpr const char* kMontrerAide = "Show help";
inline constexpr const char* kCacherAide = "Hide help";

// The minimum of the tie-line field (item 26) by pole mode: normal poles take tie lines of either
// sign, horizontal and vertical ones only positive lengths (their tooltips are in Bulles.h).
inline constexpr float kMinimumAttacheSignee = -10000;
inline constexpr float kMinimumAttachePositive = 0.01f;
// Pole 0's angle when vertical poles are chosen.
inline constexpr float kAngleHampesVerticales = 90;

// The panel menu's entries by number (a choice arrives as the entry's position, its number - 1).
// The others (2, 6, 8, 12, 14) are separators and do nothing.
namespace entree {
inline constexpr std::int32_t Options = 1;         // large or small panel; its text names the next action
inline constexpr std::int32_t HampesNormales = 3;  // the three pole modes, one of them checked
inline constexpr std::int32_t HampesVerticales = 4;
inline constexpr std::int32_t HampesHorizontales = 5;
inline constexpr std::int32_t FlechesOuPoints = 7;
inline constexpr std::int32_t Couleurs = 9;
inline constexpr std::int32_t EditeurFleches = 10;
inline constexpr std::int32_t EditeurArrondi = 11;
inline constexpr std::int32_t Preferences = 13;
inline constexpr std::int32_t Aide = 15;  // help shown or hidden; its text names the next action
inline constexpr std::int32_t Derniere = 15;
}  // namespace entree

// The panel menu's notify procedure: on a user change (after the default handling) acts on the
// chosen entry: the panel's height (117 or 184, its top-left corner kept), the pole mode (its
// settings, the angle controls, the tie-line field's minimum and tooltips, the check marks), the
// arrows/points switch, the colours dialog, the two editors, the preferences dialog (each only
// while it is not up) and the help strip (width 412 and height 184 while shown, entry 1 disabled).
// Any other entry or position: nothing.
void MenuCBP(host::ItemHandle item, host::DialogNotifier notifier);
// True while the panel shows its help strip (its menu's help entry names the next action "Hide
// help"); false without a panel.
bool AideAffichee();
// The command button: on a user change every panel parameter back to its default, in the items,
// the pending label's members made or disposed of to match, the font list's selection found again
// (one entry per installed font), then every arrow of the pending label redrawn with its text.
// The pole mode, the angles, the text kind, the automatic and free texts and the colours stay.
void QEVCBP(host::ItemHandle item, host::DialogNotifier notifier);
// The command button's tracker: a press with Command held disposes of the pending label's group
// (when it is live art); answers the default tracking, so that the click reaches QEVCBP.
bool QEVTrackProc(host::ItemHandle item, host::Tracker tracker);
// The web-page button: on a user change (after the default handling) asks the host's web browser
// to show kPageWeb; nothing on a host without one.
void URLCBP(host::ItemHandle item, host::DialogNotifier notifier);
