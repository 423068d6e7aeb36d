#include "panel/MenuPanneau.h"
