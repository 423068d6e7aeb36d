#include "editors/DialogueEditeurFleches.h"

#include "settings/DialogueModal.h"
#include "settings/Reglages.h"

host::ErrCode ValDefautEditeurFlechesProc(host::DialogHandle) { return host::kNoErr; }

host::ErrCode OuvreEditeurFleches(const char* nom) {
    return OuvreDialogueModal(reglages.DialEditeurFlechesAffiche, nom, kRessourceEditeurFleches,
                              ValDefautEditeurFlechesProc);
}
