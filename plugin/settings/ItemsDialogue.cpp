/*
 * Wraps the host's dialog, item, list and entry suites so that dialog code can build items from a
 * table, recognise notifications and move values in and out. Routines that take an item number go
 * through ItemDialogue, whose non-null answer also proves that the item suite exists, so they call
 * it without another test. The creating and formatting routines pass host results through the
 * caller's PremiereErreur, which lets a whole dialog be built before its outcome is read once. The
 * shared state is `hote`, whose suite pointers are read here and not changed.
 */
#include "settings/ItemsDialogue.h"

#include <cstddef>
#include <memory>
#include <new>

#include "host/Utf8.h"
#include "suites/SuitesHote.h"

using host::kNoErr;

namespace {

// A value written by the host's number-to-text, with its unit.
constexpr std::size_t kTailleTexteValeur = 64;

}  // namespace

namespace {
constexpr std::uint32_t kMasqueSuivi = host::kTrackButtonDown | host::kTrackButtonUp | host::kTrackMouseDragged |
                                       host::kTrackMouseMoved;
}  // namespace

// `erreur` records a code and also returns it, so the test on Create looks at this call alone: a
// failure kept from an earlier item does not stop this one. Without an item suite the answer is
// null and `erreur` records nothing, so a caller that must know has to look at the handle too.
host::ItemHandle CreeItem(host::DialogHandle dialogue, const DefinitionItem& d, PremiereErreur& erreur) {
    host::ItemHandle item = nullptr;
    if (hote.Item == nullptr) return nullptr;
    if (erreur(hote.Item->Create(dialogue, d.numero, d.type, d.rect, &item)) != kNoErr) return nullptr;
    if (d.notify != nullptr) erreur(hote.Item->SetNotifyProc(item, d.notify));
    if (d.draw != nullptr) erreur(hote.Item->SetDrawProc(item, d.draw));
    // The mask goes with the procedure: it names the mouse events the tracker is to receive, and
    // an item without a tracker keeps the host's own mask.
    if (d.track != nullptr) {
        erreur(hote.Item->SetTrackProc(item, d.track));
        erreur(hote.Item->SetMask(item, kMasqueSuivi));
    }
    if (d.bulle != nullptr) erreur(hote.Item->SetTipString(item, d.bulle));
    if (d.texte != nullptr) erreur(hote.Item->SetText(item, d.texte));
    if (d.image != 0) erreur(hote.Item->SetPictureID(item, d.image));
    if (d.imageEnfoncee != 0) erreur(hote.Item->SetSelectedPictureID(item, d.imageEnfoncee));
    return item;
}

void CreeItems(host::DialogHandle dialogue, std::span<const DefinitionItem> items, PremiereErreur& erreur) {
    for (const DefinitionItem& d : items) CreeItem(dialogue, d, erreur);
}

host::DialogHandle DialogueDeItem(host::ItemHandle item) {
    host::DialogHandle dialogue = nullptr;
    if (item != nullptr && hote.Item != nullptr) hote.Item->GetDialog(item, &dialogue);
    return dialogue;
}

// A null answer covers a missing dialog, a missing suite and an unknown number alike, which lets
// callers use the result directly as their condition. The item suite is tested although it is not
// called here, because callers use it on the handle they get.
host::ItemHandle ItemDialogue(host::DialogHandle dialogue, std::int32_t numero) {
    if (dialogue == nullptr || hote.Dialog == nullptr || hote.Item == nullptr) return nullptr;
    host::ItemHandle item = nullptr;
    if (hote.Dialog->GetItem(dialogue, numero, &item) != kNoErr) return nullptr;
    return item;
}

bool EstNotification(host::DialogNotifier notifier, const char* type) {
    return hote.DialogNotifier != nullptr && hote.DialogNotifier->IsNotifierType(notifier, type);
}

// The type is tested before the default handling, so after a false answer the item has not yet
// been handled and the caller can still try another kind of notification or run the default
// itself.
bool ChangementUtilisateur(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!EstNotification(notifier, host::kUserChangedNotifier)) return false;
    hote.Item->DefaultNotify(item, notifier);
    return true;
}

bool ChangementTexte(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!EstNotification(notifier, host::kIntermediateChangedNotifier) &&
        !EstNotification(notifier, host::kTextSelectionChangeNotifier))
        return false;
    hote.Item->DefaultNotify(item, notifier);
    return true;
}

