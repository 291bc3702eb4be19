/*
 * Broadcasts two inputs into one output shape and picks the element type. The input of higher rank
 * supplies the starting extents and the format, and the other may only stretch extents of 1.
 */
#include "CMnBinarySizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "VxcLog.h"

#include <algorithm>

namespace {

// The comparisons and the logical or, whose executions write integers 0 and 1.
constexpr int kIntegerResultOps[] = { 10, 11, 12, 15, 16, 21, 22 };

} // namespace

bool CMnBinarySizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::BinaryOp>(op);
    if (!parameters || !hasTensors(inputs, 2, outputs, 1))
        return false;
    CMnElementType type = inputs[0]->elementType();
    // Only the type code changes; the other parts of the first input's element type are kept.
    if (std::count(std::begin(kIntegerResultOps), std::end(kIntegerResultOps), parameters->opType()))
        type.code = CMnElementType::SignedInt;
    if (inputs[0]->elementType().code != inputs[1]->elementType().code) {
        VxcLogf("Error for binary op: input0's type != input1's type");
        return false;
    }
    // At equal ranks the first input counts as the higher one, so its format is used.
    const bool firstIsHigher = inputs[0]->dimensions() >= inputs[1]->dimensions();
    const CMnTensor& high = firstIsHigher ? *inputs[0] : *inputs[1];
    const CMnTensor& low = firstIsHigher ? *inputs[1] : *inputs[0];
    std::vector<int> extents = high.shape();
    // Aligns the last dimensions. For [2,3,1] and [3,5] the offset is 1: 3 meets 3 and stays, 1
    // meets 5 and becomes 5, giving [2,3,5].
    const int offset = high.dimensions() - low.dimensions();
    for (int i = 0; i < low.dimensions(); ++i) {
        int& extent = extents[static_cast<std::size_t>(offset + i)];
        const int other = low.extent(i);
        if (extent == other || other == 1)
            continue;
        // Neither extent is 1 and they differ, such as 3 against 2, so no broadcast exists.
        if (extent != 1) {
            VxcLogf("Don't support broadcast for binaryOp, i0=%d, i1=%d\n", extent, other);
            return false;
        }
        extent = other;
    }
    return setOutput(op, *outputs[0], extents, type, high.format());
}
