#include "CMnInterpSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "MnSpatialShape_p.h"

namespace {

// Input 1's two values as height and width, truncated from floats when it holds floats.
bool targetPlane(const MnNet::Op* op, const CMnTensor& sizes, std::int64_t& outH, std::int64_t& outW)
{
    if (sizes.dimensions() < 1 || sizes.extent(0) != 2) {
        VxcLogf("Tensorflow's interp's shape should be length two\n");
        return false;
    }
    const CMnElementType type = sizes.elementType();
    if (type.code == CMnElementType::Float && type.bits == 32 && sizes.host() && sizes.elementCount() >= 2) {
        return truncatedExtent(op, sizes.host<float>()[0], outH) && truncatedExtent(op, sizes.host<float>()[1], outW);
    }
    const std::int32_t* values = int32Content(op, sizes, 1, 2);
    if (!values)
        return false;
    outH = values[0];
    outW = values[1];
    return true;
}

} // namespace

bool CMnInterpSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* interp = shapeParameters<MnNet::Interp>(op);
    if (!interp || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    const int rank = input.dimensions();
    if (rank < 4)
        return false;
    std::vector<int> extents = input.shape();
    if (inputs.size() == 2 && inputs[1]->dimensions() >= 1 && inputs[1]->extent(0) == rank) {
        const std::int32_t* shape = int32Content(op, *inputs[1], 1, rank);
        if (!shape)
            return false;
        for (int i = 2; i < rank; ++i)
            extents[static_cast<std::size_t>(i)] = shape[i];
        return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
    }
    const int heightAxis = spatialHeightAxis(input.format());
    std::int64_t outH = 0;
    std::int64_t outW = 0;
    if (inputs.size() == 1) {
        outH = interp->outputHeight();
        outW = interp->outputWidth();
        if ((outH == 0 || outW == 0)
            && !(truncatedExtent(op, static_cast<float>(input.extent(heightAxis)) * interp->heightScale(), outH)
                && truncatedExtent(
                    op, static_cast<float>(input.extent(heightAxis + 1)) * interp->widthScale(), outW)))
            return false;
    } else if (!targetPlane(op, *inputs[1], outH, outW)) {
        return false;
    }
    if (!spatialExtentFits(op, outH) || !spatialExtentFits(op, outW))
        return false;
    const std::size_t planeAxis = input.format() == CMnDimensionFormat::NHWC ? 1 : 2;
    extents[planeAxis] = static_cast<int>(outH);
    extents[planeAxis + 1] = static_cast<int>(outW);
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
