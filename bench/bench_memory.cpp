// An SVG of N two-anchor paths (`<path d="M x y L x2 y2"/>`, one a line) opened, hit tested once and
// dumped. Counters per path: the heap the open document keeps, without and with its hit-test index,
// the most heap reading took, the dump's bytes and the most heap writing it took beyond the document.
// Beside it, the benchmarks' random walks of 10^6 segments: the heap of the document and its index
// per segment.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "CountedHeap.h"
#include "ManyPathsSvg.h"
#include "RandomWalks.h"
#include "cli/Dump.h"
#include "core/Host.h"
#include "io/SvgReader.h"

namespace {

namespace fs = std::filesystem;

double PerItem(std::size_t bytes, std::int64_t items) {
    return static_cast<double>(bytes) / static_cast<double>(items);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One pass: open, a hit test (which builds the index), the dump. Timed as a whole; each step's
// time and memory are counters.
void BM_ManySmallPaths(benchmark::State& state) {
    const std::int64_t paths = state.range(0);
    const std::string svg = bench::ManyPathsSvg(paths);
    std::ostringstream errors;
    emu::HostOptions options;
    const fs::path folder = fs::temp_directory_path() / ("zidede-bench-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    options.preferencesFile = folder / "preferences.json";
    options.errors = &errors;
    const fs::path dumpFile = folder / "dump.json";
    emu::Host host(options);
    const emu::TextLayout& layout = emu::SharedTextLayout();

    for (auto _ : state) {
        host.SetDocument(nullptr);
        malloc_trim(0);
        const std::size_t mallocBefore = bench::MallocInUse();
        const std::size_t countedBefore = bench::MarkHeapPeak();
        const auto openStart = std::chrono::steady_clock::now();
        emu::SvgError error;
        std::unique_ptr<emu::Document> document = emu::ParseSvg(svg, layout, &error);
        const auto openEnd = std::chrono::steady_clock::now();
        if (!document) {
            state.SkipWithError(("the file is refused: " + error.message).c_str());
            break;
        }
        malloc_trim(0);
        const std::size_t kept = bench::MallocInUse() - mallocBefore;
        const std::size_t openPeak = bench::HeapPeak() - countedBefore;

        const host::HitData hit = document->HitTest(nullptr, {0, 0}, 1, 0);
        benchmark::DoNotOptimize(hit);
        malloc_trim(0);
        const std::size_t indexed = bench::MallocInUse() - mallocBefore;

        host.SetDocument(std::move(document));
        const std::size_t beforeDump = bench::MarkHeapPeak();
        std::string failure;
        const auto dumpStart = std::chrono::steady_clock::now();
        if (!emu::WriteDump(host, dumpFile, &failure)) {
            state.SkipWithError(failure.c_str());
            break;
        }
        const auto dumpEnd = std::chrono::steady_clock::now();
        const std::size_t dumpPeak = bench::HeapPeak() - beforeDump;

        state.counters["doc_B_per_path"] = PerItem(kept, paths);
        state.counters["open_peak_B_per_path"] = PerItem(openPeak, paths);
        state.counters["indexed_doc_B_per_path"] = PerItem(indexed, paths);
        state.counters["dump_B_per_path"] = PerItem(static_cast<std::size_t>(fs::file_size(dumpFile)), paths);
        state.counters["dump_peak_B_per_path"] = PerItem(dumpPeak, paths);
        state.counters["open_s"] = Seconds(openEnd - openStart);
        state.counters["dump_s"] = Seconds(dumpEnd - dumpStart);
    }
    host.SetDocument(nullptr);
    fs::remove_all(folder);
}
constexpr std::int64_t kSomePaths = 100'000;
constexpr std::int64_t kManyPaths = 1'000'000;  // as many as a file may hold
BENCHMARK(BM_ManySmallPaths)->Arg(kSomePaths)->Arg(kManyPaths)->Iterations(1)->Unit(benchmark::kSecond);

// The document of random walks, built and hit tested once (which builds the index): its heap
// without and with the index, per segment.
void BM_RandomWalks(benchmark::State& state) {
    const std::int64_t segments = state.range(0);
    const emu::TextLayout& layout = emu::SharedTextLayout();
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = bench::MallocInUse();
        auto document = std::make_unique<emu::Document>(layout, host::kDocumentRgb, bench::kPageWidth,
                                                        bench::kPageHeight);
        bench::AddRandomWalks(*document, static_cast<int>(segments));
        malloc_trim(0);
        const std::size_t kept = bench::MallocInUse() - before;
        benchmark::DoNotOptimize(document->HitTest(nullptr, {0, 0}, 1, 0));
        malloc_trim(0);
        const std::size_t indexed = bench::MallocInUse() - before;
        state.counters["doc_B_per_segment"] = PerItem(kept, segments);
        state.counters["indexed_doc_B_per_segment"] = PerItem(indexed, segments);
    }
}
constexpr std::int64_t kManySegments = 1'000'000;
BENCHMARK(BM_RandomWalks)->Arg(kManySegments)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
