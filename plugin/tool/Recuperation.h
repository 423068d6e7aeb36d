// Taking up an existing label: a press on a straight segment of its pole makes it the pending
// label again, read back from the document.
#pragma once

#include "host/HitTestSuite.h"
#include "host/Messages.h"

// Takes up the label whose pole `hit` designates: it becomes the pending label, to be rebuilt by
// the drag that follows with the current settings.
//  - The pole must be a path tagged "lab" directly inside a group named "Poles" whose parent is
//    a group below a layer's top level (the label group), and that group must hold, from top to
//    bottom, only a text, a path named "Label", that "Poles" group of paths tagged "lab" and a
//    group named "Arrows" of paths, of which only "Poles" must be there. Otherwise the art is the
//    user's: nothing is taken, nothing changes, and kNoErr is answered.
//  - Text: the label group's topmost child when it is a text, else a new empty point text made
//    on top of the group.
//  - Shape: the "Label" path below the text becomes AHEtiquette, or is disposed of with
//    NumeroEtiq 0; without such a path a new one is made when NumeroEtiq is not 0. The group
//    is then named after the current shape.
//  - Poles: the top kMaxFleches children of "Poles" (those past the table are left as they
//    are), numbered in the order the arrows were made, from the bottom up: pole 0 is the one
//    that carries the tie.
//  - Arrowheads: the child of the "Arrows" group below "Poles" at the same place as each pole;
//    the tip is read from it by its tag ("FlPo": the middle of anchors 0 and 2, "FlEl": anchor
//    0, any other: anchor 1), else from the pole's first anchor, else the hit point. With Zoom 0
//    that group is then disposed of. Without such a group, the tips are the poles' first anchors
//    and, unless Zoom is 0, a new "Arrows" group at the bottom of the label gets one arrowhead
//    per pole, tagged for the current kind.
//  - Geometry: read back from the poles, so that a redraw with the same settings draws them as
//    they are: with normal poles pole 0's end, angle and length and the others' angles; with
//    horizontal and vertical poles the label point (the spine owner's end) and the spine's owner.
// The first arrow's tip is also the press the drag returns to (AncienClic), the label was not
// begun on a segment, and the tie length saved is the current one. The host's last failing code,
// kNoErr when every call succeeded; what was taken stays taken.
host::ErrCode RecuperationTraces(const host::HitData& hit, const host::ToolMessage& message);
