#include "editors/DialogueEditeurArrondi.h"

#include "settings/DialogueModal.h"
#include "settings/Reglages.h"

host::ErrCode ValDefautEditeurArrondiProc(host::DialogHandle) { return host::kNoErr; }

host::ErrCode OuvreEditeurArrondi(const char* nom) {
    return OuvreDialogueModal(reglages.DialEditeurArrondiAffiche, nom, kRessourceEditeurArrondi,
                              ValDefautEditeurArrondiProc);
}
