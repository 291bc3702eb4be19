#pragma once

#include "SMnCoreKernels.h"
#include "SMnInt8Kernels.h"
#include "SMnMatrixKernels.h"

// Overwrite the portable entries of each table with the SSE kernels, which keep every entry's
// contract (the float table's packers and packed products together switch to tiles of 12 x 1 x 4).
// Every SSE4.1 processor takes them: the SDK refuses to start without SSE4.1. packC8 stays portable.
void installSseInt8Kernels(SMnInt8Kernels& table);
void installSseMatrixKernels(SMnMatrixKernels& table);
void installSseCoreKernels(SMnCoreKernels& table);
