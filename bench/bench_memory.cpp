// An SVG of N two-anchor paths (`<path d="M x y L x2 y2"/>`, one a line) opened, hit tested once and
// dumped. Counters per path: the heap the open document keeps, without and with its hit-test index,
// the most heap reading took, the dump's bytes and the most heap writing it took beyond the document.
// Beside it, the benchmarks' random walks of 10^6 segments: the heap of the document and its index
// per segment.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>

#include "RandomWalks.h"
#include "cli/Dump.h"
#include "core/Host.h"
#include "io/SvgReader.h"

namespace {

namespace fs = std::filesystem;

// ----- Counting the heap: every operator new and pugixml's allocations, by usable size.

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Counted(void* block) {
    if (block == nullptr) return nullptr;
    const std::size_t now = liveBytes += malloc_usable_size(block);
    for (std::size_t peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
    }
    return block;
}

void Uncounted(void* block) {
    if (block == nullptr) return;
    liveBytes -= malloc_usable_size(block);
    std::free(block);
}

void* CountedOrThrow(std::size_t size) {
    if (void* block = Counted(std::malloc(size == 0 ? 1 : size))) return block;
    throw std::bad_alloc();
}

void* CountedAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
    if (void* block = Counted(std::aligned_alloc(align, rounded))) return block;
    throw std::bad_alloc();
}

// The heap in use as the C library counts it, its own overhead included.
std::size_t MallocInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// ----- The file

constexpr int kPageSide = 1000;  // pixels
constexpr int kSeed = 1;

std::string ManyPathsSvg(std::int64_t paths) {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> coordinate(0, kPageSide - 1);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kPageSide) +
                      "\" height=\"" + std::to_string(kPageSide) + "\">\n";
    for (std::int64_t i = 0; i < paths; ++i) {
        const int x = coordinate(random), y = coordinate(random);
        svg += "<path d=\"M" + std::to_string(x) + " " + std::to_string(y) + " L" + std::to_string(x + 3) + " " +
               std::to_string(y + 2) + "\"/>\n";
    }
    return svg + "</svg>\n";
}

double PerItem(std::size_t bytes, std::int64_t items) {
    return static_cast<double>(bytes) / static_cast<double>(items);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One pass: open, a hit test (which builds the index), the dump. Timed as a whole; each step's
// time and memory are counters.
void BM_ManySmallPaths(benchmark::State& state) {
    const std::int64_t paths = state.range(0);
    const std::string svg = ManyPathsSvg(paths);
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
        const std::size_t mallocBefore = MallocInUse();
        const std::size_t countedBefore = liveBytes;
        peakBytes = countedBefore;
        const auto openStart = std::chrono::steady_clock::now();
        emu::SvgError error;
        std::unique_ptr<emu::Document> document = emu::ParseSvg(svg, layout, &error);
        const auto openEnd = std::chrono::steady_clock::now();
        if (!document) {
            state.SkipWithError(("the file is refused: " + error.message).c_str());
            break;
        }
        malloc_trim(0);
        const std::size_t kept = MallocInUse() - mallocBefore;
        const std::size_t openPeak = peakBytes - countedBefore;

        const host::HitData hit = document->HitTest(nullptr, {0, 0}, 1, 0);
        benchmark::DoNotOptimize(hit);
        malloc_trim(0);
        const std::size_t indexed = MallocInUse() - mallocBefore;

        host.SetDocument(std::move(document));
        const std::size_t beforeDump = liveBytes;
        peakBytes = beforeDump;
        std::string failure;
        const auto dumpStart = std::chrono::steady_clock::now();
        if (!emu::WriteDump(host, dumpFile, &failure)) {
            state.SkipWithError(failure.c_str());
            break;
        }
        const auto dumpEnd = std::chrono::steady_clock::now();
        const std::size_t dumpPeak = peakBytes - beforeDump;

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
        const std::size_t before = MallocInUse();
        auto document = std::make_unique<emu::Document>(layout, host::kDocumentRgb, bench::kPageWidth,
                                                        bench::kPageHeight);
        bench::AddRandomWalks(*document, static_cast<int>(segments));
        malloc_trim(0);
        const std::size_t kept = MallocInUse() - before;
        benchmark::DoNotOptimize(document->HitTest(nullptr, {0, 0}, 1, 0));
        malloc_trim(0);
        const std::size_t indexed = MallocInUse() - before;
        state.counters["doc_B_per_segment"] = PerItem(kept, segments);
        state.counters["indexed_doc_B_per_segment"] = PerItem(indexed, segments);
    }
}
constexpr std::int64_t kManySegments = 1'000'000;
BENCHMARK(BM_RandomWalks)->Arg(kManySegments)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// pugixml's nodes count too.
namespace {
[[maybe_unused]] const bool kPugiCounted = [] {
    pugi::set_memory_management_functions([](std::size_t size) { return Counted(std::malloc(size)); }, Uncounted);
    return true;
}();
}  // namespace

void* operator new(std::size_t size) { return CountedOrThrow(size); }
void* operator new[](std::size_t size) { return CountedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void* operator new(std::size_t size, std::align_val_t alignment) { return CountedAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return CountedAligned(size, alignment); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, std::size_t) noexcept { Uncounted(block); }
void operator delete[](void* block, std::size_t) noexcept { Uncounted(block); }
void operator delete(void* block, std::align_val_t) noexcept { Uncounted(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Uncounted(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Uncounted(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Uncounted(block); }

BENCHMARK_MAIN();
