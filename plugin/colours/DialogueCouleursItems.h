// The colours dialog's items: their creation in both variants, the layout and the rule that makes
// the edit items show the edited colour, and the notify procedures of the items.
#pragma once

#include <cstdint>

#include "host/Suites.h"

// Create the CMYK or the RGB variant's sliders, fields, letter buttons and swatch frames (the RGB
// variant also its RGB/gray switch 129), showing the lines' provisional colour.
void CreationCouleursCMJN(host::DialogHandle dialog);
void CreationCouleursRVBDialogue(host::DialogHandle dialog);

// The layout for the edited colour: PosDialCouleurs takes the dialog's rectangle, rows 1 and 2 of
// the RGB variant are shown for an RGB colour, the radio row, the padlock and the push buttons move
// to their tops, the dialog becomes 318 wide and as high as the variant and kind ask; redrawn.
// Only the edited colour's flag is read.
void MontreCache(host::DialogHandle dialog, bool contourRVB, bool fondRVB, bool texteRVB);

// The edit items show the edited colour's provisional values, bounds, tooltips and enabling;
// the layout follows; the tooltips of 110 and 118 follow the provisional flags.
void AppliqueRegleItems(host::DialogHandle dialog);

// Notify procedures (what each does is in the .cpp).
void AnglePointe1CBP(host::ItemHandle item, host::DialogNotifier notifier);
void AnglePointe2CBP(host::ItemHandle item, host::DialogNotifier notifier);
void MargeHorizTexteCBP(host::ItemHandle item, host::DialogNotifier notifier);
void MargeVertiTexteCBP(host::ItemHandle item, host::DialogNotifier notifier);
void RadioCouleurContourFondTexteCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CadenasCouleurCBP(host::ItemHandle item, host::DialogNotifier notifier);
void AvecSansFondCBP(host::ItemHandle item, host::DialogNotifier notifier);
void GrisColoreCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CouleurGlissiereCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CouleurZoneCBP(host::ItemHandle item, host::DialogNotifier notifier);
void MotCouleurCBP(host::ItemHandle item, host::DialogNotifier notifier);
// The field numbered `champ` of the item's dialog takes the keyboard focus.
void MotCouleurPlusCBP(host::ItemHandle item, std::int32_t champ);
void AnnulerCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier);
void CouleursParDefautCBP(host::ItemHandle item, host::DialogNotifier notifier);
void OKCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier);

// The tooltips of items 110 and 118 as FlagFlecheCreuseProv and CadenasCouleurProv choose them.
void BullesAngle2EtCadenas(host::DialogHandle dialog);
