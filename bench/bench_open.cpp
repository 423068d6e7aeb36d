// Opening an SVG of 10^6 path segments, parsed from text already in memory: the file of 10^6
// small paths at whole coordinates (ManyPathsSvg.h), and the random walks of 10^6 segments as the
// host saves them (numbers with all their digits, half the segments curves). Each run is one
// open; take the median of the repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ManyPathsSvg.h"
#include "RandomWalks.h"
#include "core/Host.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace {

constexpr int kSegments = 1'000'000;
constexpr int kRepetitions = 5;

void Open(benchmark::State& state, const std::string& svg) {
    const emu::TextLayout& layout = emu::SharedTextLayout();
    for (auto _ : state) {
        emu::SvgError error;
        std::unique_ptr<emu::Document> document = emu::ParseSvg(svg, layout, &error);
        if (!document) {
            state.SkipWithError(("the file is refused: " + error.message).c_str());
            break;
        }
        benchmark::DoNotOptimize(document.get());
        state.PauseTiming();
        document.reset();  // freeing it is not the open's time
        state.ResumeTiming();
    }
    state.counters["MiB"] = static_cast<double>(svg.size()) / (1 << 20);
}

void BM_OpenManySmallPaths(benchmark::State& state) {
    static const std::string svg = bench::ManyPathsSvg(kSegments);
    Open(state, svg);
}
BENCHMARK(BM_OpenManySmallPaths)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

void BM_OpenRandomWalks(benchmark::State& state) {
    static const std::string svg = [] {
        emu::Document document(emu::SharedTextLayout(), host::kDocumentRgb, bench::kPageWidth, bench::kPageHeight);
        bench::AddRandomWalks(document, kSegments);
        return emu::WriteSvg(document);
    }();
    Open(state, svg);
}
BENCHMARK(BM_OpenRandomWalks)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
