#pragma once

#include "CMnErrorCode.h"
#include "CMnTensor.h"

#include <cstdint>
#include <vector>

constexpr CMnElementType kInt8Element { CMnElementType::SignedInt, 8, 1 };
constexpr CMnElementType kInt8FloatElement { CMnElementType::Float, 32, 1 };

// The NC4HW4 walk of the int8 operators: N batches of C4 units of channels over planes of 4-lane
// pixels.
struct SInt8Geometry {
    int batches = 0;
    int channels = 0;
    int units = 0;
    std::int64_t plane = 1;
    std::int64_t batchStride = 0;
};

// The geometry of an NC4HW4 tensor of at least two dimensions; false otherwise.
bool int8Geometry(const CMnTensor& tensor, SInt8Geometry& geometry);

// The channel count the op's tables must cover: extent 1 of input 0, or 0 without one.
int int8Channels(const std::vector<CMnTensor*>& inputs);

// The checks of every int8 operator's resize: NC4HW4 tensors of one shape with the element types
// given, and scale tables for all channels. 3 (size error) after a log line, else success.
CMnErrorCode checkInt8Tensors(
    const std::vector<CMnTensor*>& tensors, const std::vector<CMnElementType>& types, int scaleCount);
