/*
 * Filters int8 planes four channels at a time through the backend's int8 kernel table.
 * Construction repacks the weights and fills the bias and scale tables, resize records the
 * geometry and the number of shares, and execute runs filterGroup over the groups of each share.
 * Within a group the clipped border units go first, then the interior rows, and the activation
 * passes over the finished plane last. filterGroup only reads the members, so shares can run side
 * by side after a resize.
 */
#include "CMnCpuDepthwiseConvInt8_p.h"

#include "CMnThreadPool.h"
#include "MnConvolutionChecks_p.h"
#include "MnInputTypes_p.h"
#include "MnOpParameters_p.h"
#include "SMnInt8Kernels.h"

#include <algorithm>

namespace {

constexpr CMnElementType kDepthwiseInt8Element { CMnElementType::SignedInt, 8, 1 };

} // namespace

// The creator must have checked the common and quantized tables, which are read here without a
// test. ReLU and ReLU6 both lead to the same reluInt8 pass.
CMnCpuDepthwiseConvInt8::CMnCpuDepthwiseConvInt8(CMnBackend* backend, const MnNet::Convolution2D& convolution)
    : CMnCpuConvolution(convolution.common(), backend)
    , m_relu(convolution.common()->relu() || convolution.common()->relu6())
    , m_fast3x3(convolution.common()->kernelX() == 3 && convolution.common()->kernelY() == 3
          && convolution.common()->dilateX() == 1 && convolution.common()->dilateY() == 1
          && convolution.common()->strideX() == 1)
    , m_weights(backend,
          { (convolution.common()->outputCount() + 3) / 4,
              convolution.common()->kernelX() * convolution.common()->kernelY() * 4 },
          kDepthwiseInt8Element)
    , m_channels(backend, *convolution.symmetricQuan(), convolution.common()->outputCount())
{
    if (!m_weights.valid() || !m_channels.valid()) {
        setInvalid();
        return;
    }
    const MnNet::Convolution2DCommon& c = *convolution.common();
    const int positions = c.kernelX() * c.kernelY();
    const std::int8_t* source = convolution.symmetricQuan()->weight()->data();
    std::int8_t* weights = m_weights.host<std::int8_t>();
    // Turns one kernel per channel into groups of four interleaved channels. Channel 5, position 2
    // of a 3 x 3 kernel moves from source index 47 to index 45, that is (1 * 9 + 2) * 4 + 1.
    for (int i = 0; i < c.outputCount(); ++i)
        for (int k = 0; k < positions; ++k)
            weights[(static_cast<std::size_t>(i / 4) * positions + k) * 4 + i % 4]
                = source[static_cast<std::size_t>(i) * positions + k];
}

CMnErrorCode CMnCpuDepthwiseConvInt8::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnCpuConvolution::OnResize(inputs, outputs);
    if (!channelsMatch(*common(), *inputs[0]))
        return CMnErrorCode::InvalidValue;
    m_geometry = depthwiseGeometry(*common(), padX(), padY(), *inputs[0], *outputs[0]);
    m_shares = std::max(1, std::min(m_geometry.groups, cpuBackend()->threadCount()));
    return CMnErrorCode::NoError;
}

