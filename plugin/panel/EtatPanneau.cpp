/*
 * Defines the panel's shared state object, all zeros until the panel is built.
 */
#include "panel/EtatPanneau.h"

EtatPanneau panneau;
