// Launching the host with the plug-in on a full preference store (every entry written by an
// earlier first launch): loading the module, startup, reading every setting, the panel.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "core/Host.h"

namespace {

namespace fs = std::filesystem;

emu::HostOptions Options(std::ostream& errors) {
    emu::HostOptions options;
    options.pluginsDir = ZIDEDE_PLUGINS_DIR;
    options.preferencesFile =
        fs::temp_directory_path() / ("zidede-bench-startup-" + std::to_string(::getpid())) / "preferences.json";
    options.errors = &errors;
    return options;
}

void BM_LaunchOnAFullStore(benchmark::State& state) {
    std::ostringstream errors;
    const emu::HostOptions options = Options(errors);
    {
        emu::Host first(options);  // writes the factory entries
        first.Launch();
    }
    std::size_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<emu::Host>(options);
        state.ResumeTiming();
        host->Launch();
        state.PauseTiming();
        entries = host->Preferences().Entries().size();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
    fs::remove_all(options.preferencesFile.parent_path());
}
BENCHMARK(BM_LaunchOnAFullStore)->Unit(benchmark::kMillisecond);

// The same with the store read from disk as part of the time (a new host reads its file).
void BM_HostAndLaunch(benchmark::State& state) {
    std::ostringstream errors;
    const emu::HostOptions options = Options(errors);
    {
        emu::Host first(options);
        first.Launch();
    }
    for (auto _ : state) {
        auto host = std::make_unique<emu::Host>(options);
        host->Launch();
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    fs::remove_all(options.preferencesFile.parent_path());
}
BENCHMARK(BM_HostAndLaunch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
