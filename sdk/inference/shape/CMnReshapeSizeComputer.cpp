#include "CMnReshapeSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "VxcLog.h"

namespace {

// The target extents: input 1's values, or the op's dims when it has one input. A shape given in NHWC
// for an NC4HW4 input is read in that input's order.
bool targetOf(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, std::vector<int>& target)
{
    if (inputs.size() < 2) {
        const auto* parameters = shapeParameters<MnNet::Reshape>(op);
        if (!parameters)
            return false;
        if (parameters->dims())
            target.assign(parameters->dims()->begin(), parameters->dims()->end());
        return true;
    }
    const CMnTensor& shape = *inputs[1];
    const int count = shape.dimensions() > 0 ? shape.extent(0) : 0;
    const std::int32_t* values = int32Content(op, shape, 1, count);
    if (!values)
        return false;
    target.assign(values, values + count);
    if (inputs[0]->format() != CMnDimensionFormat::NC4HW4 || shape.format() != CMnDimensionFormat::NHWC)
        return true;
    if (count != 4) {
        VxcLogf("Op %s: an NHWC shape for an NC4HW4 input needs 4 values, not %d!", shapeOpName(op), count);
        return false;
    }
    target = { values[0], values[3], values[1], values[2] };
    return true;
}

} // namespace

bool CMnReshapeSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    std::vector<int> extents;
    if (!hasTensors(inputs, 1, outputs, 1) || !targetOf(op, inputs, extents))
        return false;
    const CMnTensor& input = *inputs[0];
    int inferred = -1;
    for (std::size_t i = 0; i < extents.size(); ++i) {
        if (extents[i] == -1) {
            inferred = static_cast<int>(i);
            extents[i] = 1;
        } else if (extents[i] == 0) {
            if (static_cast<int>(i) >= input.dimensions()) {
                VxcLogf("Op %s: extent %d to keep is beyond the input's %d!", shapeOpName(op), static_cast<int>(i),
                    input.dimensions());
                return false;
            }
            extents[i] = input.extent(static_cast<int>(i));
        }
    }
    std::int64_t a = 1;
    std::int64_t b = 1;
    if (!extentProduct(op, input.shape(), a) || !extentProduct(op, extents, b))
        return false;
    if (inferred >= 0 && b > 0) {
        if (!extentInRange(op, a / b, "inferred extent", extents[static_cast<std::size_t>(inferred)]))
            return false;
        b *= a / b;
    }
    if (a != b) {
        VxcLogf("Reshape error: %lld -> %lld!", static_cast<long long>(a), static_cast<long long>(b));
        return false;
    }
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
