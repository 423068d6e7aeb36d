#include "shell/EtatCoquille.h"

#include "settings/Reglages.h"
#include "shell/SuitesHote.h"

Coquille coquille;

void EtatDeChargement() {
    reglages = Reglages{};
    coquille = Coquille{};
    hote = SuitesHote{};
}
