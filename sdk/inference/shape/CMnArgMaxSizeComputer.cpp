/*
 * Shapes the result of a search for extreme values in one of two ways, chosen by the input's
 * format. A packed input keeps its rank and has one extent replaced by the number of results;
 * another input loses the searched axis.
 */
#include "CMnArgMaxSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "VxcLog.h"

bool CMnArgMaxSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::ArgMax>(op);
    if (!parameters || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    const int rank = input.dimensions();
    std::vector<int> extents = input.shape();
    if (input.format() == CMnDimensionFormat::NC4HW4) {
        if (rank < 2) {
            VxcLogf("Op %s: an NC4HW4 input of %d dimensions has no channel!", shapeOpName(op), rank);
            return false;
        }
        // Returning values as well as positions doubles the count: a topK of 5 gives 10. The
        // product is formed in 64 bits and range-checked before it becomes an int.
        const std::int64_t wide = (parameters->outMaxVal() ? 2 : 1) * static_cast<std::int64_t>(parameters->topK());
        int count = 0;
        if (!extentInRange(op, wide, "count of values per position", count))
            return false;
        // [1,8,4,4] changes at 3, [1,8,4,1] at 2, and [1,10,1,1] at the channel.
        int position = 1;
        if (rank > 3 && input.extent(3) >= 2)
            position = 3;
        else if (rank > 2 && input.extent(2) >= 2)
            position = 2;
        extents[static_cast<std::size_t>(position)] = count;
        return setOutput(op, *outputs[0], extents, { CMnElementType::Float, 32, 1 }, input.format());
    }
    int axis = 0;
    if (!normalizedAxis(op, parameters->axis(), rank, axis))
        return false;
    // With axis 1, [2,3,4] becomes [2,4].
    extents.erase(extents.begin() + axis);
    return setOutput(op, *outputs[0], extents, kInt32Element, input.format());
}
