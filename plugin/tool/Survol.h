// What the labels tool tells about the cursor while it moves: the colour-model check, the Info
// panel's values, and the hover test with its cursor.
#pragma once

#include "host/HitTestSuite.h"
#include "host/Messages.h"

// The plug-in's cursors (resource numbers) the tool shows.
inline constexpr std::int32_t kCurseurCourbe = 1215;
inline constexpr std::int32_t kCurseurPoint = 1216;
inline constexpr std::int32_t kCurseurSegment = 1217;
inline constexpr std::int32_t kCurseurIntersection = 1218;
inline constexpr std::int32_t kCurseurModification = 1219;
inline constexpr std::int32_t kCurseurAlt = 1214;
inline constexpr std::int32_t kCurseurRectangle = 1205;
inline constexpr std::int32_t kCurseurRectangleConvexe = 1206;
inline constexpr std::int32_t kCurseurRectangleConcave = 1207;
inline constexpr std::int32_t kCurseurCercle = 1208;
inline constexpr std::int32_t kCurseurTriangle = 1209;
inline constexpr std::int32_t kCurseurSansForme = 1210;
inline constexpr std::int32_t kCurseurEditable = 1211;
inline constexpr std::int32_t kCurseurEllipse = 1212;
inline constexpr std::int32_t kCurseurTrapeze = 1213;
inline constexpr std::int32_t kCurseurHampesNormales = 1222;
inline constexpr std::int32_t kCurseurHampesVerticales = 1223;
inline constexpr std::int32_t kCurseurHampesHorizontales = 1224;

// "AI Track Cursor": nothing while an alert is up; else the colour-model check (a change
// rebuilds the stroke colours and opens the colours dialog unless it is up), the Info values, the
// hover test and the cursor.
host::ErrCode SuiviCurseur(const host::ToolMessage& message);

// The Info panel's x, y and text for the cursor, with ALT and SHIFT as held.
host::ErrCode AfficheInfos(const host::ToolMessage& message, bool alt, bool shift);

// The hover test at the cursor: clears and sets the hover state of `outil` and shows the
// cursor of what is under it. The host's code of its hit tests.
host::ErrCode Survol(const host::ToolMessage& message);
