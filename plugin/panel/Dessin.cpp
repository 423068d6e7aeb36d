#include "panel/Dessin.h"
