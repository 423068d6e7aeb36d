#include "label/RezedudeviTexte.h"
