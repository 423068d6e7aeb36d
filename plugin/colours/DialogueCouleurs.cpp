/*
 * Gives the shared modal runner this dialog's open flag, resource number and initialisation
 * routine.
 */
#include "colours/DialogueCouleurs.h"

#include "settings/DialogueModal.h"
#include "settings/Reglages.h"

host::ErrCode OuvreDialogueCouleurs(const char* nom) {
    return OuvreDialogueModal(reglages.DialCouleursAffiche, nom, kRessourceCouleurs, ValeursDefautCouleurs);
}
