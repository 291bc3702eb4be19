// The row functions in AVX2 vectors. This file is compiled with AVX2 enabled and runs only where
// VxcProcessorRuns says so; everything it defines but its table stays inside it.
#include "VxcSimdAvx2_p.h"

#include "VxcRowKernelTables_p.h"

const SVxcRowKernels kVxcRowKernelsAvx2 = SVxcRowKernelTables<VAvx2>::all;