bool ToutChangement(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!EstNotification(notifier, host::kUserChangedNotifier) &&
        !EstNotification(notifier, host::kIntermediateChangedNotifier) &&
        !EstNotification(notifier, host::kTextSelectionChangeNotifier))
        return false;
    hote.Item->DefaultNotify(item, notifier);
    return true;
}

// Here the default handling comes first and is not conditional, so a caller must not run it again
// after a false answer.
bool DefautPuisChangementUtilisateur(host::ItemHandle item, host::DialogNotifier notifier) {
    hote.Item->DefaultNotify(item, notifier);
    return EstNotification(notifier, host::kUserChangedNotifier);
}

float ValeurReelle(host::ItemHandle item) {
    float valeur = 0;
    if (item != nullptr) hote.Item->GetFloatValue(item, &valeur);
    return valeur;
}

std::int32_t ValeurEntiere(host::ItemHandle item) {
    std::int32_t valeur = 0;
    if (item != nullptr) hote.Item->GetIntValue(item, &valeur);
    return valeur;
}

bool ValeurBooleenne(host::ItemHandle item) {
    bool valeur = false;
    if (item != nullptr) hote.Item->GetBooleanValue(item, &valeur);
    return valeur;
}

std::int32_t NumeroItem(host::ItemHandle item) {
    std::int32_t numero = 0;
    if (item != nullptr) hote.Item->GetID(item, &numero);
    return numero;
}

// The chain stops at the first step that fails: item, list, active entry, then its number.
// `numero` is handed to the host only in the last step, so an earlier failure, such as a list with
// no selection, leaves the caller's value as it was.
bool NumeroEntreeChoisie(host::ItemHandle item, std::int32_t* numero) {
    host::ListHandle liste = nullptr;
    host::EntryHandle entree = nullptr;
    return item != nullptr && hote.List != nullptr && hote.Entry != nullptr &&
           hote.Item->GetList(item, &liste) == kNoErr && liste != nullptr &&
           hote.List->GetActiveEntry(liste, &entree) == kNoErr && entree != nullptr &&
           hote.Entry->GetID(entree, numero) == kNoErr;
}

bool RemplaceParTexteItem(Texte& reglage, host::ItemHandle item) {
    std::int32_t longueur = 0;
    // A null item or a refused length counts as an empty text rather than a failure: the buffer
    // then has one byte, just the terminator. A length of 5 gives 6 bytes.
    if (item == nullptr || hote.Item->GetTextLength(item, &longueur) != kNoErr || longueur < 0) longueur = 0;
    const auto taille = static_cast<std::size_t>(longueur) + 1;
    // The non-throwing form turns a failed allocation into a null pointer, which falls through to
    // the same clearing and beep as a refused Assigne, so no exception leaves through the host's
    // callback.
    std::unique_ptr<char[]> tampon(new (std::nothrow) char[taille]);
    if (tampon) {
        tampon[0] = '\0';
        if (item != nullptr) hote.Item->GetText(item, tampon.get(), taille);
        if (reglage.Assigne(tampon.get())) return true;
    }
    reglage.Libere();
    if (hote.BasicServices != nullptr) hote.BasicServices->Beep();
    return false;
}

bool RemplaceParTexteItemCoupe(Texte& reglage, host::ItemHandle item, std::size_t caracteres) {
    if (!RemplaceParTexteItem(reglage, item)) return false;
    const std::string_view garde = host::Utf8FirstChars(reglage.Vue(), caracteres);
    // The kept part is a prefix of the text, so equal byte lengths mean that nothing was cut.
    // Bytes are compared, although the limit counts characters: with a limit of 2, "éab" keeps
    // "éa", 3 bytes of 4, and goes on to be cut.
    if (garde.size() == reglage.Longueur()) return true;
    const bool coupe = reglage.Assigne(garde);
    if (!coupe && hote.BasicServices != nullptr) hote.BasicServices->Beep();
    // The field is rewritten in both outcomes so that it shows what the setting now holds. A null
    // item does not get this far: its text is empty and has already been answered above.
    hote.Item->SetText(item, reglage.Chaine());
    return coupe;
}

void MontreBooleen(host::DialogHandle dialogue, std::int32_t numero, bool valeur) {
    if (host::ItemHandle item = ItemDialogue(dialogue, numero)) hote.Item->SetBooleanValue(item, valeur);
}

