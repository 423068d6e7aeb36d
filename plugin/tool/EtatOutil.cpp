#include "tool/EtatOutil.h"

#include "suites/SuitesHote.h"

EtatOutil outil;

void AlerteOutil(const char* texte) {
    outil.AlerteOuverte = 1;
    hote.BasicServices->SetCursor(hote.Self, kCurseurAlerte);
    hote.BasicServices->Alert(host::kErrorAlert, texte);
    outil.AlerteOuverte = 0;
}
