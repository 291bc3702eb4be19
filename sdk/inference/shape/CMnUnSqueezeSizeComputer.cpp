/*
 * Builds the output extents by walking the output positions, placing a 1 at each listed one and
 * the next unused input extent at the others. The limit of dimensions is left to setOutput.
 */
#include "CMnUnSqueezeSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"

bool CMnUnSqueezeSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::SqueezeParam>(op);
    if (!parameters || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    const int added = parameters->squeezeDims() ? static_cast<int>(parameters->squeezeDims()->size()) : 0;
    // Positions count in the output, so they are checked against the enlarged rank. As
    // readPositions refuses duplicates, exactly `added` positions are marked and `next` passes
    // each input extent once: {3, 4} with positions 0 and 3 gives {1, 3, 4, 1}.
    const int rank = input.dimensions() + added;
    std::vector<bool> listed;
    if (!readPositions(op, parameters->squeezeDims(), rank, listed))
        return false;
    std::vector<int> extents;
    int next = 0;
    for (int i = 0; i < rank; ++i)
        extents.push_back(listed[static_cast<std::size_t>(i)] ? 1 : input.extent(next++));
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