void MontreTexte(host::DialogHandle dialogue, std::int32_t numero, const char* texte) {
    if (host::ItemHandle item = ItemDialogue(dialogue, numero)) hote.Item->SetText(item, texte ? texte : "");
}

void BulleItem(host::DialogHandle dialogue, std::int32_t numero, const char* bulle) {
    if (host::ItemHandle item = ItemDialogue(dialogue, numero)) hote.Item->SetTipString(item, bulle);
}

void MontreEtActive(host::DialogHandle dialogue, std::int32_t numero, bool oui) {
    if (host::ItemHandle item = ItemDialogue(dialogue, numero)) {
        hote.Item->Show(item, oui);
        hote.Item->Enable(item, oui);
    }
}

void FocusItem(host::DialogHandle dialogue, std::int32_t numero) {
    if (host::ItemHandle item = ItemDialogue(dialogue, numero)) hote.Item->SetFocus(item);
}

void RedessineItem(host::DialogHandle dialogue, std::int32_t numero) {
    if (host::ItemHandle item = ItemDialogue(dialogue, numero)) hote.Item->Invalidate(item);
}

// Both ends are included, and a number with no item is passed over, so a range with gaps is
// accepted. Nothing happens when `premier` is greater than `dernier`.
void RedessineItems(host::DialogHandle dialogue, std::int32_t premier, std::int32_t dernier) {
    for (std::int32_t numero = premier; numero <= dernier; ++numero) RedessineItem(dialogue, numero);
}

void RedessineDialogue(host::DialogHandle dialogue) {
    if (dialogue != nullptr && hote.Dialog != nullptr) hote.Dialog->Invalidate(dialogue);
}

void FixeNombre(host::ItemHandle item, const FormatNombre& format, float valeur, PremiereErreur& erreur) {
    if (item == nullptr) return;
    erreur(hote.Item->SetUnits(item, format.unites));
    // Zero decimals is a real request, so only a negative count leaves the host's precision,
    // whereas a step of 0 below means that none was given.
    if (format.decimales >= 0) erreur(hote.Item->SetPrecision(item, format.decimales));
    if (format.borneMin) erreur(hote.Item->SetMinFloatValue(item, format.min));
    if (format.borneMax) erreur(hote.Item->SetMaxFloatValue(item, format.max));
    if (format.petitPas != 0) erreur(hote.Item->SetSmallIncrement(item, format.petitPas));
    if (format.grandPas != 0) erreur(hote.Item->SetLargeIncrement(item, format.grandPas));
    erreur(hote.Item->SetFloatValue(item, valeur));
}

// Null also comes back when the host reports success but gives no list, and then `erreur` holds
// nothing. Once the entry is inserted it is answered even if its text or number is refused. A
// separator receives its number like a text entry.
host::EntryHandle AjouteEntree(host::ItemHandle item, std::int32_t numero, const char* texte, PremiereErreur& erreur) {
    host::ListHandle liste = nullptr;
    host::EntryHandle entree = nullptr;
    if (item == nullptr || hote.List == nullptr || hote.Entry == nullptr ||
        erreur(hote.Item->GetList(item, &liste)) != kNoErr || liste == nullptr)
        return nullptr;
    if (erreur(hote.List->InsertEntry(liste, -1, &entree)) != kNoErr) return nullptr;
    if (texte != nullptr)
        erreur(hote.Entry->SetText(entree, texte));
    else
        erreur(hote.Entry->MakeSeparator(entree, true));
    erreur(hote.Entry->SetID(entree, numero));
    return entree;
}

void AjouteValeurs(host::ItemHandle item, std::span<const float> valeurs, host::Units unites, std::int32_t decimales,
                   std::int32_t premier, PremiereErreur& erreur) {
    if (hote.BasicServices == nullptr) return;
    std::int32_t numero = premier;
    for (const float valeur : valeurs) {
        // The buffer starts empty and is passed as a non-null text, so each value makes a text
        // entry and not a separator.
        char texte[kTailleTexteValeur] = "";
        erreur(hote.BasicServices->ValueToText(valeur, unites, decimales, texte, sizeof texte));
        // The number advances even when an entry is refused, which keeps it tied to the value's
        // place: with `premier` 10, the third value is numbered 12 whatever happened to the first
        // two.
        AjouteEntree(item, numero++, texte, erreur);
    }
}
