/*
 * Resets the shared records by assigning freshly constructed values or calling their own reset
 * routines. What they held is overwritten, the host's suites included, so those must be acquired
 * again before calls go through `hote`.
 */
#include "shell/EtatDeChargement.h"

#include "colours/Couleurs.h"
#include "colours/EtatDialogueCouleurs.h"
#include "editors/EtatEditeurs.h"
#include "framework/BaseADMDialog.h"
#include "label/Etiquette.h"
#include "panel/EtatPanneau.h"
#include "settings/Reglages.h"
#include "shell/EtatCoquille.h"
#include "suites/Alerte.h"
#include "suites/SuitesHote.h"
#include "tool/EtatOutil.h"

void EtatDeChargement() {
    reglages = Reglages{};
    etiquette = Etiquette{};
    couleurs = Couleurs{};
    RemetDialogueCouleurs();
    RemetEditeurs();
    outil = EtatOutil{};
    alerte = EtatAlerte{};
    panneau = EtatPanneau{};
    coquille = Coquille{};
    hote = SuitesHote{};
    host::BaseADMDialog::ForgetAll();
}
