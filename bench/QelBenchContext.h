#pragma once

#include "CQelOglContext.h"

// The one OpenGL back end of the benchmarks, current on the benchmark thread; null when no GL
// context could be made.
CQelOglContext* QelBenchContext();

namespace benchmark {
class State;
}

// Opens the bracket around a benchmark's plain GL calls, so that the back end forgets the state
// they change once EndExternalGL closes it; false, with the benchmark skipped, when it cannot.
bool QelBenchBeginExternalGL(benchmark::State& state);
