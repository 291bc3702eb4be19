/*
 * Computes the shape of a layout conversion by comparing whether the input's format and the
 * requested one keep the channel last, and picking for each output position the input position its
 * extent comes from.
 */
#include "CMnTensorConvertSizeComputer.h"

#include "CMnTensor.h"
#include "MnShapeParameters_p.h"

bool CMnTensorConvertSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::TensorConvertInfo>(op);
    if (!parameters || inputs.empty() || outputs.empty())
        return false;
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    const int rank = input.dimensions();
    if (rank <= 1)
        return false;
    const CMnDimensionFormat format = dimensionFormatFromModel(static_cast<int>(parameters->dest()));
    output.setDimensions(rank);
    output.setElementType(input.elementType());
    output.setFormat(format);
    const bool fromLast = isChannelLast(input.format());
    // Two formats that agree on the channel's place leave the extents as they are, and so does
    // rank 2.
    const bool channelMoves = rank != 2 && fromLast != isChannelLast(format);
    // From channel-last to channel-first, rank 4 reads positions 0, 3, 1, 2, so {1, 224, 200, 3}
    // becomes {1, 3, 224, 200}; the other way reads 0, 2, 3, 1. Position 0 stays in place either
    // way.
    for (int i = 0; i < rank; ++i) {
        int source = i;
        if (channelMoves && fromLast)
            source = i == 0 ? 0 : (i == 1 ? rank - 1 : i - 1);
        else if (channelMoves)
            source = i == 0 ? 0 : (i == rank - 1 ? 1 : i + 1);
        output.setExtent(i, input.extent(source));
    }
    return true;
}
