/*
 * Joins inputs along one axis and checks that they agree everywhere else. The first input with
 * dimensions sets the reference shape, each part is compared with it, and the extents along the
 * axis are summed. Inputs without dimensions are left out.
 */
#include "CMnConcatSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "VxcLog.h"

#include <algorithm>

namespace {

bool axisOf(const MnNet::Op* op, int& axis)
{
    // The two op types keep their axis in different parameter tables, so the type must decide
    // which one is read.
    if (op->type() == MnNet::OpType::QuantizedConcat) {
        const auto* parameters = shapeParameters<MnNet::QuantizedConcat>(op);
        axis = parameters ? parameters->axis() : 0;
        return parameters != nullptr;
    }
    const auto* parameters = shapeParameters<MnNet::Axis>(op);
    axis = parameters ? parameters->axis() : 0;
    return parameters != nullptr;
}

// The first dimension in which the input differs from the output, other than the axis; -1 when none.
int firstMismatch(const CMnTensor& input, const std::vector<int>& extents, int axis)
{
    const int rank = static_cast<int>(extents.size());
    for (int i = 0; i < std::min(rank, input.dimensions()); ++i) {
        if (i != axis && input.extent(i) != extents[static_cast<std::size_t>(i)])
            return i;
    }
    // With all shared dimensions equal, a difference in rank still counts: rank 2 against rank 3
    // gives 2, the first dimension only one of them has.
    return input.dimensions() == rank ? -1 : std::min(rank, input.dimensions());
}

} // namespace

bool CMnConcatSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    int axis = 0;
    if (!axisOf(op, axis) || !hasTensors(inputs, 1, outputs, 1))
        return false;
    std::vector<const CMnTensor*> parts;
    for (const CMnTensor* input : inputs) {
        if (input->dimensions() > 0)
            parts.push_back(input);
    }
    if (parts.empty())
        return false;
    std::vector<int> extents = parts.front()->shape();
    const int rank = static_cast<int>(extents.size());
    if (!normalizedAxis(op, axis, rank, axis))
        return false;
    // [2,3] and [2,5] along axis 1 sum to 8 and give [2,8]. The sum is 64 bits wide, so it can be
    // checked before it is narrowed to int.
    std::int64_t sum = 0;
    for (const CMnTensor* part : parts) {
        const int mismatch = firstMismatch(*part, extents, axis);
        if (mismatch >= 0) {
            // The number logged is the dimension that differs, not the position of the input in
            // the list.
            VxcLogf("Error for concat size of op %s, %d input not match output!", shapeOpName(op), mismatch);
            return false;
        }
        sum += part->extent(axis);
    }
    if (sum > CMnTensor::kMaxByteSize) {
        VxcLogf("Op %s: the joined extent %lld is too large!", shapeOpName(op), static_cast<long long>(sum));
        return false;
    }
    extents[static_cast<std::size_t>(axis)] = static_cast<int>(sum);
    // The element type comes from the last part that has dimensions, but the format from input 0,
    // even if that one was left out of the join.
    return setOutput(op, *outputs[0], extents, parts.back()->elementType(), inputs[0]->format());
}
