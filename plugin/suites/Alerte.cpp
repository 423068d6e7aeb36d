/*
 * Holds the flag across both host calls, so cursor tracking cannot replace the alert's cursor.
 */
#include "suites/Alerte.h"

#include "suites/SuitesHote.h"

EtatAlerte alerte;

void AlerteOutil(const char* texte) {
    alerte.AlerteOuverte = 1;
    hote.BasicServices->SetCursor(hote.Self, kCurseurAlerte);
    hote.BasicServices->Alert(host::kErrorAlert, texte);
    alerte.AlerteOuverte = 0;
}