void CMnCpuDepthwiseConvInt8::filterGroup(std::int8_t* destination, const std::int8_t* source, int z) const
{
    const SDepthwiseGeometry& g = m_geometry;
    const SMnInt8Kernels& kernels = *cpuBackend()->int8Kernels();
    const std::ptrdiff_t sourcePlane = static_cast<std::ptrdiff_t>(g.inW) * g.inH * 4;
    const std::ptrdiff_t destinationPlane = static_cast<std::ptrdiff_t>(g.outW) * g.outH * 4;
    std::int8_t* dst = destination + z * destinationPlane;
    const std::int8_t* src = source + z * sourcePlane;
    const std::int8_t* weight = m_weights.host<std::int8_t>() + static_cast<std::ptrdiff_t>(z) * g.kernelX * g.kernelY * 4;
    const std::int32_t* bias = m_channels.bias.host<std::int32_t>() + 4 * z;
    const float* scale = m_channels.scale.host<float>() + 4 * z;
    // Distances in int8 elements, four lanes to a position: dilateY 2 on an input 10 wide gives a
    // row step of 80.
    const std::size_t dilateXStride = static_cast<std::size_t>(g.dilateX) * 4;
    const std::size_t dilateYStride = static_cast<std::size_t>(g.inW) * g.dilateY * 4;
    forEachBorderUnit(g, [&](int x, int y) {
        const int sx = x * g.strideX - g.padX;
        const int sy = y * g.strideY - g.padY;
        const STapRange rows = insideTaps(sy, g.dilateY, g.kernelY, g.inH);
        const STapRange columns = insideTaps(sx, g.dilateX, g.kernelX, g.inW);
        // With no tap inside, the kernel sums nothing and gives the requantized bias.
        const std::ptrdiff_t cell = rows.end > rows.first && columns.end > columns.first
            ? (static_cast<std::ptrdiff_t>(sy + rows.first * g.dilateY) * g.inW + sx + columns.first * g.dilateX) * 4
            : 0;
        // The kernel gets just the taps inside the input: source and weight both start at the
        // first inside tap and the counts shrink to match, while the weight row step stays a full
        // kernel row.
        kernels.depthwiseInt8Unit(dst + (static_cast<std::ptrdiff_t>(y) * g.outW + x) * 4, src + cell,
            weight + (rows.first * g.kernelX + columns.first) * 4, bias,
            static_cast<std::size_t>(columns.end - columns.first), static_cast<std::size_t>(rows.end - rows.first),
            static_cast<std::size_t>(g.kernelX) * 4, dilateXStride, dilateYStride, scale);
    });
    if (g.left < g.right) {
        const std::size_t width = static_cast<std::size_t>(g.right - g.left);
        for (int y = g.top; y < g.bottom; ++y) {
            // The window at g.left starts at or after row 0 and column 0, so the whole line runs
            // unclipped from here.
            const std::int8_t* row = src
                + (static_cast<std::ptrdiff_t>(y * g.strideY - g.padY) * g.inW + g.left * g.strideX - g.padX) * 4;
            std::int8_t* out = dst + (static_cast<std::ptrdiff_t>(y) * g.outW + g.left) * 4;
            // The 3 x 3 kernel isn't told the kernel size, column stride or column dilation, which
            // m_fast3x3 has pinned. strideY is free, because row is worked out anew for each
            // output line.
            if (m_fast3x3)
                kernels.depthwiseInt8Line3x3(out, row, weight, bias, width, dilateYStride, scale);
            else
                kernels.depthwiseInt8Line(out, row, weight, bias, width, static_cast<std::size_t>(g.strideX) * 4,
                    static_cast<std::size_t>(g.kernelX), static_cast<std::size_t>(g.kernelY), dilateXStride,
                    dilateYStride, scale);
        }
    }
    // Has to follow both the border and the interior. The count is in int8 lanes, so it covers the
    // padding channels of the last group as well.
    if (m_relu)
        kernels.reluInt8(dst, dst, static_cast<std::size_t>(destinationPlane));
}

CMnErrorCode CMnCpuDepthwiseConvInt8::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    for (int n = 0; n < input.extent(0); ++n) {
        const std::int8_t* source = input.host<std::int8_t>() + static_cast<std::ptrdiff_t>(n) * input.stride(0);
        std::int8_t* destination = output.host<std::int8_t>() + static_cast<std::ptrdiff_t>(n) * output.stride(0);
        // With 6 groups and 4 shares, share 1 filters groups 1 and 5, so no two shares write the
        // same plane.
        cpuBackend()->pool().runTask({ [&](int share) {
                                          for (int z = share; z < m_geometry.groups; z += m_shares)
                                              filterGroup(destination, source, z);
                                      },
            m_shares });
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuDepthwiseConvInt8Creator::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& /*outputs*/, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* convolution = opParameters<MnNet::Convolution2D>(op);
    // The order matters: the weight count and the channel check dereference the common table, so
    // hasConvolutionCommon has to pass first.
    if (!convolution || !hasConvolutionCommon(op, *convolution) || !hasInputOfType(op, inputs, kOperatorInt8)
        || !hasQuantizedTables(op, *convolution, depthwiseWeightCount(*convolution->common()))
        || !inputChannelsMatch(op, *convolution->common(), inputs))
        return nullptr;
    return new CMnCpuDepthwiseConvInt8(backend, *convolution);
}
