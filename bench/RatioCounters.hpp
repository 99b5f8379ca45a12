#pragma once
// The figures every engine-against-bare benchmark reports: microseconds per step on each side
// and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>

template <typename Duration>
void ReportRatio(benchmark::State& state, Duration engineTime, Duration bareTime) {
    const double steps = static_cast<double>(state.iterations());
    const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / steps;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    state.counters["engine_us"] = engineUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = engineUs / bareUs;
}
