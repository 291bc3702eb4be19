#include "CMnShapeSizeComputer.h"

#include "MnShapeContents_p.h"

bool CMnShapeSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    return setOutput(op, *outputs[0], { input.format() == CMnDimensionFormat::NC4HW4 ? 4 : input.dimensions() },
        kInt32Element, dimensionFormatFromModel(static_cast<int>(op->defaultDimentionFormat())));
}
