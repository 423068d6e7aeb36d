// The panel's trackers: the shortcuts a press gives with a modifier held (the defaults back with
// Command, the editors with Alt, the angle buttons' steps), each followed by the default
// tracking so that the click still reaches the item.
#pragma once

#include <cstdint>

#include "host/DialogSuites.h"

// True when `tracker` reports a press (tracker action 2) with every modifier of `masque` held;
// any press for a `masque` of 0.
bool Appui(host::Tracker tracker, std::uint32_t masque);
// The item's default tracking; its answer.
bool SuiteParDefaut(host::ItemHandle item, host::Tracker tracker);

// Trackers (item, tracker): each acts on a press with its modifier held, then answers the
// default tracking's result.
// Command: EpaisseurDefaut into Epaisseur, item 16 and the strokes of StyleHampe and StyleEtiquette;
// nothing redrawn.
bool EpaisTrackProc(host::ItemHandle item, host::Tracker tracker);  // 17
// Command: ZoomDefaut into Zoom and item 18; nothing redrawn.
bool ZoomTrackProc(host::ItemHandle item, host::Tracker tracker);  // 19
// Command: LongueurAttacheDefaut into LongueurAttache; arrow 0 redrawn without text; item 26.
bool AttacheTrackProc(host::ItemHandle item, host::Tracker tracker);  // 27
// Command: the text gap back to 0, in its field (34, 33); the text placed again.
bool DecalageVertiTrackProc(host::ItemHandle item, host::Tracker tracker);  // 35
bool DecalageHorizTrackProc(host::ItemHandle item, host::Tracker tracker);  // 36
// Any press: AngleHampe[0] up or down by 1 degree, with Shift to the next multiple of 10 (from
// 45: 50 up, 30 down), wrapped into [0, 360); slider 30 and readout 56 show it; each arrow
// aimed at the end of pole 0 and redrawn.
bool AngleHampeAugmenteTrackProc(host::ItemHandle item, host::Tracker tracker);  // 31
bool AngleHampeDiminueTrackProc(host::ItemHandle item, host::Tracker tracker);   // 32
// Alt: the arrows editor, unless it is up or the points set is in use.
bool FlecheSpecialeTrackProc(host::ItemHandle item, host::Tracker tracker);  // 15
// Alt: the shape editor, unless it is up.
bool RezedudevIpecialeTrackProc(host::ItemHandle item, host::Tracker tracker);  // 10
