#pragma once

#include "CQelOglContext.h"

// The one OpenGL back end of the benchmarks, current on the benchmark thread; null when no GL
// context could be made.
CQelOglContext* QelBenchContext();
