#include "CMnScatterNdSizeComputer.h"

#include "MnShapeContents_p.h"
#include "VxcLog.h"

namespace {

// These messages are one error line each.
bool refuse(const char* message)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), message);
    VxcReleaseLogLine(&line);
    return false;
}

} // namespace

bool CMnScatterNdSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 3, outputs, 1))
        return false;
    const CMnTensor& indices = *inputs[0];
    const CMnTensor& updates = *inputs[1];
    const CMnTensor& shape = *inputs[2];
    if (shape.dimensions() != 1)
        return refuse("shape rank should be one");
    for (int i = 0; i + 1 < indices.dimensions(); ++i) {
        if (i >= updates.dimensions() || updates.extent(i) != indices.extent(i))
            return refuse("indices shape does not match updates");
    }
    const int rank = shape.extent(0);
    if (rank != updates.dimensions())
        return refuse("updates dimension should be equal to given shape");
    const std::int32_t* values = int32Content(op, shape, 2, rank);
    if (!values)
        return false;
    return setOutput(op, *outputs[0], std::vector<int>(values, values + rank), updates.elementType(), updates.format());
}
