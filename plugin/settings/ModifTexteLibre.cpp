/*
 * Opens the modal dialog for the preferred free texts and fills it from two constant tables, one
 * of fields and one of buttons. OuvreModifTexteLibre hands the setup routine and the open flag to
 * OuvreDialogueModal. The setup copies the settings into provisional texts, and the fields'
 * notifications edit those copies, so the settings stay as they were until OK commits them.
 */
#include "settings/ModifTexteLibre.h"

#include "settings/DialogueModal.h"
#include "settings/ModifTexteLibreCBP.h"
#include "settings/PositionDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

host::ErrCode DialModifTexteLibreProc(host::DialogHandle dialog) {
    Reglages& r = reglages;
    hote.Dialog->SetBoundsRect(
        dialog, BornesDepuisPosition(r.PosDialModifTexteLibre, kHauteurModifTexteLibre, kLargeurModifTexteLibre));
    hote.Dialog->SetText(dialog, kTitreModifTexteLibre);

    for (const ChampTexteLibre& champ : kChampsTextesLibres) {
        Texte& prov = *TexteLibreProv(champ.numero);
        prov.Libere();
        prov = *TexteLibre(champ.numero);
        host::ItemHandle item = nullptr;
        const host::ErrCode erreur =
            hote.Item->Create(dialog, ItemChamp(champ.numero), host::kTextEditType, RectChamp(champ.numero), &item);
        if (erreur != host::kNoErr) return erreur;
        // A null copy, such as that of a text that was never set, shows as an empty field.
        hote.Item->SetText(item, prov.EstNul() ? "" : prov.Chaine());
        hote.Item->SetTipString(item, champ.bulle);
        hote.Item->SetNotifyProc(item, champ.notification);
    }
    host::ItemHandle premier = nullptr;
    // Focus is a convenience: if the item cannot be found, the setup goes on without it.
    if (hote.Dialog->GetItem(dialog, ItemChamp(1), &premier) == host::kNoErr) hote.Item->SetFocus(premier);

    for (const BoutonTexteLibre& bouton : kBoutonsTextesLibres) {
        host::ItemHandle item = nullptr;
        const host::ErrCode erreur =
            hote.Item->Create(dialog, bouton.item, host::kTextPushButtonType, bouton.rect, &item);
        if (erreur != host::kNoErr) return erreur;
        hote.Item->SetText(item, bouton.texte);
        hote.Item->SetTipString(item, bouton.bulle);
        hote.Item->SetNotifyProc(item, bouton.notification);
        if (bouton.item == kItemOKModifTexteLibre) hote.Item->Enable(item, true);
    }
    // Reached only when all fields and buttons were made; an earlier return leaves the flag as it
    // was.
    r.DialModifTexteLibreAffiche = 1;
    return host::kNoErr;
}

host::ErrCode OuvreModifTexteLibre() {
    return OuvreDialogueModal(reglages.DialModifTexteLibreAffiche, kNomDialogueModifTexteLibre,
                              kRessourceModifTexteLibre, DialModifTexteLibreProc);
}
