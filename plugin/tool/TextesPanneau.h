// The two texts that tell what a click with ALT, or the "QEV•Tools" menu item, does to the
// panel: the menu item's text and the Info panel's while ALT is held.
#pragma once

// While the panel is visible.
inline constexpr const char* kMasquerPanneau = "Hide QEV•Zidede";
// While it is hidden.
inline constexpr const char* kAfficherPanneau = "Show QEV•Zidede";
