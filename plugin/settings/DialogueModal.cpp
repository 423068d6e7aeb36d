/*
 * Raises the caller's flag around the blocking Modal call, so a request arriving meanwhile returns
 * kNoErr without opening a second dialog.
 */
#include "settings/DialogueModal.h"

#include "suites/SuitesHote.h"

host::ErrCode OuvreDialogueModal(Drapeau& affiche, const char* nom, std::int32_t ressource, host::DialogInitProc init) {
    if (affiche) return host::kNoErr;
    affiche = 1;
    std::int32_t item = 0;
    const host::ErrCode erreur =
        hote.Dialog->Modal(hote.Self, nom, ressource, host::kModalDialogStyle, init, nullptr, 0, &item);
    affiche = 0;
    return erreur;
}
