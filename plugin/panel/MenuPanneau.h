// The panel's commands on the whole label: its own pop-up menu (sizes, pole modes, dialogs,
// help), the command button that restores every default, and the web-page button.
#pragma once

#include "host/DialogSuites.h"

// The panel's heights without and with its options, its width, and its width with the help.
inline constexpr std::int32_t kHauteurPetitPanneau = 117;
inline constexpr std::int32_t kHauteurGrandPanneau = 184;
inline constexpr std::int32_t kLargeurPanneau = 206;

// The entries of the panel's menu whose texts the plug-in sets.
inline constexpr const char* kCacherOptions = "Hide options";
inline constexpr const char* kMontrerOptions = "Show options";
inline constexpr const char* kMontrerAide = "Show help";
inline constexpr const char* kCacherAide = "Hide help";

// The maker's web page, opened by the web-page button.
inline constexpr const char* kPageWeb = "https://zidede.example.org/";

void MenuCBP(host::ItemHandle item, host::DialogNotifier notifier);
void QEVCBP(host::ItemHandle item, host::DialogNotifier notifier);
bool QEVTrackProc(host::ItemHandle item, host::Tracker tracker);
void URLCBP(host::ItemHandle item, host::DialogNotifier notifier);
