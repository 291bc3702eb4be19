#include "CMnReductionSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"

#include <set>

bool CMnReductionSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::ReductionParam>(op);
    if (!parameters || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    const bool listed = parameters->dim() && parameters->dim()->size() > 0;
    if (!listed && inputs.size() == 1)
        return setOutput(op, *outputs[0], {}, input.elementType(), input.format());
    std::vector<int> axes;
    if (listed) {
        axes.assign(parameters->dim()->begin(), parameters->dim()->end());
    } else {
        const CMnTensor& axisInput = *inputs[1];
        const std::int32_t* values = int32Content(op, axisInput, 1, axisInput.elementCount());
        if (!values)
            return false;
        axes.assign(values, values + axisInput.elementCount());
    }
    const int rank = input.dimensions();
    std::set<int> reduced;
    for (int axis : axes)
        reduced.insert(axis == -1 ? rank - 1 : axis);
    std::vector<int> extents;
    for (int i = 0; i < rank; ++i) {
        if (!reduced.count(i))
            extents.push_back(input.extent(i));
        else if (parameters->keepDims())
            extents.push_back(1);
    }
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
