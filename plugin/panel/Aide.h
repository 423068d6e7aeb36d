// The panel's help pages: eleven pages in a strip right of the panel's normal width, leafed
// through with two arrow buttons.
#pragma once

#include "host/DialogSuites.h"

inline constexpr std::int16_t kNombrePagesAide = 11;

// The text of help page `page` (1 to kNombrePagesAide); null outside.
const char* PageDAide(std::int32_t page);

// Shows page PageAide in item 50 and enables the two buttons accordingly.
void TexteAide(host::DialogHandle dialog);
void FlecheDroiteCBP(host::ItemHandle item, host::DialogNotifier notifier);
void FlecheGaucheCBP(host::ItemHandle item, host::DialogNotifier notifier);
