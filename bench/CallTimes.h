// Per-call times of a benchmark in microseconds, reported as Google Benchmark counters: the
// median, the 99th percentile and the worst call.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

class CallTimes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kExpectedCalls = 1 << 16;
    static constexpr double kP50 = 0.50, kP99 = 0.99;

    CallTimes() { micros_.reserve(kExpectedCalls); }
    void Add(Clock::time_point start, Clock::time_point end) {
        micros_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::size_t Count() const { return micros_.size(); }
    // Sets p50_us, p99_us and max_us; nothing when no call was timed.
    void Report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        auto at = [&](double q) {
            return micros_[static_cast<std::size_t>(q * static_cast<double>(micros_.size() - 1))];
        };
        state.counters["p50_us"] = at(kP50);
        state.counters["p99_us"] = at(kP99);
        state.counters["max_us"] = micros_.back();
    }

private:
    std::vector<double> micros_;
};

}  // namespace bench
