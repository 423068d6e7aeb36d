// The labels tool in the host, as a user drives it: the hover at every mouse move (the host's
// MouseMove: "AI Track Cursor" to the tool, then the annotation pass) on a page of 1 000 000 path
// segments carrying 1 000 labels drawn by the tool, and one drag step of a label with 30 arrows.
// Each reports its p50 and p99 per call; the hover's parts are timed alone beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CallTimes.h"
#include "LabelledHost.h"
#include "RandomWalks.h"
#include "ToolLabels.h"
#include "core/Host.h"

namespace {

using Clock = bench::CallTimes::Clock;

constexpr int kSegments = 1'000'000;
constexpr int kArrows = 30;  // the most a label can have
using bench::kPageHeight;
using bench::kPageWidth;

// The 30-arrow label's tips lie along a row above all the labels (ToolLabels.h).
using bench::kLabels;
constexpr float kArrowRowY = 780;
constexpr float kArrowRowLeft = 40, kArrowRowStep = 17;
constexpr host::RealPoint kDragTarget{300, 660};
constexpr host::RealPoint kDragJiggle{6, 4};  // every other drag step moves by this much

constexpr float kHoverTolerance = 8;  // the tool's factory DistanceMagnetisme
constexpr float kSecondTolerance = 1;

// A session of the host with the plug-in, its page of random walks and its labels.
struct Session : bench::LabelledHost {
    host::HitTestSuite* hits = nullptr;
    Session() : LabelledHost("tool", kSegments) { hits = host->Suites().Find<host::HitTestSuite>(); }
};

Session& Shared() {
    static Session session;
    return session;
}

using Times = bench::CallTimes;

// The hover: the host's MouseMove at random points of the page with the tool selected.
void BM_Hover(benchmark::State& state) {
    Session& session = Shared();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kPageWidth), y(0, kPageHeight);
    Times times;
    for (auto _ : state) {
        const host::RealPoint point{x(random), y(random)};
        const auto start = Clock::now();
        benchmark::DoNotOptimize(session.host->MouseMove(point, 0));
        times.Add(start, Clock::now());
    }
    times.Report(state);
}
BENCHMARK(BM_Hover)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The hover's parts alone, each on its own run of the same random points, so that none finds
// the caches warmed by another: the tool's cursor tracking ("AI Track Cursor" alone), the
// annotation pass after it (timed alone), and the hit tests the tracking makes, without the
// plug-in (the first at the tool's tolerance; over a segment a second one at 1 point, here
// without the lock the tool puts on the first one's path).
void BM_HoverTrackCursor(benchmark::State& state) {
    emu::Host& host = *Shared().host;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kPageWidth), y(0, kPageHeight);
    Times times;
    for (auto _ : state) {
        const host::RealPoint point{x(random), y(random)};
        const auto start = Clock::now();
        benchmark::DoNotOptimize(host.SendTool(host::kSelectorTrackCursor, point, 0));
        times.Add(start, Clock::now());
    }
    times.Report(state);
}
BENCHMARK(BM_HoverTrackCursor)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HoverAnnotations(benchmark::State& state) {
    emu::Host& host = *Shared().host;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kPageWidth), y(0, kPageHeight);
    Times times;
    for (auto _ : state) {
        state.PauseTiming();
        host.SendTool(host::kSelectorTrackCursor, {x(random), y(random)}, 0);
        state.ResumeTiming();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(host.DrawAnnotations());
        times.Add(start, Clock::now());
    }
    times.Report(state);
}
BENCHMARK(BM_HoverAnnotations)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HoverHitTests(benchmark::State& state) {
    Session& session = Shared();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kPageWidth), y(0, kPageHeight);
    Times times;
    for (auto _ : state) {
        const host::RealPoint point{x(random), y(random)};
        host::HitData first, second;
        const auto start = Clock::now();
        session.hits->HitTest(nullptr, point, kHoverTolerance, host::kHitRequestKnownKinds, &first);
        if (first.hit && first.type == host::kHitSegment)
            session.hits->HitTest(nullptr, point, kSecondTolerance, host::kHitRequestKnownKinds, &second);
        times.Add(start, Clock::now());
        benchmark::DoNotOptimize(second);
    }
    times.Report(state);
}
BENCHMARK(BM_HoverHitTests)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One drag step of a label with 30 arrows: every pole, arrowhead, the text and the shape
// redrawn towards the cursor, which moves a little at each step.
void BM_DragStep30Arrows(benchmark::State& state) {
    Session& session = Shared();
    emu::Host& host = *session.host;
    for (int k = 0; k < kArrows; ++k) {
        const host::RealPoint tip{kArrowRowLeft + kArrowRowStep * static_cast<float>(k), kArrowRowY};
        host.MouseMove(tip, 0);
        host.MouseDown(tip, 0);
        if (k + 1 < kArrows) host.MouseUp(tip, 0);
    }
    Times times;
    bool jiggle = false;
    for (auto _ : state) {
        const host::RealPoint cursor =
            jiggle ? host::RealPoint{kDragTarget.x + kDragJiggle.x, kDragTarget.y + kDragJiggle.y} : kDragTarget;
        jiggle = !jiggle;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(host.MouseDrag(cursor, 0));
        times.Add(start, Clock::now());
    }
    host.MouseUp(kDragTarget, 0);
    times.Report(state);
}
BENCHMARK(BM_DragStep30Arrows)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
