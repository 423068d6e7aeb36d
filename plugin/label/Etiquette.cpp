#include "label/Etiquette.h"

Etiquette etiquette;
