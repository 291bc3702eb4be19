/*
 * Derives a convolution's output plane from input size, dilated kernel, stride and padding mode.
 * The parameters are validated first, because the formulas divide by the strides and assume
 * positive sizes. Extents are computed in 64 bits and narrowed only after the range checks; batch
 * and any extents past the fourth are copied from the input.
 */
#include "CMnConvolutionSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "MnSpatialShape_p.h"

bool CMnConvolutionSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::Convolution2D>(op);
    if (!parameters || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const MnNet::Convolution2DCommon* common = parameters->common();
    if (!common) {
        VxcLogf("Op %s has no common convolution parameters!", shapeOpName(op));
        return false;
    }
    const CMnTensor& input = *inputs[0];
    if (input.format() != CMnDimensionFormat::NC4HW4 || input.dimensions() < 4 || input.extent(2) <= 0
        || input.extent(3) <= 0)
        return false;
    // Only plain Convolution is checked against the channel count, and a count of 0 in the model
    // turns the check off.
    if (op->type() == MnNet::OpType::Convolution && common->inputCount() > 0
        && common->inputCount() != input.extent(1)) {
        VxcLogf("Error for compute convolution shape, need channel = %d, input channel = %d", common->inputCount(),
            input.extent(1));
        return false;
    }
    if (!positiveSpatialValues(op,
            { common->kernelX(), common->kernelY(), common->strideX(), common->strideY(), common->dilateX(),
                common->dilateY(), common->outputCount() },
            "kernel sizes, strides, dilations and the output channel count"))
        return false;
    // The executions pad by these fields in every mode, not only the explicit one.
    if (common->padX() < 0 || common->padY() < 0) {
        VxcLogf("Op %s: negative padding!", shapeOpName(op));
        return false;
    }
    // The span a dilated kernel covers: size 3 with dilation 2 reaches over 2 * 2 + 1 = 5
    // positions.
    const std::int64_t kernelW = static_cast<std::int64_t>(common->dilateX()) * (common->kernelX() - 1) + 1;
    const std::int64_t kernelH = static_cast<std::int64_t>(common->dilateY()) * (common->kernelY() - 1) + 1;
    if (!spatialExtentFits(op, kernelW) || !spatialExtentFits(op, kernelH))
        return false;
    const std::int64_t height = input.extent(2);
    const std::int64_t width = input.extent(3);
    const int strideX = common->strideX();
    const int strideY = common->strideY();
    std::int64_t outH = 0;
    std::int64_t outW = 0;
    switch (common->padMode()) {
    // Rounds up and depends only on size and stride: 7 with stride 2 gives (7 + 1) / 2 = 4.
    case MnNet::PadMode::SAME:
        outH = (height + strideY - 1) / strideY;
        outW = (width + strideX - 1) / strideX;
        break;
    // No padding: 7 with kernel 3 and stride 2 gives (7 - 3 + 2) / 2 = 3. A kernel wider than the
    // plane comes to 0 or less.
    case MnNet::PadMode::VALID:
        outH = (height - kernelH + strideY) / strideY;
        outW = (width - kernelW + strideX) / strideX;
        break;
    default: {
        std::int64_t paddedH = 0;
        std::int64_t paddedW = 0;
        if (!paddedExtents(op, common->pads(), common->padX(), common->padY(), height, width, paddedH, paddedW))
            return false;
        // Floor division: a kernel wider than the padded plane leaves no output position.
        const std::int64_t reachH = paddedH - kernelH;
        const std::int64_t reachW = paddedW - kernelW;
        // A padded height of 9 with kernel 3 and stride 2 has a reach of 6 and gives 4. The test
        // for a negative reach is needed because C++ division rounds towards zero: -1 / 2 + 1
        // would give 1 position instead of none.
        outH = reachH < 0 ? 0 : reachH / strideY + 1;
        outW = reachW < 0 ? 0 : reachW / strideX + 1;
        break;
    }
    }
    if (!spatialExtentFits(op, outH) || !spatialExtentFits(op, outW))
        return false;
    std::vector<int> extents = input.shape();
    extents[1] = common->outputCount();
    extents[2] = static_cast<int>(outH);
    extents[3] = static_cast<int>(outW);
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
