/*
 * Passes values from the plugin to the panel's items through the host's suites. Each write looks
 * its item up again by number through ItemPanneau and drops the value when it gets null, so no
 * handle is kept from one call to the next and callers need not test whether the panel exists. A
 * dropped value is not remembered: it has to be written again once the item is there.
 */
#include "panel/Affichage.h"

#include <string>

#include "panel/Bulles.h"
#include "panel/Items.h"
#include "settings/ItemsDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

host::ItemHandle ItemPanneau(std::int32_t numero) { return ItemDialogue(reglages.PaletteFlo, numero); }

host::EntryHandle LitEntreeChoisie(host::ItemHandle item) {
    host::ListHandle liste = nullptr;
    host::EntryHandle entree = nullptr;
    // The || stops at the first failure, so GetActiveEntry is not asked about a list that GetList
    // did not deliver.
    if (hote.Item->GetList(item, &liste) != host::kNoErr || hote.List->GetActiveEntry(liste, &entree) != host::kNoErr)
        return nullptr;
    return entree;
}

void MontreReel(std::int32_t numero, float valeur) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->SetFloatValue(item, valeur);
}

void MontreEntier(std::int32_t numero, std::int32_t valeur) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->SetIntValue(item, valeur);
}

void MontreTexte(std::int32_t numero, std::string_view texte) {
    // A string_view need not end with a null character, while SetText takes a C string. The
    // temporary copy adds the terminator and lives until SetText has returned.
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->SetText(item, std::string(texte).c_str());
}

void RedessineItem(std::int32_t numero) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->Invalidate(item);
}

void RedessinePanneau() {
    // This call goes to the Dialog suite without passing through ItemPanneau, so it makes its own
    // tests of the panel and the suite.
    if (reglages.PaletteFlo != nullptr && hote.Dialog != nullptr) hote.Dialog->Invalidate(reglages.PaletteFlo);
}

void ActiveItem(std::int32_t numero, bool actif) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->Enable(item, actif);
}

void MontreItem(std::int32_t numero, bool visible) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->Show(item, visible);
}

void BulleItem(std::int32_t numero, const char* bulle) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->SetTipString(item, bulle);
}

void MontreBornes(std::int32_t numero, float minimum, float maximum) {
    if (host::ItemHandle item = ItemPanneau(numero)) {
        // The bounds go in two calls, so for a moment the new minimum stands beside the old
        // maximum.
        hote.Item->SetMinFloatValue(item, minimum);
        hote.Item->SetMaxFloatValue(item, maximum);
    }
}

void MontreMaximum(std::int32_t numero, float maximum) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->SetMaxFloatValue(item, maximum);
}

void FocusItem(std::int32_t numero) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->SetFocus(item);
}

void MontreMinimum(std::int32_t numero, float minimum) {
    if (host::ItemHandle item = ItemPanneau(numero)) hote.Item->SetMinFloatValue(item, minimum);
}

void BulleCadenas() {
    // Cadenas is read at the time of the call, so this must be called again after each change of
    // it.
    BulleItem(item::CadenasMarges, reglages.Cadenas ? kBulleMargesEgales : kBulleMargesIndependantes);
}
