#include "settings/ModifTexteLibre.h"

#include "settings/DialogueModal.h"
#include "settings/Reglages.h"

host::ErrCode DialModifTexteLibreProc(host::DialogHandle) { return host::kNoErr; }

host::ErrCode OuvreModifTexteLibre() {
    return OuvreDialogueModal(reglages.DialModifTexteLibreAffiche, kNomDialogueModifTexteLibre,
                              kRessourceModifTexteLibre, DialModifTexteLibreProc);
}
