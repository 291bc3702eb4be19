#include "CMnPermuteSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"

bool CMnPermuteSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::Permute>(op);
    if (!parameters || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    std::vector<bool> listed;
    if (!readPositions(op, parameters->dims(), input.dimensions(), listed))
        return false;
    std::vector<int> extents;
    if (parameters->dims()) {
        for (std::int32_t dimension : *parameters->dims())
            extents.push_back(input.extent(dimension));
    }
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
