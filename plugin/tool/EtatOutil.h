// The labels tool's process-wide state, `outil`: its host handle and the alert flag that stops
// cursor tracking while an alert is up.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

struct EtatOutil {
    host::ToolHandle Outil = nullptr;  // the labels tool, set when it is added
    std::uint8_t AlerteOuverte = 0;    // an alert is up: cursor tracking does nothing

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

// The plug-in's cursor shown while one of the tool's alerts is up.
inline constexpr std::int32_t kCurseurAlerte = 1221;

// One of the tool's error alerts: AlerteOuverte is set, the cursor kCurseurAlerte shown, the
// host's error alert with `texte` (UTF-8) shown and answered, then AlerteOuverte cleared.
void AlerteOutil(const char* texte);
