#include "CMnGatherV2SizeComputer.h"

#include "MnShapeContents_p.h"

bool CMnGatherV2SizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 2, outputs, 1))
        return false;
    const CMnTensor& params = *inputs[0];
    const int rank = params.dimensions();
    int axis = 0;
    if (inputs.size() == 3) {
        const std::int32_t* value = int32Content(op, *inputs[2], 2, 1);
        if (!value)
            return false;
        axis = *value;
    }
    if (!normalizedAxis(op, axis, rank, axis))
        return false;
    std::vector<int> extents;
    for (int i = 0; i < axis; ++i)
        extents.push_back(params.extent(i));
    for (int extent : inputs[1]->shape())
        extents.push_back(extent);
    for (int i = axis + 1; i < rank; ++i)
        extents.push_back(params.extent(i));
    return setOutput(op, *outputs[0], extents, params.elementType(), params.format());
}
