// Where the plug-in's modal dialogs stand on the screen: a place centred on the main screen, the
// bounds of a remembered position, and the bounds kept back when a dialog closes.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "settings/Reglages.h"

// A dialog of `hauteur` x `largeur` pixels placed on the screen `ecran`: top = (screen height -
// hauteur) / 3 (truncated toward zero), left = (screen width - largeur) / 2 (rounded down).
host::PixelRect BornesCentrees(const host::PixelRect& ecran, std::int32_t hauteur, std::int32_t largeur);

// The bounds of a dialog of `hauteur` x `largeur` pixels whose top-left corner is that of
// `position`; `position` takes them (its bottom and right follow its top and left).
host::PixelRect BornesDepuisPosition(Rect16& position, std::int32_t hauteur, std::int32_t largeur);

// `position` takes the dialog's bounds on the screen, each side held to the 16-bit range.
// False (position unchanged) when the host cannot give them.
bool RetientPosition(host::DialogHandle dialogue, Rect16& position);
