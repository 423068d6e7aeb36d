// Small reads and writes of a dialog's items, for the plug-in's modal dialogs: items found by
// number, the notifications their procedures wait for, values, texts, lists. A write to a dialog
// or an item that does not exist does nothing; a read of one answers 0, false or null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "host/Suites.h"
#include "settings/Texte.h"

// The first failure of a run of host calls; the later calls still run.
class PremiereErreur {
public:
    host::ErrCode operator()(host::ErrCode erreur) {
        if (erreur_ == host::kNoErr) erreur_ = erreur;
        return erreur;
    }
    host::ErrCode Valeur() const { return erreur_; }

private:
    host::ErrCode erreur_ = host::kNoErr;
};

// One item of a dialog's table: created at `rect` with its procedures (null: none), tooltip and
// text (null: none), picture and pressed picture (0: none).
struct DefinitionItem {
    std::int32_t numero;
    const char* type;
    host::PixelRect rect;
    host::ItemNotifyProc notify = nullptr;
    host::ItemDrawProc draw = nullptr;
    host::ItemTrackProc track = nullptr;
    const char* bulle = nullptr;
    const char* texte = nullptr;
    std::int32_t image = 0, imageEnfoncee = 0;
};

// Creates the item; a track procedure also sets the mask of press, release, drag and hover.
// Null, the refusal kept in `erreur`, when the host does not create it; a later refusal is kept
// and the item answered.
host::ItemHandle CreeItem(host::DialogHandle dialogue, const DefinitionItem& definition, PremiereErreur& erreur);
// Creates every item of `items` in order, the later ones after a refusal too.
void CreeItems(host::DialogHandle dialogue, std::span<const DefinitionItem> items, PremiereErreur& erreur);

// The dialog of `item`; null when there is none.
host::DialogHandle DialogueDeItem(host::ItemHandle item);

// The item `numero` of `dialogue`; null while either does not exist.
host::ItemHandle ItemDialogue(host::DialogHandle dialogue, std::int32_t numero);

// --- Notifications

// True when `notifier` is of `type`.
bool EstNotification(host::DialogNotifier notifier, const char* type);
// "ADM User Changed Notifier": the item's default handling runs, then true. Any other: false,
// nothing done.
bool ChangementUtilisateur(host::ItemHandle item, host::DialogNotifier notifier);
// "ADM Intermediate Changed Notifier" or "ADM Text Selection Change Notification": the item's
// default handling runs, then true. Any other: false, nothing done.
bool ChangementTexte(host::ItemHandle item, host::DialogNotifier notifier);
// Any of those three: the item's default handling runs, then true. Any other: false.
bool ToutChangement(host::ItemHandle item, host::DialogNotifier notifier);
// The item's default handling runs whatever the notification is; then true for a committed
// change ("ADM User Changed Notifier").
bool DefautPuisChangementUtilisateur(host::ItemHandle item, host::DialogNotifier notifier);

// --- Reading an item

float ValeurReelle(host::ItemHandle item);
std::int32_t ValeurEntiere(host::ItemHandle item);
bool ValeurBooleenne(host::ItemHandle item);
std::int32_t NumeroItem(host::ItemHandle item);
// The number of the selected entry of the item's list; false when no entry is selected.
bool NumeroEntreeChoisie(host::ItemHandle item, std::int32_t* numero);
// `reglage` becomes a copy of the item's whole text, read through a buffer of the length the
// item gives plus one. When a buffer cannot be had the system's beep sounds, `reglage` becomes
// null and false is answered.
bool RemplaceParTexteItem(Texte& reglage, host::ItemHandle item);
// As RemplaceParTexteItem, then a text of more than `caracteres` characters is cut to its first
// `caracteres`, in the item too. When memory runs out for the cut text the system's beep sounds,
// `reglage` and the item become empty and false is answered.
bool RemplaceParTexteItemCoupe(Texte& reglage, host::ItemHandle item, std::size_t caracteres);

// --- Writing to an item of a dialog

// The item shows the boolean `valeur`.
void MontreBooleen(host::DialogHandle dialogue, std::int32_t numero, bool valeur);
// The item's text becomes `texte` (UTF-8); a null text is shown empty.
void MontreTexte(host::DialogHandle dialogue, std::int32_t numero, const char* texte);
// The item's tooltip becomes `bulle` (UTF-8).
void BulleItem(host::DialogHandle dialogue, std::int32_t numero, const char* bulle);
// Shows and enables the item, or hides and disables it.
void MontreEtActive(host::DialogHandle dialogue, std::int32_t numero, bool oui);
// The item takes the keyboard focus.
void FocusItem(host::DialogHandle dialogue, std::int32_t numero);
// Asks for the item / items `premier` to `dernier` / the whole dialog to be painted again.
void RedessineItem(host::DialogHandle dialogue, std::int32_t numero);
void RedessineItems(host::DialogHandle dialogue, std::int32_t premier, std::int32_t dernier);
void RedessineDialogue(host::DialogHandle dialogue);

// --- Number fields and lists

// How a number field shows and bounds its value: units, the bounds it has (none: unbounded),
// its steps (0: the host's) and its decimals (-1: the host's).
struct FormatNombre {
    host::Units unites = host::kNoUnits;
    bool borneMin = false;
    float min = 0;
    bool borneMax = false;
    float max = 0;
    float petitPas = 0, grandPas = 0;
    std::int32_t decimales = -1;
};
// Sets the format, then the value (which the host holds to the bounds).
void FixeNombre(host::ItemHandle item, const FormatNombre& format, float valeur, PremiereErreur& erreur);

// Appends an entry numbered `numero` to the item's list: the text `texte`, or a separator when
// `texte` is null. Null when the item has no list or the host refused the entry.
host::EntryHandle AjouteEntree(host::ItemHandle item, std::int32_t numero, const char* texte, PremiereErreur& erreur);
// Appends one entry for each of `valeurs`, numbered from `premier`, each the text the host writes
// for the value in `unites` with `decimales`.
void AjouteValeurs(host::ItemHandle item, std::span<const float> valeurs, host::Units unites, std::int32_t decimales,
                   std::int32_t premier, PremiereErreur& erreur);
