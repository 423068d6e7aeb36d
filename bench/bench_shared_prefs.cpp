// Hosts sharing one preference file under load: HOSTS zidede-host processes started together on
// the same file, each confirming the labels tool's preferences dialog CONFIRMS times, each
// changing only its own field (line weight, arrowhead size, tie line, radius, the two text gaps,
// text size, magnetism) and putting every other one from the copy it read at its start. At the
// end every host's last value must be in the file; the wall time of a round is shown.
//
// bench_shared_prefs [ROUNDS [HOSTS [CONFIRMS]]]: ROUNDS rounds (default kDefaultRounds) of HOSTS
// hosts (default and at most kFields) confirming CONFIRMS times (default kDefaultConfirms).
// Exits 1 when a round lost a host's last value or a host failed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/StreamDiagnostics.h"
#include "prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Entries = std::map<emu::PreferenceStore::Key, emu::PreferenceStore::Value>;

constexpr int kDefaultRounds = 3;
constexpr int kDefaultConfirms = 200;
constexpr int kMaxConfirms = 100000;
constexpr int kExecFailed = 127;
// The preferences dialog's number fields a host changes, one a host (docs/items.md).
constexpr int kFieldItems[] = {80, 85, 98, 100, 102, 104, 111, 115};
constexpr int kFields = static_cast<int>(std::size(kFieldItems));
constexpr int kFirstValue = 20;  // the value of the first confirmation; each next one adds 1

// Starts `arguments` with its output thrown away; its process, or -1.
pid_t Start(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::cout.flush();
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
            ::_exit(kExecFailed);
        ::execv(argv[0], argv.data());
        ::_exit(kExecFailed);
    }
    return child;
}

bool Succeeded(pid_t child) {
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Host(const fs::path& prefs, const fs::path& script) {
    return {ZIDEDE_HOST_PROGRAM, "run", script.string(), "--prefs", prefs.string(), "--plugins", ZIDEDE_PLUGINS_DIR};
}

Entries Read(const fs::path& file) {
    std::ostringstream ignored;
    emu::StreamDiagnostics quiet(ignored);
    return emu::PreferenceStore(file, quiet).Entries();
}

// A script confirming the dialog `confirms` times with field `item` at its next value.
void WriteScript(const fs::path& script, int item, int first, int confirms) {
    std::ofstream out(script);
    out << "tool select \"Zidede Tool\"\n";
    for (int i = 0; i < confirms; ++i)
        out << "tool options\ndialog text " << item << " \"" << first + i << "\"\ndialog click 1\n";
}

// The entries that `script` alone changes in a copy of `initial`: what a host's last
// confirmation leaves in the file.
Entries Changes(const fs::path& initial, const fs::path& script, const fs::path& scratch) {
    const fs::path copy = scratch / "alone.json";
    fs::copy_file(initial, copy, fs::copy_options::overwrite_existing);
    if (!Succeeded(Start(Host(copy, script)))) return {};
    const Entries before = Read(initial);
    Entries changed;
    for (const auto& [key, value] : Read(copy))
        if (auto it = before.find(key); it == before.end() || !(it->second == value)) changed.emplace(key, value);
    return changed;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : kDefaultRounds;
    const int hosts = argc > 2 ? std::atoi(argv[2]) : kFields;
    const int confirms = argc > 3 ? std::atoi(argv[3]) : kDefaultConfirms;
    if (rounds < 1 || hosts < 1 || hosts > kFields || confirms < 1 || confirms > kMaxConfirms) {
        std::cerr << "bench_shared_prefs [ROUNDS [HOSTS (1 to " << kFields << ") [CONFIRMS]]]\n";
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("zidede-bench-shared-prefs-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    ::setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
    const fs::path initial = scratch / "initial.json", empty = scratch / "empty.txt";
    std::ofstream(empty) << "";
    if (!Succeeded(Start(Host(initial, empty)))) {  // a first launch writes the factory entries
        std::cerr << "bench_shared_prefs: " << ZIDEDE_HOST_PROGRAM << " failed\n";
        return 1;
    }

    std::vector<fs::path> scripts;
    std::vector<Entries> expected;  // each host's last confirmation, as it alone writes it
    for (int h = 0; h < hosts; ++h) {
        scripts.push_back(scratch / ("host" + std::to_string(h) + ".txt"));
        WriteScript(scripts.back(), kFieldItems[h], kFirstValue + confirms - 1, 1);
        expected.push_back(Changes(initial, scripts.back(), scratch));
        WriteScript(scripts.back(), kFieldItems[h], kFirstValue, confirms);
        if (expected.back().empty()) {
            std::cerr << "bench_shared_prefs: field " << kFieldItems[h] << " changes no entry\n";
            return 1;
        }
    }

    std::printf("%d hosts on one file, each confirming the preferences dialog %d times\n", hosts, confirms);
    std::printf("%-8s %12s %14s\n", "round", "wall ms", "hosts lost");
    bool failed = false;
    for (int round = 1; round <= rounds; ++round) {
        const fs::path shared = scratch / "shared.json";
        fs::copy_file(initial, shared, fs::copy_options::overwrite_existing);
        const Clock::time_point start = Clock::now();
        std::vector<pid_t> children;
        for (const fs::path& script : scripts) children.push_back(Start(Host(shared, script)));
        const int ran = static_cast<int>(std::count_if(children.begin(), children.end(), Succeeded));
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        const Entries final = Read(shared);
        int lost = 0;
        for (const Entries& last : expected)
            lost += std::any_of(last.begin(), last.end(), [&](const auto& entry) {
                const auto it = final.find(entry.first);
                return it == final.end() || !(it->second == entry.second);
            });
        std::printf("%-8d %12.1f %9d of %d", round, elapsed.count(), lost, hosts);
        if (ran != hosts) std::printf("  (%d hosts failed)", hosts - ran);
        std::printf("\n");
        failed = failed || lost > 0 || ran != hosts;
    }
    fs::remove_all(scratch);
    return failed ? 1 : 0;
}
