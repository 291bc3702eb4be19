#include "CMnCpuConvInt8_p.h"

#include "CMnThreadPool.h"
#include "MnConvolutionChecks_p.h"
#include "MnDepthwiseGeometry.h"
#include "MnInputTypes_p.h"
#include "MnOpParameters_p.h"
#include "SMnInt8Kernels.h"
#include "SMnMatrixKernels.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr CMnElementType kConvInt8Element { CMnElementType::SignedInt, 8, 1 };

int convInt8Units(const MnNet::Convolution2DCommon& common, int inputChannels)
{
    return (common.kernelY() * common.kernelX() * ((inputChannels + 3) / 4) + 3) / 4;
}

// Where share's run of count items begins: consecutive runs, of sizes differing by at most one.
int convInt8RunStart(int share, int count, int shares)
{
    return static_cast<int>(static_cast<std::int64_t>(share) * count / shares);
}

} // namespace

CMnCpuConvInt8::CMnCpuConvInt8(CMnBackend* backend, const MnNet::Convolution2D& convolution, int inputChannels)
    : CMnCpuConvolution(convolution.common(), backend)
    , m_outputGroups((convolution.common()->outputCount() + 3) / 4)
    , m_relu(convolution.common()->relu() || convolution.common()->relu6())
    , m_weights(backend, { m_outputGroups, convInt8Units(*convolution.common(), inputChannels) * 64 }, kConvInt8Element)
    , m_channels(backend, *convolution.symmetricQuan(), convolution.common()->outputCount())
{
    const MnNet::Convolution2DCommon& c = *convolution.common();
    m_record = { c.kernelX(), c.kernelY(), c.strideX(), c.strideY(), c.dilateX(), c.dilateY() };
    m_record.ic4 = (inputChannels + 3) / 4;
    m_record.units = convInt8Units(c, inputChannels);
    m_pairable1x1 = c.kernelX() == 1 && c.kernelY() == 1 && c.strideX() == 1 && c.strideY() == 1
        && m_record.ic4 % 2 == 0;
    if (!m_weights.valid() || !m_channels.valid()) {
        setInvalid();
        return;
    }
    // Output group j / 4, lane j % 4, at the depth index of (kernel position k, input channel i).
    const int positions = c.kernelX() * c.kernelY();
    const std::int8_t* source = convolution.symmetricQuan()->weight()->data();
    std::int8_t* weights = m_weights.host<std::int8_t>();
    for (int j = 0; j < c.outputCount(); ++j)
        for (int i = 0; i < inputChannels; ++i)
            for (int k = 0; k < positions; ++k) {
                const int depth = (k * m_record.ic4 + i / 4) * 4 + i % 4;
                const std::size_t unit = static_cast<std::size_t>(depth / 16);
                weights[(static_cast<std::size_t>(j / 4) * m_record.units + unit) * 64 + (j % 4) * 16 + depth % 16]
                    = source[(static_cast<std::size_t>(j) * inputChannels + i) * positions + k];
            }
}

CMnErrorCode CMnCpuConvInt8::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnCpuConvolution::OnResize(inputs, outputs);
    const CMnTensor& input = *inputs[0];
    const CMnTensor& output = *outputs[0];
    if ((input.extent(1) + 3) / 4 != m_record.ic4)
        return CMnErrorCode::InvalidValue;
    m_record.padX = padX();
    m_record.padY = padY();
    m_fast1x1 = m_pairable1x1 && padX() == 0 && padY() == 0;
    m_record.inH = input.extent(2);
    m_record.inW = input.extent(3);
    m_record.outH = output.extent(2);
    m_record.outW = output.extent(3);
    m_record.tiles = (m_record.outW * m_record.outH + 3) / 4;
    m_record.shares = std::min(m_record.tiles, std::max(1, cpuBackend()->threadCount()));
    m_gather.reset(CMnTensor::createDevice({ m_record.shares, 4, m_record.units * 16 }, kConvInt8Element,
        CMnDimensionFormat::NCHW));
    m_tileOutput.reset(
        CMnTensor::createDevice({ m_record.shares, 4, m_outputGroups * 4 }, kConvInt8Element, CMnDimensionFormat::NCHW));
    m_pixelMajor.reset(CMnTensor::createDevice({ m_fast1x1 ? 1 : m_record.inH * m_record.inW, m_record.ic4 * 4 },
        kConvInt8Element, CMnDimensionFormat::NCHW));
    for (CMnTensor* scratch : { m_gather.get(), m_tileOutput.get(), m_pixelMajor.get() }) {
        if (!backend()->OnAcquireBuffer(scratch, CMnStorageType::Dynamic))
            return CMnErrorCode::OutOfMemory;
    }
    for (CMnTensor* scratch : { m_gather.get(), m_tileOutput.get(), m_pixelMajor.get() })
        backend()->OnReleaseBuffer(scratch, CMnStorageType::Dynamic);
    return CMnErrorCode::NoError;
}

