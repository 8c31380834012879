#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace xq::bench {

inline void report(std::string_view what, double figure, std::string_view unit, std::string_view bound,
                   double target, bool met) {
    fmt::print("{:<7}{:<58}{:>10.4g} {:<10} target: {} {:g}\n", met ? "ok" : "SHORT", what, figure, unit,
               bound, target);
    std::fflush(stdout);
}

inline void reportAtMost(std::string_view what, double figure, std::string_view unit, double target) {
    report(what, figure, unit, "at most", target, figure <= target);
}

inline void reportAtLeast(std::string_view what, double figure, std::string_view unit, double target) {
    report(what, figure, unit, "at least", target, figure >= target);
}

/// A figure that has no target of its own.
inline void note(std::string_view what, double figure, std::string_view unit) {
    fmt::print("{:<7}{:<58}{:>10.4g} {}\n", "", what, figure, unit);
}

/// Keeps the optimiser from dropping writes to `memory` that nothing reads.
inline void keep(const void* memory) {
    asm volatile("" : : "r"(memory) : "memory");
}

template <class Work>
double milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// For work that only computes: other programs running beside it do not count.
template <class Work>
double processorSeconds(Work&& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

/// The median is not moved by the odd run that the scheduler interrupts.
template <class Work>
double medianMilliseconds(int runs, Work&& work) {
    std::vector<double> times(runs);
    for (double& time : times) time = milliseconds(work);
    std::ranges::sort(times);
    return times[times.size() / 2];
}

}  // namespace xq::bench
