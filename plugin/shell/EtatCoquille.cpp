/*
 * Defines the one shared instance, which starts with no docking code taken.
 */
#include "shell/EtatCoquille.h"

Coquille coquille;
