// Hit testing at random points of a page holding 100 000 or 1 000 000 path segments, straight and
// curved, through the hit-test suite as the plug-in calls it at every mouse move; after a path is
// moved or added; and as layers are added one by one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>

#include "CallTimes.h"
#include "RandomWalks.h"
#include "base/SuiteRegistry.h"
#include "document/DocumentSuites.h"

namespace {

constexpr int kFewSegments = 100'000;
constexpr int kManySegments = 1'000'000;
constexpr float kTolerance = 8;  // the tool's factory magnet distance
constexpr std::int32_t kRequest = host::kHitRequestAnchors | host::kHitRequestSegments | host::kHitRequestTexts;
using bench::kPageHeight;
using bench::kPageWidth;

struct Page {
    emu::FontCatalogue fonts;
    emu::TextLayout layout{fonts};
    emu::Document document{layout, host::kDocumentRgb, kPageWidth, kPageHeight};
    emu::DocumentSuites suites{[this] { return &document; }, fonts};
    host::HitTestSuite* hits = nullptr;

    explicit Page(int segments) {
        emu::SuiteRegistry offered;
        suites.OfferSuites(offered);
        hits = offered.Find<host::HitTestSuite>();
        bench::AddRandomWalks(document, segments);
    }
};

// One page of each size, made when first asked for and kept for the other benchmarks.
Page& SharedPage(std::int64_t segments) {
    static std::map<std::int64_t, std::unique_ptr<Page>> pages;
    std::unique_ptr<Page>& page = pages[segments];
    if (!page) page = std::make_unique<Page>(static_cast<int>(segments));
    return *page;
}

// Reports the time of each hit test: mean, median, 99th percentile and worst.
void BM_HitTest(benchmark::State& state) {
    Page& page = SharedPage(state.range(0));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kPageWidth), y(0, kPageHeight);
    bench::CallTimes times;
    std::int64_t hits = 0;
    for (auto _ : state) {
        const host::RealPoint point{x(random), y(random)};
        host::HitData hit;
        const auto start = bench::CallTimes::Clock::now();
        page.hits->HitTest(nullptr, point, kTolerance, kRequest, &hit);
        times.Add(start, bench::CallTimes::Clock::now());
        benchmark::DoNotOptimize(hit);
        hits += hit.hit;
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(times.Count());
    times.Report(state);
}
BENCHMARK(BM_HitTest)->Arg(kFewSegments)->Arg(kManySegments)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Moving one path, as a drag does, then hit testing on it: the index update on the hover path.
void BM_MovePathThenHitTest(benchmark::State& state) {
    Page& page = SharedPage(state.range(0));
    emu::Art* path = page.document.Layers()[0]->group->top;
    float dx = 1;
    bench::CallTimes times;
    for (auto _ : state) {
        const auto start = bench::CallTimes::Clock::now();
        page.document.Transform(*path, host::RealMatrix{1, 0, 0, 1, dx, 0}, false);
        host::HitData hit;
        page.hits->HitTest(nullptr, path->segments[0].p, kTolerance, kRequest, &hit);
        times.Add(start, bench::CallTimes::Clock::now());
        dx = -dx;
        benchmark::DoNotOptimize(hit);
    }
    times.Report(state);
}
BENCHMARK(BM_MovePathThenHitTest)->Arg(kFewSegments)->Arg(kManySegments)->Unit(benchmark::kMicrosecond);

// A new path on top, then a hit test: the path takes a paint rank between its neighbours'.
void BM_NewPathThenHitTest(benchmark::State& state) {
    Page& page = SharedPage(state.range(0));
    emu::Art* top = page.document.Layers()[0]->group;
    const host::PathSegment corner{{10, 10}, {10, 10}, {10, 10}, true};
    bench::CallTimes times;
    for (auto _ : state) {
        const auto start = bench::CallTimes::Clock::now();
        emu::Art* path = page.document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, top);
        page.document.SetSegments(*path, {corner, corner});
        host::HitData hit;
        page.hits->HitTest(nullptr, corner.p, kTolerance, kRequest, &hit);
        times.Add(start, bench::CallTimes::Clock::now());
        benchmark::DoNotOptimize(hit);
        page.document.Dispose(path);
    }
    times.Report(state);
}
BENCHMARK(BM_NewPathThenHitTest)->Arg(kFewSegments)->Arg(kManySegments)->Unit(benchmark::kMicrosecond);

// Layers added one at a time on top of a new document, as the layers panel adds them, each with a
// path, and a hit test after each (a hover): the whole run's time, and each step's.
void BM_AddLayersThenHitTest(benchmark::State& state) {
    const auto layers = static_cast<int>(state.range(0));
    const host::PathSegment from{{10, 10}, {10, 10}, {10, 10}, true}, to{{30, 20}, {30, 20}, {30, 20}, true};
    for (auto _ : state) {
        emu::FontCatalogue fonts;
        emu::TextLayout layout{fonts};
        emu::Document document{layout, host::kDocumentRgb, kPageWidth, kPageHeight};
        bench::CallTimes times;
        const auto start = bench::CallTimes::Clock::now();
        for (int i = 0; i < layers; ++i) {
            const auto stepStart = bench::CallTimes::Clock::now();
            emu::Layer* layer = document.InsertLayer(nullptr, host::PaintOrder::Above);
            emu::Art* path = document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, layer->group);
            document.SetSegments(*path, {from, to});
            benchmark::DoNotOptimize(document.HitTest(nullptr, from.p, kTolerance, kRequest));
            times.Add(stepStart, bench::CallTimes::Clock::now());
        }
        state.counters["total_s"] = std::chrono::duration<double>(bench::CallTimes::Clock::now() - start).count();
        times.Report(state);
    }
}
constexpr int kSomeLayers = 20'000;
constexpr int kManyLayers = 200'000;
BENCHMARK(BM_AddLayersThenHitTest)->Arg(kSomeLayers)->Arg(kManyLayers)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
