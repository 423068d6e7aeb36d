/*
 * Carries each change made in the panel's text items into `reglages` and, where the label's look
 * depends on it, asks for a redraw. A procedure first lets the notification through one of the
 * filters ChangementUtilisateur, ChangementTexte or ToutChangement, then reads the item and stores
 * the value. The text gaps redraw through TraceTexte; the size, font, text kind and free text go
 * through RetraceFleche0. The fixed texts, the automatic value and the increment are stored with
 * no redraw here. The click zones write no setting: they only choose which fixed-text field is
 * open.
 */
#include "panel/ControlesTexte.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

#include "label/RezedudeviTexte.h"
#include "panel/Affichage.h"
#include "panel/Bulles.h"
#include "panel/Controles.h"
#include "panel/Items.h"
#include "settings/EcritLitPrefs.h"
#include "settings/ItemsDialogue.h"
#include "settings/ModifTexteLibre.h"
#include "suites/SuitesHote.h"

using host::kNoErr;

namespace {

// The last position of a preferred text in item 47's menu.
constexpr std::int32_t kDernierTexteLibre = kTextesLibres - 1;
// An entry's text is read through this many bytes.
constexpr std::size_t kTailleTexteEntree = 1024;

// A text setting replaced by a copy of `texte`; a beep when its buffer cannot be had (the setting
// is then left without text).
void RemplaceTexte(Texte& reglage, std::string_view texte) {
    if (!reglage.Assigne(texte)) hote.BasicServices->Beep();
}

// Enabled state and visibility are separate in the host; setting them together keeps a hidden item
// from staying enabled.
void ActiveEtMontre(std::int32_t numero, bool oui) {
    ActiveItem(numero, oui);
    MontreItem(numero, oui);
}

// The fixed-text zones: one field opened for editing, the other closed.
void OuvreTexteFixe(std::int32_t zone, std::int32_t autreZone, std::int32_t champ, std::int32_t autreChamp) {
    // The clicked zone lies over its own field, so it has to go before the field can be used, and
    // the other zone comes back so that its text can be opened in turn. A click on zone 38 hides
    // 38, shows 44, opens field 39 and closes field 43.
    ActiveEtMontre(zone, false);
    ActiveEtMontre(autreZone, true);
    ActiveEtMontre(champ, true);
    // The focus goes to the field once it is enabled and visible, and before the other field,
    // which may have held it, is hidden.
    FocusItem(champ);
    ActiveEtMontre(autreChamp, false);
}

}  // namespace

// --- Place, size and font --------------------------------------------------------------------

void DecalageVertiTexteEtiquetteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.DecalageVertiTexteEtiquette = ValeurReelle(item);
    TraceTexte(false);
}

void DecalageHorizTexteEtiquetteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.DecalageHorizTexteEtiquette = ValeurReelle(item);
    TraceTexte(false);
}

void CorpsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    reglages.Corps = ValeurReelle(item);
    RetraceFleche0(true);
}

void NomsPolicesCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const host::EntryHandle entree = LitEntreeChoisie(item);
    std::int32_t numero = 0;
    // The entry's ID, not its place in the list, is the font's number: it is stored and then
    // handed to GetFontName unchanged. An entry that cannot be read leaves both font settings as
    // they were.
    if (entree == nullptr || hote.Entry->GetID(entree, &numero) != kNoErr) return;
    reglages.NumeroPolice = numero;
    char nom[kTailleNomPolice] = {};
    // Read into a local buffer first, so that NomPolice is replaced only after a successful read.
    if (hote.FontList->GetFontName(numero, nom, sizeof nom) == kNoErr) CopieNom(reglages.NomPolice, nom);
    RetraceFleche0(true);
}

// --- The text kind and its zone --------------------------------------------------------------

void ListeTypeTexteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Reglages& r = reglages;
    const host::EntryHandle entree = LitEntreeChoisie(item);
    // -1 matches neither kind: without a chosen entry both branches are passed over and only the
    // redraw at the end remains.
    std::int32_t numero = -1;
    if (entree != nullptr) hote.Entry->GetID(entree, &numero);
    // FlagAuto still holds the kind in force, so the zone is rebuilt only when the kind really
    // changes; it must be tested before it is written.
    if (numero == kEntreeTexteLibre && r.FlagAuto) {
        r.FlagAuto = 0;
        for (std::int32_t n : {item::TexteAvant, item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteApres,
                               item::Increment, item::FocusIncrement, item::TexteAuto})
            ActiveItem(n, false);
        for (std::int32_t n : {item::TexteAvant, item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteApres,
                               item::TexteAuto, item::FocusTexteAuto, item::Increment, item::FocusIncrement})
            MontreItem(n, false);
        ActiveEtMontre(item::TexteLibre, true);
        ActiveEtMontre(item::TextesLibresPreferes, true);
        BulleItem(item::TypeTexte, kBulleTexteLibre);
    } else if (numero == kEntreeAutomatique && !r.FlagAuto) {
        r.FlagAuto = 1;
        // The fixed-text fields are closed here although the mode uses them: only their click
        // zones are shown below, and a field opens through InvisibleAvantCBP or InvisibleApresCBP.
        for (std::int32_t n : {item::TexteLibre, item::TextesLibresPreferes, item::TexteAvant, item::TexteApres})
            ActiveEtMontre(n, false);
        // The automatic value's focus zone works again too, as in the working panel.
        for (std::int32_t n : {item::ZoneTexteAvant, item::ZoneTexteApres, item::Increment, item::FocusIncrement,
                               item::TexteAuto, item::FocusTexteAuto})
            ActiveEtMontre(n, true);
        // The field and the setting agree: both are held to the letters' bounds.
        const auto maximum = static_cast<float>(kIncrementMaxLettres);
        MontreBornes(item::Increment, kIncrementMin, maximum);
        // A stored increment of 40 becomes 26 and one of 0 becomes 1, while 5 stays 5. The
        // explicit template argument gives the value and both bounds one type, which std::clamp
        // requires.
        r.IncrementNbr =
            std::clamp<std::int32_t>(r.IncrementNbr, static_cast<std::int32_t>(kIncrementMin), kIncrementMaxLettres);
        MontreEntier(item::Increment, r.IncrementNbr);
        BulleItem(item::FocusTexteAuto, kBulleTexteAuto);
        BulleItem(item::TypeTexte, kBulleTexteAuto);
    }
    RetraceFleche0(false);
}

void InvisibleAvantCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ToutChangement(item, notifier))
        OuvreTexteFixe(item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteAvant, item::TexteApres);
}

void InvisibleApresCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ToutChangement(item, notifier))
        OuvreTexteFixe(item::ZoneTexteApres, item::ZoneTexteAvant, item::TexteApres, item::TexteAvant);
}

// --- The automatic text ----------------------------------------------------------------------

void TexteAvantCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementTexte(item, notifier)) RemplaceParTexteItemCoupe(reglages.PtrTexteAvant, item, kLongueurTexteLu);
}

void TexteApresCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementTexte(item, notifier)) RemplaceParTexteItemCoupe(reglages.PtrTexteApres, item, kLongueurTexteLu);
}

void ChoixDepartCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) RemplaceParTexteItem(reglages.PtrTexteAuto, item);
}

void IncrementCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.IncrementNbr = ValeurEntiere(item);
}

// --- The free text ---------------------------------------------------------------------------

void TexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // ListeTypeTexteCBP disables this field in automatic mode, so a notification that arrives then
    // must not overwrite the free text. Starting from false, a state that cannot be read counts as
    // disabled.
    bool actif = false;
    if (hote.Item->IsEnabled(item, &actif) != kNoErr || !actif) return;
    if (!ChangementTexte(item, notifier)) return;
    RemplaceParTexteItemCoupe(reglages.PtrTexteLibre, item, kLongueurTexteLu);
    RetraceFleche0(true);
}

void ChoixTexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementTexte(item, notifier)) return;
    const host::EntryHandle entree = LitEntreeChoisie(item);
    // This menu is read by position, whereas the font and kind lists are read by ID. With ten
    // texts, positions 0 to 9 are the texts, 10 is the separator and 11 is "Modify…", whose ID is
    // only 10 because the separator takes a position.
    std::int32_t position = -1;
    if (entree == nullptr || hote.Entry->GetIndex(entree, &position) != kNoErr) return;
    // Tested before the range check below, which would otherwise discard position 11.
    if (position == kPositionModifier) {
        OuvreModifTexteLibre();
        return;
    }
    // Drops the separator and any position outside the texts, so that their wording never becomes
    // the free text.
    if (position < 0 || position > kDernierTexteLibre) return;
    char texte[kTailleTexteEntree] = {};
    if (hote.Entry->GetText(entree, texte, sizeof texte) != kNoErr) return;
    RemplaceTexte(reglages.PtrTexteLibre, texte);
    // The field is filled from the setting rather than from the local buffer, so it shows what was
    // really stored.
    MontreTexte(item::TexteLibre, reglages.PtrTexteLibre.Vue());
    RetraceFleche0(true);
}
