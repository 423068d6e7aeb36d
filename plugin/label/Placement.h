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
// not live art or has fewer than two points, or NombrePointesMultiples is past the table.
bool PointAttache(Attache* attache);

// The placements of the three pole modes. Each draws nothing and succeeds when there is no
// attach point (the owner pole was deleted). The host's code of the shape routine.
// Mode 0: beside the end of the tie line, on the side the first pole runs to (90 < AngleHampe[0]
// < 270: left), turned over when LongueurAttache is 0 or less.
host::ErrCode TraceEtiquetteClassique();
// Mode 1: above the end of the spine when the spine goes up, else below, centred on its x.
host::ErrCode TraceEtiquetteHorizontale();
// Mode 2: beside the end of the spine, to its left when FlagOrientation is set, turned over when
// LongueurAttache is 0 or less.
host::ErrCode TraceEtiquetteVerticale();

// Draws the shape of the pending label (NumeroEtiq) at its place for TypeHampes, with the size
// LongueurEtiquette × HauteurEtiquette: mode 1 (kHampesHorizontales) and mode 2
// (kHampesVerticales) by their routines, any other mode as mode 0. NumeroEtiq 0, or a shape
// number not known, draws nothing and succeeds. The host's code of the last call.
host::ErrCode TraceEtiquette();
