// What the labels tool tells about the cursor while it moves: the colour-model check, the Info
// panel's values, and the hover test with its cursor.
#pragma once

#include <cstdint>

#include "host/HitTestSuite.h"
#include "host/Messages.h"

// The plug-in's cursors (resource numbers) the tool shows. Over what the hover test found:
inline constexpr std::int32_t kCurseurCourbe = 1215;        // a curved segment
inline constexpr std::int32_t kCurseurPoint = 1216;         // an anchor point (or a text)
inline constexpr std::int32_t kCurseurSegment = 1217;       // a straight segment
inline constexpr std::int32_t kCurseurIntersection = 1218;  // the crossing of two paths
inline constexpr std::int32_t kCurseurModification = 1219;  // a straight segment of a label's pole
// ALT held: a click shows or hides the panel.
inline constexpr std::int32_t kCurseurAlt = 1214;
// Ready for a new label, by shape (NumeroEtiq, Radius, Cadenas).
inline constexpr std::int32_t kCurseurRectangle = 1205;         // square corners (Radius 0)
inline constexpr std::int32_t kCurseurRectangleConvexe = 1206;  // Radius above 0
inline constexpr std::int32_t kCurseurRectangleConcave = 1207;  // Radius below 0
inline constexpr std::int32_t kCurseurCercle = 1208;            // round, with Cadenas
inline constexpr std::int32_t kCurseurTriangle = 1209;          // triangle, with Cadenas
inline constexpr std::int32_t kCurseurSansForme = 1210;         // no shape (or an unknown one)
inline constexpr std::int32_t kCurseurEditable = 1211;          // the customised shape
inline constexpr std::int32_t kCurseurEllipse = 1212;           // round, without Cadenas
inline constexpr std::int32_t kCurseurTrapeze = 1213;           // triangle, without Cadenas
// Collecting the arrows of a label (PointesMultiplesTerminees clear), by pole mode (TypeHampes).
inline constexpr std::int32_t kCurseurHampesNormales = 1222;      // 0, and an unknown mode
inline constexpr std::int32_t kCurseurHampesVerticales = 1223;    // 2
inline constexpr std::int32_t kCurseurHampesHorizontales = 1224;  // 1

// "AI Track Cursor". Nothing (kNoErr) while alerte.AlerteOuverte is set. Otherwise: a document
// colour model other than ModeCouleurDoc is taken (ChangeModeCouleur) and opens the colours
// dialog unless it is up; then AfficheInfos with ALT and SHIFT as held; with ALT the cursor
// kCurseurAlt and no hover test; else Survol, whose cursor stands when it found something, and
// otherwise the ready cursor of the shape (PointesMultiplesTerminees set) or the collecting
// cursor of the pole mode. The first failing code of the Info values, the hover test and the
// cursor.
host::ErrCode SuiviCurseur(const host::ToolMessage& message);

// The Info panel's x, y and text for message.tool: x and y are SurPointClique while over a point,
// else the cursor; the text is kMasquerPanneau or kAfficherPanneau (as PanneauVisible says) with
// ALT alone, "Next shape." with SHIFT alone, otherwise the current shape's description. The
// host's code.
host::ErrCode AfficheInfos(const host::ToolMessage& message, bool alt, bool shift);

// The hover test at the cursor: clears the five hover flags of `outil`, refreshes the first view,
// puts the cursor in PosTexteAnno, then hit-tests within DistanceMagnetisme. Over a point or a
// text that is not a label's, SurPoint; over a segment, a second hit test within 1 point with
// that path locked tells a crossing (SurIntersection) from a lone segment, which is a pole of a
// label (SurModif, when straight and tagged kTagHampe), a straight segment (SurSegment, Provis
// and Provis2 its ends) or a curve (SurBezier). Each sets its cursor; nothing found sets none.
// SurChemin is the path hit (kept as it was when nothing is). The first code of the hit tests,
// else of the lock or Bezier calls.
host::ErrCode Survol(const host::ToolMessage& message);
