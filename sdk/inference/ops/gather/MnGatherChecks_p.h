#pragma once

#include "CMnTensor.h"

#include <cstdint>

// What both gathers check at resize before they copy: int32 indices, and an output that holds
// `slices` slices of `sliceElements` elements of the params' type. False after a log line.
bool gatherTensorsFit(const CMnTensor& params, const CMnTensor& indices, const CMnTensor& output, std::int64_t slices,
    std::int64_t sliceElements);
