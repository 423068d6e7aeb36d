// The memory a session script costs per line: the heap at its most while zidede-host's run
// (RunScript: split, every line checked, the host launched with the plug-ins, every line run)
// takes a script of 10^6 recorded mouse moves, beyond what the same run of a one-line script
// takes, per line; the script's own text is counted (it is made inside the measure), and its
// bytes per line told beside. The run's time too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "CountedHeap.h"
#include "cli/Outputs.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kManyLines = 1'000'000;
// The moves sweep a page of this many points a side, in quarter points.
constexpr int kSweep = 500;
constexpr int kQuarters = 4;

// `lines` mouse moves, each to its own point with a fraction, as a recording writes them.
std::string RecordedMoves(std::int64_t lines) {
    std::string text;
    for (std::int64_t i = 0; i < lines; ++i) {
        const std::int64_t h = i % (kSweep * kQuarters), v = (i / kSweep) % (kSweep * kQuarters);
        std::ostringstream line;
        line << "mouse move " << double(h) / kQuarters << " " << double(v) / kQuarters << "\n";
        text += line.str();
    }
    return text;
}

struct Cost {
    std::size_t peak = 0;  // bytes beyond what was in use before
    std::size_t text = 0;  // the script's bytes
    double seconds = 0;
};

// One run of a script of `lines` lines, its text made inside the measure.
Cost RunLines(std::int64_t lines, benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("zidede-bench-script-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ostringstream errors;
    emu::HostOptions options;
    options.pluginsDir = ZIDEDE_PLUGINS_DIR;
    options.preferencesFile = folder / "preferences.json";
    options.errors = &errors;
    Cost cost;
    const std::size_t before = bench::MarkHeapPeak();
    const auto start = std::chrono::steady_clock::now();
    {
        const std::string script = RecordedMoves(lines);
        cost.text = script.size();
        std::string error;
        if (!emu::RunScript(script, (folder / "moves.script").string(), {}, options, {}, &error))
            state.SkipWithError(("the run failed: " + error).c_str());
    }
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.peak = bench::HeapPeak() - before;
    fs::remove_all(folder);
    return cost;
}

void BM_ScriptLineCost(benchmark::State& state) {
    for (auto _ : state) {
        const Cost one = RunLines(1, state);
        const Cost many = RunLines(kManyLines, state);
        const auto perLine = [](double bytes) { return bytes / double(kManyLines - 1); };
        state.counters["B_per_line"] = perLine(double(many.peak) - double(one.peak));
        state.counters["text_B_per_line"] = perLine(double(many.text - one.text));
        state.counters["run_s"] = many.seconds;
    }
}
BENCHMARK(BM_ScriptLineCost)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
