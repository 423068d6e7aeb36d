// The label's own real math, in single precision as its data is: angles, points, straight
// path segments and affine matrices.
#pragma once

#include "host/HostTypes.h"
#include "host/PathSuites.h"

inline constexpr float kPi = 3.14159265358979323846f;
// The cubic circle constant 4·(√2 − 1)/3: a quarter arc of radius r has its handles at k·r.
inline constexpr float kCercleBezier = 0.5522848f;
inline constexpr float kRacineDeTrois = 1.7320508f;

float EnRadians(float degres);
// The direction from `de` to `vers` in degrees, in [0, 360): atan2's angle in radians, a turn
// (2π in single precision) added when it is negative, then converted; a result that reaches
// 360 in single precision is 0. 0 when the two points are the same.
float AngleVers(host::RealPoint de, host::RealPoint vers);

host::RealPoint Somme(host::RealPoint a, host::RealPoint b);
host::RealPoint Difference(host::RealPoint a, host::RealPoint b);
// `origine` moved by `longueur` in the direction `degres`: origine + longueur·(cos, sin).
host::RealPoint PointPolaire(host::RealPoint origine, float longueur, float degres);
float Distance(host::RealPoint a, host::RealPoint b);

// A corner anchor whose two handles lie on it (a point of straight segments).
host::PathSegment Sommet(host::RealPoint p);
// An anchor with its incoming and outgoing handles.
host::PathSegment Courbe(host::RealPoint p, host::RealPoint entree, host::RealPoint sortie);

// x' = a·x + c·y + tx, y' = b·x + d·y + ty (host::RealMatrix).
host::RealMatrix Translation(float dx, float dy);
host::RealMatrix MiseAEchelle(float sx, float sy);
host::RealMatrix Rotation(float degres);
// First `premiere`, then `seconde`.
host::RealMatrix Compose(const host::RealMatrix& premiere, const host::RealMatrix& seconde);
host::RealPoint Applique(const host::RealMatrix& m, host::RealPoint p);

// The point of a cubic Bezier at parameter t (0..1), by de Casteljau's steps.
host::RealPoint PointBezier(const host::Bezier& b, float t);
