// The labels tool's process-wide state, `outil`: its host handle and what the cursor is over.
// The flag that stops cursor tracking while an alert is up is the alerts' own (suites/Alerte.h).
#pragma once

#include "host/HostTypes.h"

struct EtatOutil {
    host::ToolHandle Outil = nullptr;  // the labels tool, set when it is added

    // The hover state, written by Survol at every cursor move; the press and the annotations
    // read it.
    bool SurPoint = false;                // over an anchor point...
    host::RealPoint SurPointClique;       // ...this one
    bool SurSegment = false;              // over a straight segment...
    host::RealPoint Provis, Provis2;      // ...with these end points
    bool SurBezier = false;               // over a curved segment
    bool SurIntersection = false;         // over the crossing of two paths...
    host::RealPoint PointCourbeSurvole;   // ...at this point of the second path
    bool SurModif = false;                // over a straight segment of a label's pole
    host::ArtHandle SurChemin = nullptr;  // the path under the cursor
    host::RealPoint PosTexteAnno;         // the cursor, where the annotation text goes
};

extern EtatOutil outil;
