#include "panel/Aide.h"
