#include "CMnPoolSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "MnSpatialShape_p.h"

#include <algorithm>

namespace {

// The output extent along one axis of a padded extent; 0 where no window fits.
std::int64_t poolExtent(const MnNet::Pool& pool, std::int64_t padded, int kernel, int stride)
{
    const std::int64_t window = std::min<std::int64_t>(padded, kernel);
    switch (pool.padType()) {
    case MnNet::PoolPadType::SAME:
        return (padded + stride - 1) / stride;
    case MnNet::PoolPadType::VALID:
        return (padded - window + stride) / stride;
    default:
        return pool.ceilModel() ? (padded - window + stride - 1) / stride + 1 : (padded - window) / stride + 1;
    }
}

} // namespace

bool CMnPoolSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* pool = shapeParameters<MnNet::Pool>(op);
    if (!pool || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    if (input.format() != CMnDimensionFormat::NC4HW4 || input.dimensions() < 4)
        return false;
    std::vector<int> extents = input.shape();
    const int heightAxis = spatialHeightAxis(input.format());
    std::int64_t outH = 1;
    std::int64_t outW = 1;
    if (!pool->isGlobal()) {
        if (pool->padType() != MnNet::PoolPadType::CAFFE && (pool->padX() != 0 || pool->padY() != 0)) {
            VxcLogf("tensorflow mode pool should not have explicit pad value!");
            return false;
        }
        if (!positiveSpatialValues(op, { pool->kernelX(), pool->kernelY(), pool->strideX(), pool->strideY() },
                "pooling windows and strides"))
            return false;
        std::int64_t paddedH = 0;
        std::int64_t paddedW = 0;
        if (!paddedExtents(op, pool->pads(), pool->padX(), pool->padY(), input.extent(heightAxis),
                input.extent(heightAxis + 1), paddedH, paddedW))
            return false;
        outH = poolExtent(*pool, paddedH, pool->kernelY(), pool->strideY());
        outW = poolExtent(*pool, paddedW, pool->kernelX(), pool->strideX());
        if (!spatialExtentFits(op, outH) || !spatialExtentFits(op, outW))
            return false;
    }
    extents[static_cast<std::size_t>(heightAxis)] = static_cast<int>(outH);
    extents[static_cast<std::size_t>(heightAxis) + 1] = static_cast<int>(outW);
    return setOutput(op, *outputs[0], extents, input.elementType(), CMnDimensionFormat::NC4HW4);
}
