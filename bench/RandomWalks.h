// The benchmarks' artwork: random walks over an A4 page, every other segment a curve, the same
// for every run (a fixed seed).
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "document/Document.h"

namespace bench {

inline constexpr float kPageWidth = 595, kPageHeight = 842;
inline constexpr int kSegmentsPerPath = 10;
inline constexpr float kWalkStep = 20;
inline constexpr unsigned kWalkSeed = 42;

// Adds paths of kSegmentsPerPath segments on top of the first layer until `segments` are drawn.
inline void AddRandomWalks(emu::Document& document, int segments) {
    std::mt19937 random(kWalkSeed);
    std::uniform_real_distribution<float> x(0, kPageWidth), y(0, kPageHeight), step(-kWalkStep, kWalkStep);
    emu::Art* top = document.Layers()[0]->group;
    for (int made = 0; made < segments; made += kSegmentsPerPath) {
        emu::Art* path = document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, top);
        std::vector<host::PathSegment> walk;
        host::RealPoint at{x(random), y(random)};
        for (int i = 0; i <= kSegmentsPerPath; ++i) {
            host::PathSegment s{at, at, at, true};
            if (i % 2 == 1) {
                s.in = {at.x + step(random), at.y + step(random)};
                s.out = {2 * at.x - s.in.x, 2 * at.y - s.in.y};
                s.corner = false;
            }
            walk.push_back(s);
            at = {std::clamp(at.x + step(random), 0.0f, kPageWidth),
                  std::clamp(at.y + step(random), 0.0f, kPageHeight)};
        }
        document.SetSegments(*path, std::move(walk));
    }
}

// Gives every path of the first layer a plain black stroke of `width` points and no fill.
inline void StrokeRandomWalks(emu::Document& document, float width) {
    for (emu::Art* walk = document.Layers()[0]->group->top; walk != nullptr; walk = walk->below) {
        host::PathStyle style;
        style.strokePaint = true;
        style.stroke.width = width;
        document.SetStyle(*walk, style);
    }
}

}  // namespace bench
