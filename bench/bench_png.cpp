// PNG export of the random walks of 10^6 segments (a thin black stroke, as artwork is drawn) on an
// A4 page at 2 pixels a point, 1190 x 1684 pixels, beside rsvg-convert drawing the same drawing
// saved as SVG at that size (its time includes reading the file), both timed in each repetition:
// take the medians. Also the export on one thread, drawing the page whole.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RandomWalks.h"
#include "core/Host.h"
#include "io/Render.h"
#include "io/SvgWriter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSegments = 1'000'000;
constexpr int kRepetitions = 5;
constexpr double kScale = 2;  // 595 x 842 points: 1190 x 1684 pixels
constexpr float kWalkStroke = 0.5f;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The drawing, and its SVG in a folder of its own.
struct Drawing {
    std::unique_ptr<emu::Document> document;
    fs::path folder, svg;

    Drawing() {
        document = std::make_unique<emu::Document>(emu::SharedTextLayout(), host::kDocumentRgb, bench::kPageWidth,
                                                   bench::kPageHeight);
        bench::AddRandomWalks(*document, kSegments);
        bench::StrokeRandomWalks(*document, kWalkStroke);
        folder = fs::temp_directory_path() / ("zidede-bench-png-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        svg = folder / "walks.svg";
        // Written whole: with its strokes the file is past what the host's reader takes (64 MiB).
        std::ofstream(svg, std::ios::binary) << emu::WriteSvg(*document);
    }
    ~Drawing() { fs::remove_all(folder); }
};

const Drawing& TheDrawing() {
    static const Drawing drawing;
    return drawing;
}

// Runs a command, its output thrown away; its time.
double Run(const std::string& command, benchmark::State& state) {
    const auto start = Clock::now();
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
    return Seconds(Clock::now() - start);
}

// The PNG exported on `threads` threads.
fs::path Exported(const Drawing& drawing, int threads) {
    return drawing.folder / ("host-" + std::to_string(threads) + ".png");
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Export(const Drawing& drawing, int threads, benchmark::State& state) {
    emu::RenderOptions options;
    options.scale = kScale;
    options.threads = threads;
    std::string error;
    const auto start = Clock::now();
    if (!emu::ExportPng(*drawing.document, Exported(drawing, threads), options, &error))
        state.SkipWithError(error.c_str());
    return Seconds(Clock::now() - start);
}

std::string RsvgConvert(const Drawing& drawing) {
    const int width = static_cast<int>(bench::kPageWidth * kScale),
              height = static_cast<int>(bench::kPageHeight * kScale);
    return std::string(ZIDEDE_RSVG_CONVERT) + " -w " + std::to_string(width) + " -h " + std::to_string(height) +
           " -o " + (drawing.folder / "rsvg.png").string() + " " + drawing.svg.string();
}

// The export on every core, then rsvg-convert; the share of rsvg-convert's time.
void BM_ExportPngBesideRsvgConvert(benchmark::State& state) {
    const Drawing& drawing = TheDrawing();
    for (auto _ : state) {
        const double host = Export(drawing, 0, state);
        const double rsvg = Run(RsvgConvert(drawing), state);
        state.SetIterationTime(host);
        state.counters["export_s"] = host;
        state.counters["rsvg_convert_s"] = rsvg;
        state.counters["share_of_rsvg"] = host / rsvg;
    }
}
BENCHMARK(BM_ExportPngBesideRsvgConvert)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// On one thread; `identical` is 1 when the picture is byte for byte the one drawn on every core.
void BM_ExportPngOneThread(benchmark::State& state) {
    const Drawing& drawing = TheDrawing();
    for (auto _ : state) {
        state.SetIterationTime(Export(drawing, 1, state));
        if (fs::exists(Exported(drawing, 0)))
            state.counters["identical"] = Bytes(Exported(drawing, 0)) == Bytes(Exported(drawing, 1)) ? 1 : 0;
    }
}
BENCHMARK(BM_ExportPngOneThread)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
