// A whole start of the host as a process: `zidede-host run` of a one-line script with the real
// plug-in (its preferences kept; a first launch without them; without the record of font names,
// so fontconfig's configuration is read), beside a program linked like it that only loads its
// shared libraries. The runs are interleaved and their medians compared: the difference is the
// host's own share of a start.
//
// bench_process_startup [RUNS [HOST]]: RUNS of each program (default kDefaultRuns) after kWarmUpRuns,
// with HOST in place of this build's zidede-host (another build of it, linked the same way).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRuns = 200;
constexpr int kMaxRuns = 100000;
constexpr int kWarmUpRuns = 5;
constexpr int kExecFailed = 127;

struct Program {
    std::string title;
    std::vector<std::string> arguments;  // the program first
    fs::path removedBefore;              // a file deleted before each run; empty for none
    std::vector<double> milliseconds;
    int failures = 0;  // runs that did not exit 0
};

// Runs `arguments` with its standard output in `output` (or thrown away when empty) and its errors
// thrown away; false when it cannot be started or does not exit 0.
bool Run(const std::vector<std::string>& arguments, const fs::path& output = {}, bool traceLibraries = false) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::cout.flush();  // else the child's freopen writes out what this process has buffered
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        std::FILE* out = std::freopen(output.empty() ? "/dev/null" : output.c_str(), "w", stdout);
        std::FILE* err = std::freopen("/dev/null", "w", stderr);
        if (out == nullptr || err == nullptr) ::_exit(kExecFailed);
        if (traceLibraries) ::setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
        ::execv(argv[0], argv.data());
        ::_exit(kExecFailed);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The names of the shared libraries the dynamic loader maps for `program`; empty when it cannot say.
std::set<std::string> Libraries(const std::string& program, const fs::path& scratch) {
    const fs::path listing = scratch / "libraries.txt";
    std::set<std::string> names;
    if (!Run({program}, listing, true)) return names;
    std::ifstream in(listing);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        if (words >> name) names.insert(name);
    }
    return names;
}

bool TimeOnce(Program& program) {
    if (!program.removedBefore.empty()) fs::remove(program.removedBefore);
    const Clock::time_point start = Clock::now();
    const bool ran = Run(program.arguments);
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    if (!ran) return false;
    program.milliseconds.push_back(elapsed.count());
    return true;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : kDefaultRuns;
    if (runs < 1 || runs > kMaxRuns) {
        std::cerr << "bench_process_startup: RUNS must be within 1 and " << kMaxRuns << "\n";
        return 2;
    }
    const std::string hostProgram = argc > 2 ? argv[2] : ZIDEDE_HOST_PROGRAM;
    const fs::path scratch = fs::temp_directory_path() / ("zidede-bench-process-startup-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const fs::path script = scratch / "line.txt";
    std::ofstream(script) << "draw line 0 0 1 1\n";
    const fs::path kept = scratch / "kept-preferences.json";
    const fs::path fresh = scratch / "fresh-preferences.json";
    const fs::path unrecorded = scratch / "unrecorded-preferences.json";
    // The hosts keep their record of font names here, not in the user's cache.
    const fs::path cache = scratch / "cache";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const fs::path fontNames = cache / "zidede-host" / "font-names.json";

    const auto host = [&](const fs::path& prefs) {
        return std::vector<std::string>{hostProgram,    "run",       script.string(),   "--prefs",
                                        prefs.string(), "--plugins", ZIDEDE_PLUGINS_DIR};
    };
    std::vector<Program> programs = {
        {"libraries only", {ZIDEDE_LIBRARIES_ONLY}, {}, {}, 0},
        {"host run, preferences kept", host(kept), {}, {}, 0},
        {"host run, first launch", host(fresh), fresh, {}, 0},
        {"host run, no record of font names", host(unrecorded), fontNames, {}, 0},
    };

    const std::set<std::string> hostLibraries = Libraries(hostProgram, scratch);
    const std::set<std::string> ownLibraries = Libraries(ZIDEDE_LIBRARIES_ONLY, scratch);
    std::cout << "shared libraries loaded: host " << hostLibraries.size() << ", libraries only " << ownLibraries.size()
              << (hostLibraries == ownLibraries ? " (the same)" : " (NOT the same set)") << "\n";

    for (int i = 0; i < kWarmUpRuns; ++i)
        for (Program& program : programs) TimeOnce(program);
    for (Program& program : programs) program.milliseconds.clear();
    for (int i = 0; i < runs; ++i)
        for (Program& program : programs)
            if (!TimeOnce(program)) ++program.failures;
    fs::remove_all(scratch);

    std::printf(
        "%d interleaved runs each, wall milliseconds from fork to exit; a share is the host's own part\n"
        "of a start: its median less the libraries' median\n",
        runs);
    std::printf("%-36s %8s %8s %8s\n", "", "median", "p10", "p90");
    for (const Program& program : programs) {
        std::printf("%-36s %8.2f %8.2f %8.2f", program.title.c_str(), Median(program.milliseconds),
                    Quantile(program.milliseconds, 0.1), Quantile(program.milliseconds, 0.9));
        if (program.failures) std::printf("  (%d runs failed)", program.failures);
        std::printf("\n");
    }
    const double libraries = Median(programs[0].milliseconds);
    for (std::size_t i = 1; i < programs.size(); ++i)
        std::printf("%-36s %8.2f\n", ("share of " + programs[i].title).c_str(),
                    Median(programs[i].milliseconds) - libraries);
    const bool failed = std::any_of(programs.begin(), programs.end(), [](const Program& p) { return p.failures; });
    return failed || hostLibraries != ownLibraries ? 1 : 0;
}