void CMnCpuConvInt8::gatherTile(std::int8_t* gather, const std::int8_t* source, int firstPixel, int count) const
{
    // A copy, so that the byte stores into the gather, which may alias anything, do not make every
    // count and step be read again from the member.
    const SRecord r = m_record;
    const std::ptrdiff_t sourcePlane = static_cast<std::ptrdiff_t>(r.inW) * r.inH * 4;
    if (m_fast1x1) {
        // Every pixel is its own window: two channel groups at a time, half a unit each. The pixels
        // past a partial tile are left as they are; their products are never copied out.
        const int pairs = r.ic4 / 2;
        if (pairs % 2 == 1)
            std::memset(gather + (r.units - 1) * 64, 0, 64);
        for (int p = 0; p < count; ++p) {
            const std::int8_t* cell = source + static_cast<std::ptrdiff_t>(firstPixel + p) * 4;
            for (int j = 0; j < pairs; ++j) {
                std::int8_t* half = gather + (j / 2) * 64 + p * 16 + 8 * (j % 2);
                std::memcpy(half, cell + 2 * j * sourcePlane, 4);
                std::memcpy(half + 4, cell + (2 * j + 1) * sourcePlane, 4);
            }
        }
        return;
    }
    std::memset(gather, 0, static_cast<std::size_t>(r.units) * 64);
    const std::ptrdiff_t pixelBytes = static_cast<std::ptrdiff_t>(r.ic4) * 4;
    for (int p = 0; p < count; ++p) {
        const int pixel = firstPixel + p;
        const int sx = (pixel % r.outW) * r.strideX - r.padX;
        const int sy = (pixel / r.outW) * r.strideY - r.padY;
        const STapRange rows = insideTaps(sy, r.dilateY, r.kernelY, r.inH);
        const STapRange columns = insideTaps(sx, r.dilateX, r.kernelX, r.inW);
        for (int ky = rows.first; ky < rows.end; ++ky)
            for (int kx = columns.first; kx < columns.end; ++kx) {
                const std::int8_t* cell
                    = source + (static_cast<std::ptrdiff_t>(sy + ky * r.dilateY) * r.inW + sx + kx * r.dilateX) * pixelBytes;
                // Four groups at a time where they fill one unit of the gather (fixed sizes, so that
                // the copies are single moves).
                const int firstGroup = (ky * r.kernelX + kx) * r.ic4;
                for (int c = 0; c < r.ic4;) {
                    const int group = firstGroup + c;
                    std::int8_t* slot = gather + (group / 4) * 64 + p * 16 + (group % 4) * 4;
                    if (group % 4 == 0 && c + 4 <= r.ic4) {
                        std::memcpy(slot, cell + 4 * c, 16);
                        c += 4;
                    } else {
                        std::memcpy(slot, cell + 4 * c, 4);
                        c += 1;
                    }
                }
            }
    }
}

void CMnCpuConvInt8::copyPixelMajor(std::int8_t* pixels, const std::int8_t* source, int share) const
{
    const SRecord r = m_record;
    const int count = r.inW * r.inH;
    const std::ptrdiff_t sourcePlane = static_cast<std::ptrdiff_t>(count) * 4;
    const int end = convInt8RunStart(share + 1, count, r.shares);
    for (int pixel = convInt8RunStart(share, count, r.shares); pixel < end; ++pixel) {
        for (int c = 0; c < r.ic4; ++c)
            std::memcpy(pixels + (static_cast<std::ptrdiff_t>(pixel) * r.ic4 + c) * 4,
                source + c * sourcePlane + static_cast<std::ptrdiff_t>(pixel) * 4, 4);
    }
}

