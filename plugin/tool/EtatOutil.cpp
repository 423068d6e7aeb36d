/*
 * Defines the tool's shared state, which starts with nothing under the cursor.
 */
#include "tool/EtatOutil.h"

EtatOutil outil;
