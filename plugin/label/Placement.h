// Where the label's shape goes: the attach point read from the poles already drawn, the side,
// and the one routine that draws the shape at its place for the pole mode.
#pragma once

#include "host/HostTypes.h"

// The attach point: A, the last point of the owner pole's path (the last arrow's pole when
// FlagOrientation is set, else the first's), and B, the point before it.
struct Attache {
    host::RealPoint A;
    host::RealPoint B;
};

// The attach point of the pending label; false (and *attache untouched) when the owner pole is
// not live art or has fewer than two points.
bool PointAttache(Attache* attache);

// Draws the shape of the pending label (NumeroEtiq) at its place for TypeHampes, with the size
// LongueurEtiquette × HauteurEtiquette. NumeroEtiq 0 draws nothing and succeeds. The host's
// code of the last call.
host::ErrCode TraceEtiquette();
