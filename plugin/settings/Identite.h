// What names the plug-in to its users: its version and its maker's web page, shown by the About
// dialog and opened from the panel.
#pragma once

// The plug-in's version as its users know it: the About dialog shows it, the tool's tooltip and
// the panel's title carry it.
inline constexpr const char* kVersionZidede = "5.3";

// The maker's web page, opened by the panel's web-page button and named by the About dialog.
inline constexpr const char* kPageWeb = "https://zidede.example.org/";
