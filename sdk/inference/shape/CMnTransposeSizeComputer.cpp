/*
 * Reorders the input's extents by a permutation read from the second input, which must already be
 * in host memory because no copy is made here. The result is gathered in a local list, so a bad
 * entry leaves the output unchanged.
 */
#include "CMnTransposeSizeComputer.h"

#include "MnShapeContents_p.h"
#include "VxcLog.h"

bool CMnTransposeSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 2, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    const int rank = input.dimensions();
    const std::int32_t* permutation = int32Content(op, *inputs[1], 1, rank);
    if (!permutation)
        return false;
    std::vector<int> extents(static_cast<std::size_t>(rank));
    for (int i = 0; i < rank; ++i) {
        // Entries are used as indices directly, so a negative one is refused, not counted from the
        // end. Input {2, 3, 5} with permutation {2, 0, 1} gives {5, 2, 3}.
        if (permutation[i] < 0 || permutation[i] >= rank) {
            VxcLogf("Op %s: permutation entry %d is outside the %d dimensions!", shapeOpName(op), permutation[i], rank);
            return false;
        }
        extents[static_cast<std::size_t>(i)] = input.extent(permutation[i]);
    }
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
