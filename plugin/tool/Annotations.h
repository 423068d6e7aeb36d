// The labels tool's hover marks over the document view, while smart guides are on: the text the
// next label will carry beside the cursor, and the point, segment or path under the cursor.
#pragma once

#include "host/AnnotatorSuites.h"
#include "host/HostTypes.h"
#include "host/Messages.h"

// "AI Annotation" / "AI Draw". Draws nothing (kNoErr) while the message's view has smart guides
// off. Otherwise the next label's text in the smart guides' colour (the host's preferences
// "snapomatic/Color/red", "green" and "blue"), then, in the current layer's colour, the mark of
// what the hover test found: a point's square, a straight segment's line or a curve's whole
// path. The first failing code of the two drawings, or of the smart-guides query.
host::ErrCode AnnoteOutil(const host::AnnotatorMessage& message);

// The next label's text in the box from 8 pixels above to 4 below PosTexteAnno's pixel, and
// from 12 to 112 pixels right of it, in `couleur` and the drawer's default font: the automatic
// text (before, value, after) while its length plus one is below 255 bytes, else the free text
// when it holds 1 to 255 bytes; another text is not drawn. The host's first failing code.
host::ErrCode TraceAnnoteTexteEtiquette(const host::AnnotatorMessage& message, const host::RGBColour16& couleur);

// A hollow square from 2 pixels above and left of `point` to 2 pixels below and right of it.
host::ErrCode TraceAnnotePointVide(const host::AnnotatorMessage& message, host::RealPoint point,
                                   const host::RGBColour16& couleur);

// One line from p1 to p2, `largeur` pixels wide.
host::ErrCode TraceAnnoteSegment(const host::AnnotatorMessage& message, host::RealPoint p1, host::RealPoint p2,
                                 float largeur, const host::RGBColour16& couleur);

// The whole path `chemin` as one unfilled chain of cubic Beziers, `largeur` pixels wide, its
// closing segment included when it is closed. Nothing (kNoErr) when it is not live art or has no
// anchor. The host's first failing code.
host::ErrCode TraceAnnoteCourbeEntiereBezier(const host::AnnotatorMessage& message, float largeur,
                                             const host::RGBColour16& couleur, host::ArtHandle chemin);
