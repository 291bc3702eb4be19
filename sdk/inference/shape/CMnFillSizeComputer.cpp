/*
 * Reads the output's extents from the content of input 0, so that content must be available when
 * shapes are computed, not only at run time.
 */
#include "CMnFillSizeComputer.h"

#include "MnShapeContents_p.h"

bool CMnFillSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 2, outputs, 1) || inputs[0]->dimensions() < 1)
        return false;
    const CMnTensor& shape = *inputs[0];
    // The number of values listed is the output's rank: three values 2, 3, 4 give [2,3,4].
    const int rank = shape.extent(0);
    const std::int32_t* values = int32Content(op, shape, 0, rank);
    if (!values)
        return false;
    return setOutput(
        op, *outputs[0], std::vector<int>(values, values + rank), inputs[1]->elementType(), inputs[1]->format());
}
