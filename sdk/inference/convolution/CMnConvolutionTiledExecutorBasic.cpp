#include "CMnConvolutionTiledExecutorBasic.h"

#include "CMnThreadPool.h"
#include "MnInputTypes_p.h"
#include "MnMatMulTileShape.h"
#include "NetModel_generated.h"
#include "SMnCoreKernels.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The first kernel tap of a window starting at `source` that lands inside [0, extent), and one past
// the last.
std::pair<int, int> tiledTapRange(int source, int extent, int dilate, int kernel)
{
    return { std::max(0, (dilate - source - 1) / dilate), std::min(kernel, (extent + dilate - source - 1) / dilate) };
}

// The pixels [first, last) of a run of `count` whose input column, base + i * stride, lies in
// [0, extent).
std::pair<int, int> tiledPixelRange(int base, int stride, int extent, int count)
{
    const auto ceilDiv = [stride](int value) { return value > 0 ? (value + stride - 1) / stride : -(-value / stride); };
    const int first = std::clamp(ceilDiv(-base), 0, count);
    return { first, std::clamp(ceilDiv(extent - base), first, count) };
}

// The channels of `pixels` C4 units from `from` on, `pixelStride` floats apart, into the packed rows
// of one kernel position from column `packed` on: its input channels, eP columns each, as the
// weights' rows. 4 pixels' units at a time are transposed into them; padding lanes of the last block
// have no row.
void packTapColumns(float* packed, std::size_t eP, const float* from, int pixels, std::size_t pixelStride, int channels,
    std::size_t sourceBlockStride)
{
    for (int block = 0; 4 * block < channels; ++block, from += sourceBlockStride) {
        const int lanes = std::min(4, channels - 4 * block);
        float* rows = packed + static_cast<std::size_t>(4 * block) * eP;
        int i = 0;
        for (; i + 4 <= pixels; i += 4) {
            const float* unit = from + i * pixelStride;
            __m128 units[4] = { _mm_loadu_ps(unit), _mm_loadu_ps(unit + pixelStride),
                _mm_loadu_ps(unit + 2 * pixelStride), _mm_loadu_ps(unit + 3 * pixelStride) };
            _MM_TRANSPOSE4_PS(units[0], units[1], units[2], units[3]);
            for (int lane = 0; lane < lanes; ++lane)
                _mm_storeu_ps(rows + lane * eP + i, units[lane]);
        }
        for (; i < pixels; ++i) {
            const float* unit = from + i * pixelStride;
            for (int lane = 0; lane < lanes; ++lane)
                rows[lane * eP + i] = unit[lane];
        }
    }
}

} // namespace

CMnConvolutionTiledExecutorBasic::CMnConvolutionTiledExecutorBasic(
    const MnNet::Convolution2DCommon* common, CMnBackend* backend, int inputChannels, int outputChannels)
    : CMnCpuConvolution(common, backend)
    , m_inputChannels(inputChannels)
    , m_outputChannels(outputChannels)
    , m_eP(matMulTileShape(backend).e)
    , m_packedColumnBuffer(CMnTensor::createDevice({ 1, 1 }, kOperatorFloat, CMnDimensionFormat::NCHW))
{
}

CMnErrorCode CMnConvolutionTiledExecutorBasic::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    m_tileWorker = nullptr;
    CMnCpuConvolution::OnResize(inputs, outputs);
    CMnTensor* input = inputs[0];
    m_packedWeight = inputs[1]->host<float>();
    m_bias = inputs.size() > 2 ? inputs[2]->host<float>() : nullptr;
    CMnTensor* output = outputs[0];
    const int kernelX = common()->kernelX();
    const int kernelY = common()->kernelY();
    const int icC4 = (m_inputChannels + 3) / 4;
    const int taps = kernelX * kernelY;
    const int plane = output->extent(2) * output->extent(3);
    const int tiles = (plane + m_eP - 1) / m_eP;
    const int threads = cpuBackend()->threadCount();

    // Each worker's packed tile starts a cache line of its own (the backend's buffers start one):
    // a row that ended inside a line, as 3 channels of 3x3 taps do, would have both cores write
    // that line at every tile.
    constexpr int kFloatsPerCacheLine = 16;
    const int packedFloats = m_inputChannels * taps * m_eP;
    m_packedColumnBuffer->setDimensions(2);
    m_packedColumnBuffer->setExtent(0, threads);
    m_packedColumnBuffer->setExtent(
        1, (packedFloats + kFloatsPerCacheLine - 1) / kFloatsPerCacheLine * kFloatsPerCacheLine);
    m_packedColumnBuffer->computeStrides();
    if (!backend()->OnAcquireBuffer(m_packedColumnBuffer.get(), CMnStorageType::Dynamic))
        return CMnErrorCode::OutOfMemory;
    // The pool keeps the memory for this execution until the run: later resizes may share it.
    backend()->OnReleaseBuffer(m_packedColumnBuffer.get(), CMnStorageType::Dynamic);

    m_matMulParameters
        = { static_cast<std::size_t>(m_eP) * sizeof(float), static_cast<std::size_t>(m_inputChannels) * taps,
              static_cast<std::size_t>(m_outputChannels), static_cast<std::size_t>(plane) * 4 * sizeof(float), 0, 0 };
    m_postParameters = getPostParameters();
    m_workerCount = std::min(threads, tiles);
    m_geometry = { kernelX, kernelY, common()->strideX(), common()->strideY(), common()->dilateX(), common()->dilateY(),
        input->extent(3), input->extent(2), output->extent(3), icC4 };
    const int batch = input->extent(0);
    m_tileWorker = [this, input, output, tiles, plane, batch](int worker) {
        for (int b = 0; b < batch; ++b) {
            const float* source = input->host<float>() + static_cast<std::size_t>(b) * input->stride(0);
            float* destination = output->host<float>() + static_cast<std::size_t>(b) * output->stride(0);
            // One run of consecutive tiles a worker: its reads stream along the input rows, and the
            // next layer's worker of the same index reads mostly what it wrote.
            const SMnTaskRun run = MnTaskRun(tiles, worker, m_workerCount);
            for (int x = static_cast<int>(run.first); x < run.end; ++x)
                runTile(worker, source, destination, x * m_eP, std::min(m_eP, plane - x * m_eP));
        }
    };
    return CMnErrorCode::NoError;
}

