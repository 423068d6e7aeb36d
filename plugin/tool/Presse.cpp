#include "tool/Presse.h"
