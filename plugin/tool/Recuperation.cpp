#include "tool/Recuperation.h"