CMnErrorCode CMnCpuConvInt8::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    const SRecord& r = m_record;
    const SMnMatrixKernels& matrix = *cpuBackend()->matrixKernels();
    const std::size_t destinationPlane = static_cast<std::size_t>(r.outW) * r.outH * 4;
    const int pixels = r.outW * r.outH;
    for (int n = 0; n < input.extent(0); ++n) {
        const std::int8_t* source = input.host<std::int8_t>() + static_cast<std::ptrdiff_t>(n) * input.stride(0);
        std::int8_t* destination = output.host<std::int8_t>() + static_cast<std::ptrdiff_t>(n) * output.stride(0);
        if (!m_fast1x1) {
            std::int8_t* pixels = m_pixelMajor->host<std::int8_t>();
            cpuBackend()->pool().runTask({ [&](int share) { copyPixelMajor(pixels, source, share); }, r.shares });
            source = pixels;
        }
        cpuBackend()->pool().runTask({ [&](int share) {
                                          std::int8_t* gather = m_gather->host<std::int8_t>() + share * r.units * 64;
                                          std::int8_t* tile = m_tileOutput->host<std::int8_t>() + share * 16 * m_outputGroups;
                                          // A run of consecutive tiles per share: interleaved tiles would have
                                          // both threads writing the same cache lines of every output plane.
                                          const int end = convInt8RunStart(share + 1, r.tiles, r.shares);
                                          for (int f = convInt8RunStart(share, r.tiles, r.shares); f < end; ++f) {
                                              const int count = std::min(4, pixels - 4 * f);
                                              gatherTile(gather, source, 4 * f, count);
                                              if (count == 4) {
                                                  matrix.gemmInt8Tile(destination + 16 * f, gather, m_weights.host<std::int8_t>(),
                                                      m_channels.bias.host<std::int32_t>(), m_channels.scale.host<float>(),
                                                      r.units, destinationPlane, m_outputGroups);
                                                  continue;
                                              }
                                              matrix.gemmInt8Tile(tile, gather, m_weights.host<std::int8_t>(),
                                                  m_channels.bias.host<std::int32_t>(), m_channels.scale.host<float>(), r.units,
                                                  16, m_outputGroups);
                                              for (int o = 0; o < m_outputGroups; ++o)
                                                  std::memcpy(destination + o * destinationPlane + 16 * f, tile + 16 * o,
                                                      static_cast<std::size_t>(count) * 4);
                                          }
                                      },
            r.shares });
        if (!m_relu)
            continue;
        const int shares = std::min(m_outputGroups, std::max(1, cpuBackend()->threadCount()));
        const auto relu = cpuBackend()->int8Kernels()->reluInt8;
        cpuBackend()->pool().runTask({ [&](int share) {
                                          for (int o = share; o < m_outputGroups; o += shares)
                                              relu(destination + o * destinationPlane, destination + o * destinationPlane,
                                                  destinationPlane);
                                      },
            shares });
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuConvInt8Creator::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& /*outputs*/, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* convolution = opParameters<MnNet::Convolution2D>(op);
    if (!convolution || !hasConvolutionCommon(op, *convolution) || !hasInputOfType(op, inputs, kOperatorInt8)
        || inputs[0]->dimensions() < 4)
        return nullptr;
    const MnNet::Convolution2DCommon& common = *convolution->common();
    const int inputChannels = inputs[0]->extent(1);
    if (common.inputCount() > 0 && common.inputCount() != inputChannels) {
        VxcLogf("Op %s has %d input channels for %d!", modelOpName(op), inputChannels, common.inputCount());
        return nullptr;
    }
    const std::int64_t weightCount
        = valueCount({ common.outputCount(), inputChannels, common.kernelX(), common.kernelY() });
    if (!hasQuantizedTables(op, *convolution, weightCount))
        return nullptr;
    return new CMnCpuConvInt8(backend, *convolution, inputChannels);
}
