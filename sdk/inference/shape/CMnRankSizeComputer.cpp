#include "CMnRankSizeComputer.h"

#include "MnShapeContents_p.h"

bool CMnRankSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 0, outputs, 1))
        return false;
    return setOutput(op, *outputs[0], {}, kInt32Element, CMnDimensionFormat::NHWC);
}
