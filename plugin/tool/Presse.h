// The labels tool's press, drag and release: a press begins a label or adds an arrow to the
// pending one (or takes up the label whose pole is under the cursor), the drag sets the poles
// and redraws the label at every step, the release ends it and advances the automatic text.
#pragma once

#include "host/Messages.h"

// What a press asks of the plug-in object besides drawing.
enum class SuiteAppui {
    Rien,            // nothing more
    BasculePanneau,  // ALT: show or hide the panel (the shell owns it); nothing was drawn
};

// "AI Mouse Down". A press after a finished label begins a new one. ALT asks the shell to show
// or hide the panel (*suite); SHIFT selects the next shape (0, 1, 2, 3, 4, 0; a shape number out
// of range goes to 0); neither draws. Otherwise the hit test at the cursor (tolerance
// DistanceMagnetisme): over a label's pole (outil.SurModif) the label is taken up
// (RecuperationTraces); else the hit point (the cursor when nothing is hit) becomes the tip of a
// new arrow, with its empty arrowhead and pole, and with the label's groups, text and shape for
// the first arrow. A pending label that already has kMaxFleches arrows gets one beep and nothing
// else. The locked-layer alert of CreationGroupes ends the press with nothing made. *suite (not
// null) tells what the shell must do after it. The host's code: a hit test's error, the
// take-up's result or the creation's first error; kNoErr otherwise.
host::ErrCode AppuiOutil(const host::ToolMessage& message, SuiteAppui* suite);

// "AI Mouse Drag". Closes the collection of arrows, then (when the pending label has arrows)
// sets every pole from its tip to the cursor by the pole mode and redraws the label. COMMAND
// only moves the text's anchor to the cursor; CONTROL draws the tie line on the other side;
// ALT puts the first tip at the middle of the straight segment first pressed; SHIFT holds the
// first pole to multiples of 45 degrees, the other poles aiming at the constrained point. The
// host's code of the last redraw (of the text's move with COMMAND); kNoErr without arrows.
host::ErrCode GlisseOutil(const host::ToolMessage& message);

// "AI Mouse Up". After a drag of a label with arrows and with automatic text: the panel's
// increment field (45) takes the bound of the automatic value's kind (IncrementMaxAuto) and
// IncrementNbr is held to it, the automatic value advances (the text re-placed unless COMMAND is
// held) and shows in item 40, and the tie length saved at the press comes back. The host's code
// of that advance, else kNoErr.
host::ErrCode RelacheOutil(const host::ToolMessage& message);
