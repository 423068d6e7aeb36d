// Small writes to the panel's items, by number, for the panel's own code and for the tool that
// shows values in it; each does nothing while the panel (PaletteFlo) or the item does not exist.
// Reads of an item and the notification filters are those of every dialog (settings/ItemsDialogue.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "host/HostTypes.h"

// The item `numero` of the panel; null while the panel or the item does not exist.
host::ItemHandle ItemPanneau(std::int32_t numero);

// The selected entry of the item's list; null when the item has no list or nothing is selected.
host::EntryHandle LitEntreeChoisie(host::ItemHandle item);

// The item shows `valeur` (a number in its units) / `texte` (UTF-8) / the boolean `valeur`.
void MontreReel(std::int32_t numero, float valeur);
void MontreEntier(std::int32_t numero, std::int32_t valeur);
void MontreTexte(std::int32_t numero, std::string_view texte);
// Asks the dialog manager to paint the item again / the whole panel.
void RedessineItem(std::int32_t numero);
void RedessinePanneau();
// Enables or disables, shows or hides the item.
void ActiveItem(std::int32_t numero, bool actif);
void MontreItem(std::int32_t numero, bool visible);
// The item's tooltip becomes `bulle` (UTF-8).
void BulleItem(std::int32_t numero, const char* bulle);
// The item's bounds become `minimum` to `maximum` / its upper bound becomes `maximum`; the dialog
// manager holds the item's value to them.
void MontreBornes(std::int32_t numero, float minimum, float maximum);
void MontreMaximum(std::int32_t numero, float maximum);
// The item takes the keyboard focus.
void FocusItem(std::int32_t numero);
// The item's lower bound becomes `minimum`; the dialog manager holds the item's value to it.
void MontreMinimum(std::int32_t numero, float minimum);

// The padlock's tooltip (item 3) follows Cadenas: the margins "will be equal" while it is set,
// "will be independent" otherwise.
void BulleCadenas();
