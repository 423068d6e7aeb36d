#include "colours/Couleurs.h"

Couleurs couleurs;

std::int32_t MiseAJourStyles() { return 0; }
