// The labels tool's hover marks over the document view, while smart guides are on: the text the
// next label will carry beside the cursor, and the point, segment or path under the cursor.
#pragma once

#include "host/AnnotatorSuites.h"
#include "host/HostTypes.h"
#include "host/Messages.h"

// "AI Annotation" / "AI Draw". Draws nothing with smart guides off. The host's code.
host::ErrCode AnnoteOutil(const host::AnnotatorMessage& message);

// The next label's text beside PosTexteAnno, in `couleur`; a text too long is not drawn.
host::ErrCode TraceAnnoteTexteEtiquette(const host::AnnotatorMessage& message, const host::RGBColour16& couleur);
// A hollow square of 2 pixels about `point`.
host::ErrCode TraceAnnotePointVide(const host::AnnotatorMessage& message, host::RealPoint point,
                                   const host::RGBColour16& couleur);
// One line from p1 to p2 of `largeur` pixels.
host::ErrCode TraceAnnoteSegment(const host::AnnotatorMessage& message, host::RealPoint p1, host::RealPoint p2,
                                 float largeur, const host::RGBColour16& couleur);
// The whole path as a chain of cubic Beziers, its closing segment included when it is closed.
host::ErrCode TraceAnnoteCourbeEntiereBezier(const host::AnnotatorMessage& message, float largeur,
                                             const host::RGBColour16& couleur, host::ArtHandle chemin);
