// The preferred free texts dialog's items: the ten fields with their notifications, the Cancel,
// Default and OK buttons, where each stands in the window; and the panel's preferred texts menu
// shown again after OK.
#pragma once

#include <cstdint>

#include "host/Suites.h"
#include "settings/Reglages.h"

// The window: 490 x 220 pixels.
inline constexpr std::int32_t kHauteurModifTexteLibre = 220;
inline constexpr std::int32_t kLargeurModifTexteLibre = 490;
inline constexpr const char* kTitreModifTexteLibre = "Prefered free text (QEV•Zidede).";

// Items: OK, Cancel, Default; the field of text n (1 to 10) is item kItemAvantChamps + n (ItemChamp).
inline constexpr std::int32_t kItemOKModifTexteLibre = host::kDialogOkItem;
inline constexpr std::int32_t kItemAnnulerModifTexteLibre = host::kDialogCancelItem;
inline constexpr std::int32_t kItemDefautModifTexteLibre = 3;
inline constexpr std::int32_t kItemAvantChamps = 11;

// Field of text n: on "ADM Intermediate Changed Notifier" or "ADM Text Selection Change
// Notification" (others are ignored), after the default handling, the provisional copy of text n
// becomes the field's text, at most kLongueurTexteLu characters (a longer text is cut to them, in
// the field too, so that what is stored reads back whole). A beep when memory runs out.
void ChaineModif1CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif2CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif3CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif4CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif5CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif6CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif7CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif8CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif9CBP(host::ItemHandle item, host::DialogNotifier notifier);
void ChaineModif10CBP(host::ItemHandle item, host::DialogNotifier notifier);

// The buttons act on every notification they get. Cancel: the dialog's bounds go to
// PosDialModifTexteLibre, DialModifTexteLibreAffiche is cleared and the dialog ends cancelled;
// nothing else changes.
void AnnulerModifTexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier);
// Default: each provisional copy becomes its factory text and each field shows it; nothing is
// committed.
void ModifTexteLibreParDefautCBP(host::ItemHandle item, host::DialogNotifier notifier);
// OK: the bounds kept as by Cancel; the ten provisional texts written under "TexteLibre1" ...
// "TexteLibre10" (results ignored), then committed to PtrTexteLibre1 ... PtrTexteLibre10; the
// panel's menu shows them (MontreTextesLibresPreferes); the flag cleared, the dialog ended with OK.
// The current free text PtrTexteLibre is left as it is.
void OKModifTexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier);

// The panel's preferred free texts menu (its item 47) shows texts 1 to 10 in its entries 0 to 9;
// nothing while the panel or the menu does not exist.
void MontreTextesLibresPreferes();

// A field of the dialog: the text it edits (1 to 10), its tooltip and its notification.
struct ChampTexteLibre {
    int numero;
    const char* bulle;
    host::ItemNotifyProc notification;
};

// A button of the dialog.
struct BoutonTexteLibre {
    std::int32_t item;
    host::PixelRect rect;
    const char* texte;
    const char* bulle;
    host::ItemNotifyProc notification;
};

// The fields' place: two columns of five rows, texts 1 to 5 on the left, 6 to 10 on the right.
inline constexpr int kRangsChamps = 5;
inline constexpr std::int32_t kHautChamps = 16;
inline constexpr std::int32_t kPasChamps = 32;
inline constexpr std::int32_t kHauteurChamp = 20;
inline constexpr std::int32_t kGaucheColonne1 = 15, kDroiteColonne1 = 237;
inline constexpr std::int32_t kGaucheColonne2 = 253, kDroiteColonne2 = 475;
// The row of buttons.
inline constexpr std::int32_t kHautBoutons = 184, kBasBoutons = 204;

// The item and the rectangle of the field of text `numero` (1 to 10).
constexpr std::int32_t ItemChamp(int numero) { return kItemAvantChamps + numero; }
constexpr host::PixelRect RectChamp(int numero) {
    const int rang = (numero - 1) % kRangsChamps;
    const bool gauche = numero <= kRangsChamps;
    const std::int32_t haut = kHautChamps + rang * kPasChamps;
    return {haut, gauche ? kGaucheColonne1 : kGaucheColonne2, haut + kHauteurChamp,
            gauche ? kDroiteColonne1 : kDroiteColonne2};
}

// The ten fields in their order of creation: items 12, 17, 13, 18, 14, 19, 15, 20, 16, 21.
inline constexpr ChampTexteLibre kChampsTextesLibres[kTextesLibres] = {
    {1, "New text for the local menu 1.", ChaineModif1CBP}, {6, "New text for the local menu 6.", ChaineModif6CBP},
    {2, "New text for the local menu 2.", ChaineModif2CBP}, {7, "New text for the local menu 7.", ChaineModif7CBP},
    {3, "New text for the local menu 3.", ChaineModif3CBP}, {8, "New text for the local menu 8.", ChaineModif8CBP},
    {4, "New text for the local menu 4.", ChaineModif4CBP}, {9, "New text for the local menu 9.", ChaineModif9CBP},
    {5, "New text for the local menu 5.", ChaineModif5CBP}, {10, "New text for the local menu 10.", ChaineModif10CBP},
};

// The buttons in their order of creation: Cancel, Default, OK.
inline constexpr BoutonTexteLibre kBoutonsTextesLibres[] = {
    {kItemAnnulerModifTexteLibre,
     {kHautBoutons, 285, kBasBoutons, 375},
     "Cancel",
     "No modification.",
     AnnulerModifTexteLibreCBP},
    {kItemDefautModifTexteLibre,
     {kHautBoutons, 15, kBasBoutons, 105},
     "Default",
     "Back to the default strings.",
     ModifTexteLibreParDefautCBP},
    {kItemOKModifTexteLibre,
     {kHautBoutons, 385, kBasBoutons, 475},
     "OK",
     "Validation of the new strings.",
     OKModifTexteLibreCBP},
};
