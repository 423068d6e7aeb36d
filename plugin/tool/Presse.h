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

// "AI Mouse Down". *suite (not null) tells what the shell must do after it. The host's code: a
// hit test's error, the take-up's result or the creation's first error.
host::ErrCode AppuiOutil(const host::ToolMessage& message, SuiteAppui* suite);

// "AI Mouse Drag". The host's code of the last redraw.
host::ErrCode GlisseOutil(const host::ToolMessage& message);

// "AI Mouse Up". The host's code of the automatic text's advance, else kNoErr.
host::ErrCode RelacheOutil(const host::ToolMessage& message);
