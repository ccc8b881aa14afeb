// Timing for the benchmarks that compare two measurements of the same run: wall time and the CPU
// time of this thread (the machines are shared, so the wall time is noisy; Qt's helper threads are
// not ours to count).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace mereni {

struct Cas {
    double wall = 0, cpu = 0;
};

inline double CpuVlakna() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Adds the time from its making to its end to a running total.
struct Stopky {
    Cas& soucet;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    const double cpu = CpuVlakna();
    ~Stopky() {
        soucet.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        soucet.cpu += CpuVlakna() - cpu;
    }
};

// The mean per iteration of a running total, kept for the ratio benchmark; also reported as the
// benchmark's own time.
inline void Zapis(Cas& kam, benchmark::State& state, const Cas& soucet) {
    if (state.iterations() == 0) return;
    kam = {soucet.wall / double(state.iterations()), soucet.cpu / double(state.iterations())};
}

inline double Pomer(double a, double b) {
    return b > 0 ? a / b : 0;
}

} // namespace mereni
