// The art structure of a label: its group and sub-groups on the right layer, the shape path,
// the group's name after the shape, the arrowheads' kind tags and the disposal of a member.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

// The labels layer, used when the separate-layer setting is on.
inline constexpr const char* kCalqueEtiquettes = "QEV•Zidede";
// Names of the label's sub-groups and shape path.
inline constexpr const char* kNomGroupePointes = "Arrows";
inline constexpr const char* kNomGroupeTraits = "Poles";
inline constexpr const char* kNomTraceEtiquette = "Label";
// The tags of a label's members; each is a string tag of value kValeurTag.
inline constexpr const char* kTagHampe = "lab";
inline constexpr const char* kTagFlEl = "FlEl";
inline constexpr const char* kTagFlTri = "FlTri";
inline constexpr const char* kTagFlPo = "FlPo";
inline constexpr const char* kTypeTag = "string";
inline constexpr const char* kValeurTag = "jj";
// Shown when the layer the label would go on cannot be edited.
inline constexpr const char* kAlerteCalqueVerrouille = "Impossible, locked layer !";

// Makes the group of a new label (and, for its first arrow, its "Arrows" and "Poles"
// sub-groups) on top of the current layer's top-level group, or of the labels layer's when the
// separate-layer setting is on (the layer is found by title or inserted above all others). An
// empty group left by the previous label is disposed of first. A layer that cannot be edited
// shows the locked-layer alert and creates nothing; *verrouille (when not null) then answers
// true. The host's first error stops the sequence and is answered; the art made stays.
host::ErrCode CreationGroupes(bool* verrouille = nullptr);

// Makes the label's empty shape path, named "Label", directly below its text. The host's code.
host::ErrCode CreationTraceEtiquette();

// Makes the "Arrows" group again inside the label group, at the bottom (after the arrowheads
// went at size 0). Does nothing while AHGroupePointes is live art. The host's code.
host::ErrCode RecreeGroupePointes();

// The label group's name for the current shape (NumeroEtiq, Radius, Cadenas).
const char* NomGroupe();

// Renames the label group after the current shape: always with `seulementSiLisible` false;
// with it true only when the group's current name can be read (the group still exists).
host::ErrCode AdapteNomGroupe(std::uint8_t seulementSiLisible);

// Re-tags every arrowhead of the pending label after the arrowhead kind or set changed.
void ActualiseTags();

// Tags a new arrowhead for the current kind and set, "FlTri" included for kinds 1 and 2 of the
// arrows set. The host's code of the last tag written.
host::ErrCode TagsNouvellePointe(host::ArtHandle pointe);

// Disposes of `art` when it is live art; the handle itself is left as it is.
void DetruitTrace(host::ArtHandle art);
