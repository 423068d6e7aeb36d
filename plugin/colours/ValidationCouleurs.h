// The colours dialog's provisional values: filled at the opening, set to the defaults by its
// Default button, and committed, stored and applied by its OK button.
#pragma once

#include "host/Suites.h"

// The provisional copies of the colours of the document's model (CMYK: the twelve percentages;
// otherwise the three RGB-or-gray flags and nine levels) take the current values. The other
// model's copies are left as they are.
void RemplitCouleursProv();

// The settings of the dialog's other controls take their provisional copies: the two arrowhead
// angles, the hollow choice, the default margins, the background and the padlock.
void RemplitReglagesProv();

// Default: the angles 17, hollow, margins 8, the lines edited, padlock and background on, and the
// default colours of the document's model (CMYK lines and text 43/95/0/0, background 0/18/10/1;
// RGB lines and text 140/80/255, background 245/215/240). Nothing is committed.
void CouleursProvParDefaut();

// OK, after the dialog was ended: commits the provisional values of the document's model (the
// other model's settings untouched), writes them to the preference store (refusals ignored),
// rebuilds the label styles, copies the lines into the text under the padlock, redraws the panel
// and the preferences dialog, keeps the dialog's position and redraws the pending label.
void ValideCouleursProv(host::DialogHandle dialog);
