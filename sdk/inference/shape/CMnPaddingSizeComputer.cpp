#include "CMnPaddingSizeComputer.h"

#include "MnShapeContents_p.h"
#include "VxcLog.h"

bool CMnPaddingSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (inputs.size() < 2 || inputs.size() > 3 || outputs.size() != 1) {
        VxcLogf("Padding inputs or outputs number error: %d -> %d", static_cast<int>(inputs.size()),
            static_cast<int>(outputs.size()));
        return false;
    }
    const CMnTensor& input = *inputs[0];
    const int rank = input.dimensions();
    if (inputs[1]->elementCount() < 2 * rank) {
        VxcLogf("Padding blob size not match output's dimension");
        return false;
    }
    const std::int32_t* paddings = int32Content(op, *inputs[1], 1, 2 * rank);
    if (!paddings)
        return false;
    std::vector<int> extents = input.shape();
    for (int i = 0; i < rank; ++i) {
        int& extent = extents[static_cast<std::size_t>(i)];
        const std::int64_t padded = static_cast<std::int64_t>(extent) + paddings[2 * i] + paddings[2 * i + 1];
        if (!extentInRange(op, padded, "padded extent", extent))
            return false;
    }
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
