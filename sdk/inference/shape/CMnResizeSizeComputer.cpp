#include "CMnResizeSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "MnSpatialShape_p.h"

bool CMnResizeSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* resize = shapeParameters<MnNet::Resize>(op);
    if (!resize || !hasTensors(inputs, 1, outputs, 1) || inputs[0]->dimensions() < 4)
        return false;
    const CMnTensor& input = *inputs[0];
    std::int64_t outH = 0;
    std::int64_t outW = 0;
    if (!truncatedExtent(op, static_cast<float>(input.extent(2)) * resize->yScale(), outH)
        || !truncatedExtent(op, static_cast<float>(input.extent(3)) * resize->xScale(), outW))
        return false;
    std::vector<int> extents = input.shape();
    extents[2] = static_cast<int>(outH);
    extents[3] = static_cast<int>(outW);
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
