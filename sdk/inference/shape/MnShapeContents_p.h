#pragma once

#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <vector>

// What the shape rules need of inputs whose content they read, checked before reading.

constexpr CMnElementType kInt32Element { CMnElementType::SignedInt, 32, 1 };

inline const char* shapeOpName(const MnNet::Op* op)
{
    return op->name() ? op->name()->c_str() : "";
}

// At least `count` int32 values of the tensor, or null after a log line naming the op and the input.
const std::int32_t* int32Content(const MnNet::Op* op, const CMnTensor& tensor, int input, std::int64_t count);

// The product of the extents; false, after a log line naming the op and the extents, when a model's
// extents overflow it.
bool extentProduct(const MnNet::Op* op, const std::vector<int>& extents, std::int64_t& product);

// The value as an extent; false, after "Op %s: the %s %lld is out of range!", outside 0 .. 2^31 - 1.
bool extentInRange(const MnNet::Op* op, std::int64_t value, const char* what, int& extent);

// Sets the output's dimension count, extents, element type and format; false, after a log line, for
// more than six dimensions or a negative extent.
bool setOutput(const MnNet::Op* op, CMnTensor& output, const std::vector<int>& extents, CMnElementType type,
    CMnDimensionFormat format);

// The axis, counted from the end when negative; false, after a log line, outside the rank.
bool normalizedAxis(const MnNet::Op* op, int axis, int rank, int& normalized);

// The positions a rule reads from an op's list, each checked to lie below `limit` and to appear once;
// false, after a log line naming the op, otherwise. An absent list gives no positions.
bool readPositions(
    const MnNet::Op* op, const flatbuffers::Vector<std::int32_t>* list, int limit, std::vector<bool>& listed);

// True when the op has at least that many inputs and outputs; a rule that needs more fails.
inline bool hasTensors(const std::vector<CMnTensor*>& inputs, std::size_t inputCount,
    const std::vector<CMnTensor*>& outputs, std::size_t outputCount)
{
    return inputs.size() >= inputCount && outputs.size() >= outputCount;
}
