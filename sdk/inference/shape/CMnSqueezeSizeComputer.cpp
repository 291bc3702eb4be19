#include "CMnSqueezeSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"

bool CMnSqueezeSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::SqueezeParam>(op);
    if (!parameters || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    std::vector<bool> dropped;
    if (!readPositions(op, parameters->squeezeDims(), input.dimensions(), dropped))
        return false;
    const bool noneListed = !parameters->squeezeDims() || parameters->squeezeDims()->size() == 0;
    std::vector<int> extents;
    for (int i = 0; i < input.dimensions(); ++i) {
        const bool drop = noneListed ? input.extent(i) == 1 : dropped[static_cast<std::size_t>(i)];
        if (!drop)
            extents.push_back(input.extent(i));
    }
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
