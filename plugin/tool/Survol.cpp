#include "tool/Survol.h"
