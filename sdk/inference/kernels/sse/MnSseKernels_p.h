#pragma once

#include "CMnFloatKernels.h"
#include "CMnInt8Kernels.h"
#include "CMnMatrixKernels.h"

// Overwrite the portable entries of each table with the SSE kernels, which keep every entry's
// contract (the float table's packers and packed products together switch to tiles of 12 x 1 x 4).
// Every SSE4.1 processor takes them: the SDK refuses to start without SSE4.1. packC8 stays portable.
void installSseInt8Kernels(CMnInt8Kernels& table);
void installSseMatrixKernels(CMnMatrixKernels& table);
void installSseCoreKernels(CMnFloatKernels& table);
