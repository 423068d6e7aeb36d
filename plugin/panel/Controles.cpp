#include "panel/Controles.h"
