#include "label/Formes.h"
