#pragma once

#include <benchmark/benchmark.h>

// Registers one benchmark template for our type and for its peer, named <name>/Vx and <name>/Qt so
// that the pair sorts together in a run's output.
#define VX_BENCH_PAIR(name, VxType, QtType)                                                                            \
    BENCHMARK_TEMPLATE(name, VxType)->Name(#name "/Vx");                                                               \
    BENCHMARK_TEMPLATE(name, QtType)->Name(#name "/Qt")
