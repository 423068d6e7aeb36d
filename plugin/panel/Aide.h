// The panel's help pages: eleven pages in a strip right of the panel's normal width, leafed
// through with two arrow buttons.
#pragma once

#include "host/DialogSuites.h"

inline constexpr std::int16_t kNombrePagesAide = 11;

// The text of help page `page` (1 to kNombrePagesAide); null outside.
const char* PageDAide(std::int32_t page);

// Shows page PageAide in item 50 of the panel `dialog` (PaletteFlo) and enables the two buttons
// accordingly: previous beyond page 1, next before the last page. A page outside 1 to NbrPages
// leaves the text as it was.
void TexteAide(host::DialogHandle dialog);
// Items 51 (next page) and 52 (previous page), on a committed change only: the page moves, held to
// 1..NbrPages, and the buttons' enabling and tooltips follow ("Help first page." on page 1).
void FlecheDroiteCBP(host::ItemHandle item, host::DialogNotifier notifier);
void FlecheGaucheCBP(host::ItemHandle item, host::DialogNotifier notifier);
