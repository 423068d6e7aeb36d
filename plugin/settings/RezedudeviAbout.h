// The About dialog (resource 16600), opened modally from the plug-in's item in the About menu:
// the plug-in's picture, its version, its maker's web page and a button that closes it. It
// changes no setting.
#pragma once

#include <cstdint>

#include "host/Suites.h"

inline constexpr std::int32_t kRessourceAbout = 16600;
inline constexpr const char* kNomDialogueAbout = "About";
inline constexpr const char* kTitreAbout = "About QEV•Zidede";

// The window: 470 x 420 pixels, placed anew at each opening.
inline constexpr std::int32_t kHauteurAbout = 420;
inline constexpr std::int32_t kLargeurAbout = 470;

// The picture the draw routine paints, with its top-left corner at (50, 50).
inline constexpr std::int32_t kPictureAbout = 1000;
inline constexpr host::PixelPoint kCoinPictureAbout{50, 50};

// Items: the button (1) and the two lines of text, in the same font and justification.
inline constexpr std::int32_t kItemBoutonAbout = host::kDialogOkItem;
inline constexpr std::int32_t kItemVersionAbout = 3;
inline constexpr std::int32_t kItemPageWebAbout = 4;
inline constexpr host::PixelRect kRectVersionAbout{8, 15, 28, 455};
inline constexpr host::PixelRect kRectPageWebAbout{340, 15, 360, 455};
inline constexpr host::PixelRect kRectBoutonAbout{366, 25, 386, 445};
inline constexpr host::DialogFont kPoliceAbout = host::kDialogFont;
inline constexpr host::TextJustification kJustificationAbout = host::kJustifyTextCentre;

// The version line, "QEV•Zidede version " and kVersionZidede, and the button's caption.
inline constexpr const char* kDebutVersionAbout = "QEV•Zidede version ";
inline constexpr const char* kLegendeBoutonAbout = "Made by QEV";

// Initialisation routine: the draw routine AboutDraw; the dialog's bounds centred on the main
// screen (top one third of the spare height down; left as they were when the host gives no
// screen); the title; the version line, the web-page line (kPageWeb) and the button. Answers the
// host's code when an item cannot be made (the dialog then does not open), else 0.
host::ErrCode AboutParDefautProc(host::DialogHandle dialog);

// Draw routine: the host's default drawing of the dialog, then picture 1000 at (50, 50).
void AboutDraw(host::DialogHandle dialog, host::Drawer drawer);

// The button's notification: the host's default handling, which closes the dialog.
void OKAboutCBP(host::ItemHandle item, host::DialogNotifier notifier);
