#include "label/Groupes.h"
