#include "label/Etiquette.h"

#include "suites/SuitesHote.h"

Etiquette etiquette;

bool ArtVivant(host::ArtHandle art) { return art != nullptr && hote.Art->IsLiveArt(art); }
