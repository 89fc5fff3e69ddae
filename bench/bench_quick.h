#pragma once
// The quick form of a benchmark (BENCH_QUICK=1, as make bench-quick runs
// them): few runs on small sizes, to show that the benchmark works and ends.
// Its times mean nothing then, and no aim is judged.

#include <QtGlobal>
#include <cstdio>

inline bool benchQuick() {
    static const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK") != 0;
    return quick;
}

// FULL in a real run, QUICK in the quick form.
template <typename T> T fullOrQuick(T full, T quick) { return benchQuick() ? quick : full; }

// What a benchmark prints beside an aim: whether it was met, or that a quick
// run judges none.
inline const char* aimVerdict(bool met) { return benchQuick() ? "quick run" : met ? "met" : "MISSED"; }

// Says so at the start of a quick run.
inline void announceQuickRun(const char* benchmark) {
    if (benchQuick())
        std::printf("%s: quick run (BENCH_QUICK=1): few runs on small sizes, the times mean "
                    "nothing\n",
                    benchmark);
}
