#include "colours/DialogueCouleurs.h"

#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

host::ErrCode ValeursDefautCouleurs(host::DialogHandle) { return host::kNoErr; }

host::ErrCode OuvreDialogueCouleurs(const char* nom) {
    if (reglages.DialCouleursAffiche) return host::kNoErr;
    reglages.DialCouleursAffiche = 1;
    std::int32_t item = 0;
    const host::ErrCode erreur = hote.Dialog->Modal(hote.Self, nom, kRessourceCouleurs, host::kModalDialogStyle,
                                                    ValeursDefautCouleurs, nullptr, 0, &item);
    reglages.DialCouleursAffiche = 0;
    return erreur;
}
