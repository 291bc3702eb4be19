// The row functions in SSE4.1 vectors. This file is compiled with SSE4.1 enabled and runs only where
// VxcProcessorRuns says so; everything it defines but its table stays inside it.
#include "VxcSimdSse41_p.h"

#include "VxcRowKernelTables_p.h"

const SVxcRowKernels kVxcRowKernelsSse41 = SVxcRowKernelTables<VSse41>::all;
