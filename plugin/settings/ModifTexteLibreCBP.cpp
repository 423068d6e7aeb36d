/*
 * Handles what the user does in the free texts dialog, with the provisional texts in reglages as
 * the shared working state. Typing in a field updates its provisional copy, and Default overwrites
 * the copies and the fields. OK writes the copies to the preference store, commits them to the
 * settings and refreshes the panel's menu. OK and Cancel both finish through Ferme, and Cancel
 * simply leaves the copies uncommitted, since the next opening makes them afresh.
 */
#include "settings/ModifTexteLibreCBP.h"

#include <string>

#include "panel/Items.h"
#include "settings/ClesPrefs.h"
#include "settings/EcritLitPrefs.h"
#include "settings/Ecrivain.h"
#include "settings/ItemsDialogue.h"
#include "settings/PositionDialogue.h"
#include "suites/SuitesHote.h"

using host::kNoErr;

namespace {

// Gives the host a string in all cases, a null text reading as an empty one.
const char* Chaine(const Texte& texte) { return texte.EstNul() ? "" : texte.Chaine(); }

// Null when the host cannot name the item's dialog; the callers pass the result on without testing
// it.
host::DialogHandle DialogueDe(host::ItemHandle item) {
    host::DialogHandle dialogue = nullptr;
    return hote.Item->GetDialog(item, &dialogue) == kNoErr ? dialogue : nullptr;
}

// A text longer than what the store gives back is cut, in the field too.
void ChaineModif(int numero, host::ItemHandle item, host::DialogNotifier notifier) {
    // ChangementTexte sees each notification first and tells whether the text changed; otherwise
    // the provisional copy is not touched.
    if (ChangementTexte(item, notifier)) RemplaceParTexteItemCoupe(*TexteLibreProv(numero), item, kLongueurTexteLu);
}

// The end of the dialog by OK or Cancel: its bounds kept, its flag cleared.
void Ferme(host::DialogHandle dialogue, std::int32_t item, bool annule) {
    // The bounds are read before EndModal, while the dialog is still up. If the host cannot give
    // them, the previous position is kept and the dialog closes all the same.
    RetientPosition(dialogue, reglages.PosDialModifTexteLibre);
    reglages.DialModifTexteLibreAffiche = 0;
    hote.Dialog->EndModal(dialogue, item, annule);
}

}  // namespace

// A notification carries only the item and the notifier, so each field has its own function to
// supply its text number.
void ChaineModif1CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(1, item, notifier); }
void ChaineModif2CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(2, item, notifier); }
void ChaineModif3CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(3, item, notifier); }
void ChaineModif4CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(4, item, notifier); }
void ChaineModif5CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(5, item, notifier); }
void ChaineModif6CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(6, item, notifier); }
void ChaineModif7CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(7, item, notifier); }
void ChaineModif8CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(8, item, notifier); }
void ChaineModif9CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(9, item, notifier); }
void ChaineModif10CBP(host::ItemHandle item, host::DialogNotifier notifier) { ChaineModif(10, item, notifier); }

void AnnulerModifTexteLibreCBP(host::ItemHandle item, host::DialogNotifier) {
    Ferme(DialogueDe(item), kItemAnnulerModifTexteLibre, true);
}

void ModifTexteLibreParDefautCBP(host::ItemHandle item, host::DialogNotifier) {
    const host::DialogHandle dialogue = DialogueDe(item);
    for (int numero = 1; numero <= kTextesLibres; ++numero) {
        Texte& prov = *TexteLibreProv(numero);
        // A failed assignment beeps and the loop goes on, so one text does not keep the others
        // from their defaults.
        if (!prov.Assigne(usine::TexteLibre(numero))) hote.BasicServices->Beep();
        MontreTexte(dialogue, ItemChamp(numero), prov.Chaine());
    }
}

void OKModifTexteLibreCBP(host::ItemHandle item, host::DialogNotifier) {
    // The store is written from the provisional copies, before the commit. The false argument lets
    // a refused write pass without holding back the texts after it.
    Ecrivain ecrivain;
    for (int numero = 1; numero <= kTextesLibres; ++numero)
        ecrivain.Chaine(cle::TexteLibre(numero).c_str(), TexteLibreProv(numero)->Chaine(), false);
    for (int numero = 1; numero <= kTextesLibres; ++numero)
        if (!TexteLibre(numero)->Assigne(TexteLibreProv(numero)->Vue())) hote.BasicServices->Beep();
    // Must follow the commit, because the menu is filled from the committed texts and not from the
    // provisional ones.
    MontreTextesLibresPreferes();
    Ferme(DialogueDe(item), kItemOKModifTexteLibre, false);
}

void MontreTextesLibresPreferes() {
    const host::ItemHandle menu = ItemDialogue(reglages.PaletteFlo, item::TextesLibresPreferes);
    host::ListHandle liste = nullptr;
    if (menu == nullptr || hote.Item->GetList(menu, &liste) != kNoErr || liste == nullptr) return;
    for (int numero = 1; numero <= kTextesLibres; ++numero) {
        // Entries count from 0 and texts from 1, so text 1 goes to entry 0 and text 10 to entry 9.
        // An entry the list does not have is skipped.
        host::EntryHandle entree = nullptr;
        if (hote.List->IndexEntry(liste, numero - 1, &entree) == kNoErr && entree != nullptr)
            hote.Entry->SetText(entree, Chaine(*TexteLibre(numero)));
    }
    // One redraw once the entries are set, rather than one per entry.
    hote.Item->Invalidate(menu);
}
