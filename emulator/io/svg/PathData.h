// The grammar of SVG path data (the `d` attribute): every command, absolute and relative, implicit
// repeats and compact numbers. It only tells a PathSink what to draw, in absolute coordinates; what
// is built of it is the sink's business.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/svg/Geometry.h"

namespace emu::svg {

// What path data draws, each command resolved to absolute user units: H and V arrive as lines,
// S and T with their reflected control point. Each call but Close returns false to stop reading.
class PathSink {
public:
    virtual ~PathSink() = default;
    // Starts a subpath at p.
    virtual bool MoveTo(Point p) = 0;
    // From the current point; after a close these draw on from the closed subpath's start.
    virtual bool LineTo(Point p) = 0;
    virtual bool CubicTo(Point c1, Point c2, Point p) = 0;
    virtual bool QuadraticTo(Point c, Point p) = 0;
    // An elliptical arc as the file gives it: radii (any sign, maybe zero), the x axis's turn in
    // degrees, and the flags.
    virtual bool ArcTo(double rx, double ry, double angle, bool large, bool sweep, Point p) = 0;
    // Closes the current subpath; the current point goes back to its start. Also called for a
    // close that follows another.
    virtual void Close() = 0;
};

struct PathDataResult {
    bool ok = true;          // all of the data was read
    bool stopped = false;    // the sink asked to stop (ok is false, error empty)
    std::string error;       // why the data is malformed: one line that quotes the fault
    std::size_t at = 0;      // the byte reading stopped at: the fault, or the end when ok
    bool nonFinite = false;  // the fault is NaN, an infinity or a number past a double's (NonFiniteAt)
};

// Reads `d` from the start, calling `sink` command by command, up to the first fault: what came
// before it has been drawn. Empty or blank data draws nothing and is ok.
PathDataResult ReadPathData(std::string_view d, PathSink& sink);

// Reads `d` drawing nothing: whether and where it is malformed.
PathDataResult CheckPathData(std::string_view d);

}  // namespace emu::svg
