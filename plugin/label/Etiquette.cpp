/*
 * Defines the shared label record, with a liveness test and a bounded arrow count.
 */
#include "label/Etiquette.h"

#include <algorithm>

#include "suites/SuitesHote.h"

Etiquette etiquette;

bool ArtVivant(host::ArtHandle art) { return art != nullptr && hote.Art->IsLiveArt(art); }

int NombreFleches() { return std::clamp<int>(etiquette.NombrePointesMultiples, 0, kMaxFleches); }
