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

// The label group's names, by shape (NumeroEtiq, Radius, Cadenas).
inline constexpr const char* kNomSansForme = "Label (without)";
inline constexpr const char* kNomCarre = "Label (square)";
inline constexpr const char* kNomRectangle = "Label (rectangle)";
inline constexpr const char* kNomCarreArrondi = "Label (round square +)";
inline constexpr const char* kNomRectangleArrondi = "Label (round rectangle +)";
inline constexpr const char* kNomCarreCreuse = "Label (round square -)";
inline constexpr const char* kNomRectangleCreuse = "Label (round rectangle -)";
inline constexpr const char* kNomCercle = "Label (circle)";
inline constexpr const char* kNomEllipse = "Label (ellipse)";
inline constexpr const char* kNomTriangle = "Label (triangle)";
inline constexpr const char* kNomTrapeze = "Lable (trapezoid)";  // the stored name, spelt so
inline constexpr const char* kNomEditable = "Label (customized)";

// Makes the group of a new label on top of the current layer's top-level group, or of the
// labels layer's when the separate-layer setting (CalqueSepareDefaut) is on: that layer is the
// first whose title is kCalqueEtiquettes, else a new one inserted above all others (the current
// layer stays the one it was). With NombrePointesMultiples 0 the group gets its "Arrows" then
// "Poles" sub-groups and its name (AdapteNomGroupe(0)). An empty group left by the previous label is disposed of first.
// A labels layer that cannot be edited, then a current layer that cannot be edited (checked
// even when the label goes on the labels layer), shows the locked-layer alert (AlerteOutil),
// creates nothing and answers kNoErr; *verrouille (when not null) tells whether that happened.
// The host's first error stops the sequence and is answered; the art made stays.
host::ErrCode CreationGroupes(bool* verrouille = nullptr);

// Makes the label's empty shape path AHEtiquette, named "Label", directly below AHTexte. The
// host's code: kStaleHandleErr when AHTexte is not live art, AHEtiquette then left as it was.
host::ErrCode CreationTraceEtiquette();

// Makes the "Arrows" group AHGroupePointes again inside AHGroupe, at the bottom (after the
// arrowheads went at size 0). Does nothing while AHGroupePointes is live art. The host's code:
// kStaleHandleErr when AHGroupe is not live art.
host::ErrCode RecreeGroupePointes();

// The label group's name for the current shape (NumeroEtiq, Radius, Cadenas); a shape number
// outside 0..4 draws no shape and reads as kNomSansForme.
const char* NomGroupe();

// Renames AHGroupe to NomGroupe(): always with `seulementSiLisible` 0 (a group that is gone
// answers the host's kStaleHandleErr); otherwise only when the group's current name can be read
// (the group still exists), kNoErr when it cannot.
host::ErrCode AdapteNomGroupe(std::uint8_t seulementSiLisible);

// Re-tags every live arrowhead of the pending label after the arrowhead kind or set changed:
// "FlPo" and "FlEl" removed, then "FlEl" (arrows set) or "FlPo" (points set) for kinds 0 and 3,
// "FlPo" (points set) or nothing (arrows set) for kinds 1 and 2. "FlTri" is left as it is.
void ActualiseTags();

// Gives a new arrowhead its one kind tag: "FlEl" for kinds 0 and 3 of the arrows set, "FlTri"
// for its kinds 1 and 2, "FlPo" for the points set. The host's code.
host::ErrCode TagsNouvellePointe(host::ArtHandle pointe);

// Disposes of `art` when it is live art; the handle itself is left as it is.
void DetruitTrace(host::ArtHandle art);
