#include "tool/Annotations.h"
