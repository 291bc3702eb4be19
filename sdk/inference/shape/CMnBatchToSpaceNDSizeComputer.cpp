/*
 * Computes the plane that results when batches are spread back into blocks of height and width and
 * the edges are cut off. The shared helper validates the tensors and reads blocks and crops; the
 * arithmetic here stays in 64 bits until each extent has been checked.
 */
#include "CMnBatchToSpaceNDSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnSpatialShape_p.h"

bool CMnBatchToSpaceNDSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    SSpaceBatchValues values;
    const CMnTensor* source = spaceBatchInput(op, inputs, outputs, values);
    if (!source)
        return false;
    const CMnTensor& input = *source;
    // A batch of 4 with blocks of 2 by 2 becomes 1.
    std::int64_t batch = input.extent(0);
    for (std::int32_t block : values.blocks)
        batch /= block;
    const SSpatialAxes axes = spatialAxes(input.format());
    // Edges 0 and 1 crop the height, 2 and 3 the width. A height of 3 with blocks of 2 and crops
    // of 1 and 0 gives 5.
    const std::int64_t height = static_cast<std::int64_t>(input.extent(axes.height)) * values.blocks[0]
        - values.edges[0] - values.edges[1];
    const std::int64_t width = static_cast<std::int64_t>(input.extent(axes.width)) * values.blocks[1]
        - values.edges[2] - values.edges[3];
    if (!spatialExtentFits(op, batch) || !spatialExtentFits(op, height) || !spatialExtentFits(op, width))
        return false;
    // The extents are written in the order batch, channel, height, width whatever the input's
    // layout, to match the packed output format.
    return setOutput(op, *outputs[0],
        { static_cast<int>(batch), input.extent(axes.channel), static_cast<int>(height), static_cast<int>(width) },
        input.elementType(), CMnDimensionFormat::NC4HW4);
}