void CMnConvolutionTiledExecutorBasic::runTile(
    int worker, const float* source, float* destination, int start, int count) const
{
    const STiledGeometry& g = m_geometry;
    float* packed
        = m_packedColumnBuffer->host<float>() + static_cast<std::size_t>(worker) * m_packedColumnBuffer->stride(0);
    const std::size_t tapStride = static_cast<std::size_t>(m_inputChannels) * m_eP;
    // Taps outside the image stay 0; the products read no column past count, so a tile whose taps
    // all lie inside the image writes every value they read.
    if (tileTouchesBorder(start, count))
        std::memset(packed, 0, static_cast<std::size_t>(m_packedColumnBuffer->stride(0)) * sizeof(float));
    const std::size_t sourceBlockStride = static_cast<std::size_t>(g.inputWidth) * g.inputHeight * 4;
    const std::size_t pixelStride = static_cast<std::size_t>(g.strideX) * 4;
    int xFirst = start % g.outputWidth;
    int remain = count;
    int column = 0;
    for (int oy = start / g.outputWidth; remain > 0; ++oy) {
        const int step = std::min(g.outputWidth - xFirst, remain);
        const int sy = oy * g.strideY - padY();
        const auto ky = tiledTapRange(sy, g.inputHeight, g.dilateY, g.kernelY);
        // Tap by tap, a row's pixels fill consecutive columns of the packed rows from one input row.
        for (int x = 0; x < g.kernelX; ++x) {
            const int base = xFirst * g.strideX - padX() + x * g.dilateX;
            const auto pixels = tiledPixelRange(base, g.strideX, g.inputWidth, step);
            if (pixels.second == pixels.first)
                continue;
            const int sx = base + pixels.first * g.strideX;
            for (int y = ky.first; y < ky.second; ++y)
                packTapColumns(packed + (y * g.kernelX + x) * tapStride + column + pixels.first,
                    static_cast<std::size_t>(m_eP),
                    source + (static_cast<std::ptrdiff_t>(sy + y * g.dilateY) * g.inputWidth + sx) * 4,
                    pixels.second - pixels.first, pixelStride, m_inputChannels, sourceBlockStride);
        }
        xFirst = 0;
        remain -= step;
        column += step;
    }
    const SMnCoreKernels& kernels = *cpuBackend()->floatKernels();
    float* target = destination + static_cast<std::size_t>(start) * 4;
    if (count == m_eP)
        kernels.packedMatMul(
            target, packed, m_packedWeight, m_matMulParameters.data(), nullptr, m_postParameters.data(), m_bias);
    else
        kernels.packedMatMulRemain(target, packed, m_packedWeight, static_cast<std::size_t>(count),
            m_matMulParameters.data(), nullptr, m_postParameters.data(), m_bias);
}

bool CMnConvolutionTiledExecutorBasic::tileTouchesBorder(int start, int count) const
{
    const STiledGeometry& g = m_geometry;
    const int rowFirst = start / g.outputWidth;
    const int rowLast = (start + count - 1) / g.outputWidth;
    const int columnFirst = rowFirst == rowLast ? start % g.outputWidth : 0;
    const int columnLast = rowFirst == rowLast ? (start + count - 1) % g.outputWidth : g.outputWidth - 1;
    auto clipped = [](std::pair<int, int> range, int kernel) { return range.first > 0 || range.second < kernel; };
    return clipped(tiledTapRange(rowFirst * g.strideY - padY(), g.inputHeight, g.dilateY, g.kernelY), g.kernelY)
        || clipped(tiledTapRange(rowLast * g.strideY - padY(), g.inputHeight, g.dilateY, g.kernelY), g.kernelY)
        || clipped(tiledTapRange(columnFirst * g.strideX - padX(), g.inputWidth, g.dilateX, g.kernelX), g.kernelX)
        || clipped(tiledTapRange(columnLast * g.strideX - padX(), g.inputWidth, g.dilateX, g.kernelX), g.kernelX);
}

CMnErrorCode CMnConvolutionTiledExecutorBasic::OnExecute(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&)
{
    // By reference: a copy of the worker would allocate at every run.
    if (m_tileWorker)
        cpuBackend()->pool().runTask({ std::ref(m_tileWorker), m_workerCount });
    return CMnErrorCode::NoError;
}
