// What the desktop keeps in the host's preference store, under its own prefix (beside the
// plug-ins' prefixes): the keys docs/preferences.md lists.
#pragma once

namespace desk {

inline constexpr const char* kDesktopPrefix = "zidede-desktop";
// The recent files: absolute paths, one a line, the most recent first.
inline constexpr const char* kRecentFilesKey = "recentFiles";
inline constexpr const char* kSmartGuidesKey = "smartGuides";
// Where a person last put the panel's window: its frame's top-left corner, in screen pixels.
inline constexpr const char* kPanelLeftKey = "panelLeft";
inline constexpr const char* kPanelTopKey = "panelTop";

}  // namespace desk
