// The labels of the tool benchmarks: drawn by the labels tool as a user draws them (move to the
// tip, press, drag, release), their tips in the lower part of the page, the same for every run.
#pragma once

#include <random>

#include "RandomWalks.h"
#include "core/Host.h"

namespace bench {

inline constexpr int kLabels = 1'000;
// The labels' tips lie below this height and each label reaches this far up and to the right.
inline constexpr float kLabelsTop = 500;
inline constexpr host::RealPoint kLabelReach{40, 30};
inline constexpr int kLabelDragSteps = 3;
inline constexpr unsigned kLabelSeed = 3;

// Draws `count` labels with the selected tool of `host`.
inline void DrawLabels(emu::Host& host, int count) {
    std::mt19937 random(kLabelSeed);
    std::uniform_real_distribution<float> x(0, kPageWidth - kLabelReach.x), y(0, kLabelsTop);
    for (int i = 0; i < count; ++i) {
        const host::RealPoint tip{x(random), y(random)};
        host.MouseMove(tip, 0);
        host.MouseDown(tip, 0);
        for (int s = 1; s <= kLabelDragSteps; ++s) {
            const float f = static_cast<float>(s) / kLabelDragSteps;
            host.MouseDrag({tip.x + f * kLabelReach.x, tip.y + f * kLabelReach.y}, 0);
        }
        host.MouseUp({tip.x + kLabelReach.x, tip.y + kLabelReach.y}, 0);
    }
}

}  // namespace bench
