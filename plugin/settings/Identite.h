// What names the plug-in to its users: its version and its maker's web page, shown by the About
// dialog and opened from the panel.
#pragma once

// The plug-in's version, as the About dialog shows it.
inline constexpr const char* kVersionZidede = "0.1.0";

// The maker's web page, opened by the panel's web-page button and named by the About dialog.
inline constexpr const char* kPageWeb = "https://zidede.example.org/";
