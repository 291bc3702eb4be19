#include "CMnNonMaxSuppressionV2SizeComputer.h"

#include "MnShapeContents_p.h"
#include <algorithm>

bool CMnNonMaxSuppressionV2SizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 3, outputs, 1) || inputs[0]->dimensions() < 1)
        return false;
    const std::int32_t* maximum = int32Content(op, *inputs[2], 2, 1);
    if (!maximum)
        return false;
    return setOutput(op, *outputs[0], { std::min(inputs[0]->extent(0), *maximum) }, kInt32Element, inputs[0]->format());
}
