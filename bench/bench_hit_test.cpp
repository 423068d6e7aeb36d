// Hit testing at random points of a page holding 100 000 path segments, straight and curved,
// through the hit-test suite as the plug-in calls it at every mouse move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>

#include "RandomWalks.h"
#include "base/SuiteRegistry.h"
#include "document/DocumentSuites.h"

namespace {

constexpr int kSegments = 100'000;
using bench::kPageHeight;
using bench::kPageWidth;

struct Page {
    emu::FontCatalogue fonts;
    emu::TextLayout layout{fonts};
    emu::Document document{layout, host::kDocumentRgb, kPageWidth, kPageHeight};
    emu::DocumentSuites suites{[this] { return &document; }, fonts};
    host::HitTestSuite* hits = nullptr;

    Page() {
        emu::SuiteRegistry offered;
        suites.OfferSuites(offered);
        hits = offered.Find<host::HitTestSuite>();
        bench::AddRandomWalks(document, kSegments);
    }
};

Page& SharedPage() {
    static Page page;
    return page;
}

// Reports the time of each hit test: mean, median, 99th percentile and worst.
void BM_HitTest(benchmark::State& state) {
    Page& page = SharedPage();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kPageWidth), y(0, kPageHeight);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::int64_t hits = 0;
    for (auto _ : state) {
        const host::RealPoint point{x(random), y(random)};
        host::HitData hit;
        const auto start = std::chrono::steady_clock::now();
        page.hits->HitTest(nullptr, point, 8,
                           host::kHitRequestAnchors | host::kHitRequestSegments | host::kHitRequestTexts, &hit);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(hit);
        hits += hit.hit;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(micros.size());
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Moving one path, as a drag does, then hit testing: the index update on the hover path.
void BM_MovePathThenHitTest(benchmark::State& state) {
    Page& page = SharedPage();
    emu::Art* path = page.document.Layers()[0]->group->top;
    float dx = 1;
    for (auto _ : state) {
        page.document.Transform(*path, host::RealMatrix{1, 0, 0, 1, dx, 0}, false);
        dx = -dx;
        host::HitData hit;
        page.hits->HitTest(nullptr, path->segments[0].p, 8, host::kHitRequestAnchors | host::kHitRequestSegments, &hit);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_MovePathThenHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
