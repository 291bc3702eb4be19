/*
 * Builds the output shape by putting the indices' extents in place of the first dimension of the
 * gathered tensor.
 */
#include "CMnGatherSizeComputer.h"

#include "MnShapeContents_p.h"

bool CMnGatherSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 2, outputs, 1) || inputs[0]->dimensions() < 1)
        return false;
    const CMnTensor& params = *inputs[0];
    std::vector<int> extents = inputs[1]->shape();
    // Starts at 1 because the indices select along dimension 0: indices [5] into [10,4] give
    // [5,4].
    for (int i = 1; i < params.dimensions(); ++i)
        extents.push_back(params.extent(i));
    return setOutput(op, *outputs[0], extents, params.elementType(), params.format());
}
