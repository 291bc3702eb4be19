/*
 * Runs a square-kernel convolution by Winograd's method on data held in groups of four channels.
 * The constructor transforms the kernels once and shapes scratch tensors with a slice per worker,
 * OnResize acquires their memory, and OnExecute cuts the output blocks of one batch entry at a
 * time into tiles for the pool. A worker takes a tile through input transform, matrix products and
 * output transform within its own slice, so workers share only state they read and write separate
 * output blocks. A second pool pass then applies bias and post function.
 */
#include "CMnConvolutionWinograd.h"

#include "CMnThreadPool.h"
#include "CMnWinogradBuilder.h"
#include "MnInputTypes_p.h"
#include "MnMatMulTileShape.h"
#include "NetModel_generated.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Rounds the quotient up: winogradCeil(10, 4) is (10 + 3) / 4 = 3. It expects value >= 0 and unit
// > 0.
int winogradCeil(int value, int unit)
{
    return (value + unit - 1) / unit;
}

CMnRefPtr<CMnTensor> winogradScratch(const std::vector<int>& shape)
{
    return CMnRefPtr<CMnTensor>(CMnTensor::createDevice(shape, kOperatorFloat, CMnDimensionFormat::NCHW));
}

} // namespace

// The workers only read this; source and destination move to the next batch entry between pool
// runs.
struct CMnConvolutionWinograd::SWinogradRun {
    const float* source;
    float* destination;
    int iw, ih, ow, oh, icC4, ocC4;
    int wBlocks, blocks, tiles, threads;
    std::array<std::size_t, 6> fullTile;
    std::array<std::size_t, 6> tailTile;
};

// One r serves both axes and the output transform yields m neighbouring pixels, hence the square
// kernel and unit strides.
bool isWinogradEligible(const MnNet::Convolution2DCommon& common)
{
    return common.kernelX() == common.kernelY() && common.kernelY() > 1 && common.dilateX() == 1
        && common.dilateY() == 1 && common.strideX() == 1 && common.strideY() == 1;
}

int selectWinogradUnit(const MnNet::Convolution2DCommon& common, const CMnTensor& input, const CMnTensor& output,
    const CMnBackend* backend, int threads)
{
    const int ow = output.extent(3), oh = output.extent(2), oc = output.extent(1), ic = input.extent(1);
    const int r = common.kernelY();
    const int eP = matMulTileShape(backend).e;
    // More threads or a larger eP cap the block size: 32 x 32 pixels with eP 12 and 4 threads give
    // ceil(1024 / 48) = 22, whose root truncates to 4, so m = 6 is not tried.
    const int tilesPerThread = winogradCeil(ow * oh, eP * threads);
    const int maxUnit = std::max(2, std::min(8, static_cast<int>(std::sqrt(static_cast<float>(tilesPerThread)))));
    const float directCost = static_cast<float>(oh) * ow * ic * oc * r * r;
    float bestRate = 0.0f;
    int best = 0;
    for (int m = 2; m <= maxUnit; ++m) {
        // Transforms exist for alpha 4, 6 and 8: a 3 x 3 kernel can use m = 2, 4 or 6, a 5 x 5
        // kernel 2 or 4. With r above 7 even m = 2 is too large and the result is 0.
        const int alpha = m + r - 1;
        if ((alpha != 4 && alpha != 6 && alpha != 8) || !outputTransformFor(alpha, m))
            continue;
        const float alpha2 = static_cast<float>(alpha * alpha);
        const int blockCount = winogradCeil(ow, m) * winogradCeil(oh, m);
        // For 32 x 32 pixels, 64 channels each way and r = 3, m = 2 rates 2.16 - 0.21 = 1.94 and m
        // = 4 rates 3.81 - 0.48 = 3.33, so 4 wins if maxUnit allows it. Partly used edge blocks
        // cost as much as full ones.
        const float winogradCost = (2 * alpha2 * ic + alpha2 * ic * oc + static_cast<float>((m + alpha) * m * oc))
            * static_cast<float>(blockCount);
        const float penalty = alpha2 / static_cast<float>(r * r) * 0.12f;
        const float rate = directCost / winogradCost - penalty;
        if (rate > bestRate) {
            bestRate = rate;
            best = m;
        }
    }
    return bestRate < 1.0f ? 0 : best;
}

// Members initialise in declaration order, so m_alpha must stay declared before the two transforms
// looked up with it. The bias is rounded up to whole groups of four, 10 values to 12, because
// OnExecute steps through it by four.
CMnConvolutionWinograd::CMnConvolutionWinograd(const MnNet::Convolution2DCommon* common, const CMnTensor& input,
    const CMnTensor& output, CMnBackend* backend, const float* weights, std::size_t /*weightCount*/, const float* bias,
    std::size_t biasCount, int m)
    : CMnCpuConvolution(common, backend)
    , m_m(m)
    , m_alpha(m + common->kernelY() - 1)
    , m_inputChannels(input.extent(1))
    , m_outputChannels(output.extent(1))
    , m_eP(matMulTileShape(backend).e)
    , m_inputTransform(inputTransformFor(m_alpha))
    , m_outputTransform(outputTransformFor(m_alpha, m))
    , m_paddedBias(backend, { winogradCeil(static_cast<int>(biasCount), 4) * 4 }, kOperatorFloat)
{
    // An instance marked invalid here has neither scratch tensors nor weights, so it must not be
    // resized or run.
    if (!m_paddedBias.valid()) {
        setInvalid();
        return;
    }
    std::copy(bias, bias + biasCount, m_paddedBias.host<float>());
    // A worker's index selects its slice along the first extent, so a run must not use more
    // workers than counted here.
    const int threads = cpuBackend()->threadCount();
    const int icC4 = winogradCeil(m_inputChannels, 4), ocC4 = winogradCeil(m_outputChannels, 4);
    const int alpha2 = m_alpha * m_alpha;
    // A slice holds one full tile: the transformed input, then the products. The packed buffer
    // needs room for a single grid position, since runTiles packs and multiplies them one by one.
    m_tileBuffer = winogradScratch({ threads, m_eP, icC4 + ocC4, alpha2 * 4 });
    m_transformScratch = winogradScratch({ threads, 2, alpha2, 4 });
    m_packedTileBuffer = winogradScratch({ threads, m_eP * icC4 * 4 });

    const int r = common->kernelY();
    const int hP = matMulTileShape(backend).h;
    const int ocBlocks = winogradCeil(m_outputChannels, hP);
    m_transformedWeight = std::make_unique<CMnStaticTensor>(
        backend, std::vector<int> { alpha2, ocBlocks, m_inputChannels, 1, hP }, kOperatorFloat);
    if (!m_transformedWeight->valid()) {
        setInvalid();
        return;
    }
    // Step 1 and the scaling in G must match the fixed tables behind inputTransformFor and
    // outputTransformFor.
    const CMnWinogradBuilder builder(m, r, 1.0f, true);
    float* target = m_transformedWeight->host<float>();
    const std::size_t positionStride = static_cast<std::size_t>(ocBlocks) * m_inputChannels * hP;
    for (int o = 0; o < m_outputChannels; ++o)
        for (int c = 0; c < m_inputChannels; ++c) {
            const SMnMatrix transformed
                = builder.transformKernel(weights + (static_cast<std::size_t>(o) * m_inputChannels + c) * r * r);
            // Output channels are interleaved in groups of hP: with hP = 4, channel 10 goes to
            // group 2, lane 2. Position p is row * alpha + column, the order in which runTiles
            // stores the transformed input.
            float* at = target + (static_cast<std::size_t>(o / hP) * m_inputChannels + c) * hP + o % hP;
            for (int p = 0; p < alpha2; ++p)
                at[p * positionStride] = transformed.values[static_cast<std::size_t>(p)];
        }
}

CMnErrorCode CMnConvolutionWinograd::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnCpuConvolution::OnResize(inputs, outputs);
    CMnTensor* scratch[] = { m_tileBuffer.get(), m_packedTileBuffer.get(), m_transformScratch.get() };
    int acquired = 0;
    // Stops at the first refusal, and only what was obtained is released: if the second buffer
    // fails, acquired is 1 and the result is OutOfMemory.
    while (acquired < 3 && backend()->OnAcquireBuffer(scratch[acquired], CMnStorageType::Dynamic))
        ++acquired;
    // The pool keeps the memory for this execution until it has run.
    for (int i = 0; i < acquired; ++i)
        backend()->OnReleaseBuffer(scratch[i], CMnStorageType::Dynamic);
    return acquired == 3 ? CMnErrorCode::NoError : CMnErrorCode::OutOfMemory;
}

CMnErrorCode CMnConvolutionWinograd::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    SWinogradRun run {};
    run.iw = input.extent(3);
    run.ih = input.extent(2);
    run.ow = output.extent(3);
    run.oh = output.extent(2);
    run.icC4 = winogradCeil(input.extent(1), 4);
    run.ocC4 = winogradCeil(output.extent(1), 4);
    run.wBlocks = winogradCeil(run.ow, m_m);
    run.blocks = run.wBlocks * winogradCeil(run.oh, m_m);
    // A 30 x 30 output with m = 4 has 8 * 8 = 64 blocks; eP 12 makes 6 tiles, the last with 4
    // blocks. Eight threads would be cut to 6.
    run.tiles = winogradCeil(run.blocks, m_eP);
    run.threads = std::min(std::max(cpuBackend()->threadCount(), 1), run.tiles);
    const auto tail = static_cast<std::size_t>(run.blocks % m_eP);
    // Entry 3 is the byte distance between channel blocks of the product: the tile's block count
    // times 4 lanes of 4 bytes. A short tile is laid out by its real count and so needs its own
    // value.
    run.fullTile = { tail * 4, static_cast<std::size_t>(m_inputChannels), static_cast<std::size_t>(m_outputChannels),
        static_cast<std::size_t>(m_eP) * 16, 0, 0 };
    run.tailTile = run.fullTile;
    run.tailTile[3] = tail * 16;
    const PostFunction post = postFunction();
    const float* bias = m_paddedBias.host<float>();
    for (int b = 0; b < input.extent(0); ++b) {
        run.source = input.host<float>() + static_cast<std::size_t>(b) * input.stride(0);
        run.destination = output.host<float>() + static_cast<std::size_t>(b) * output.stride(0);
        // Both pool runs refer to the local run, and the second also touches pixels from other
        // workers' tiles, so the code depends on runTask returning only after its workers are
        // done.
        cpuBackend()->pool().runTask({ [this, &run](int worker) { runTiles(run, worker); }, run.threads });
        // Each worker adds the bias to the rows its own tiles mostly wrote, in every channel block: on
        // whole blocks each would read half its planes from the other core's cache.
        cpuBackend()->pool().runTask({ [&run, post, bias](int worker) {
                                          const SMnTaskRun rows = MnTaskRun(run.oh, worker, run.threads);
                                          const std::size_t plane = static_cast<std::size_t>(run.ow) * run.oh;
                                          const auto first = static_cast<std::size_t>(rows.first) * run.ow;
                                          const auto count = static_cast<std::size_t>(rows.end - rows.first) * run.ow;
                                          for (int z = 0; z < run.ocC4; ++z)
                                              post(run.destination + 4 * (plane * z + first), bias + 4 * z, count, 1);
                                      },
            run.threads });
    }
    return CMnErrorCode::NoError;
}

void CMnConvolutionWinograd::runTiles(const SWinogradRun& run, int worker) const
{
    const int alpha = m_alpha, m = m_m, alpha2 = alpha * alpha;
    float* tile = m_tileBuffer->host<float>() + static_cast<std::size_t>(worker) * m_tileBuffer->stride(0);
    float* packed
        = m_packedTileBuffer->host<float>() + static_cast<std::size_t>(worker) * m_packedTileBuffer->stride(0);
    float* mid0 = m_transformScratch->host<float>() + static_cast<std::size_t>(worker) * m_transformScratch->stride(0);
    float* mid1 = mid0 + m_transformScratch->stride(1);
    const SMnCoreKernels& kernels = *cpuBackend()->floatKernels();
    const float* weights = m_transformedWeight->host<float>();
    const std::size_t weightStride = static_cast<std::size_t>(m_transformedWeight->get()->stride(0));
    const std::size_t inputPlane = static_cast<std::size_t>(run.iw) * run.ih * 4;
    const std::size_t outputPlane = static_cast<std::size_t>(run.ow) * run.oh * 4;
    // One run of consecutive tiles a worker, as in the tiled convolution: the next layer's worker of
    // the same index then reads mostly what this one wrote.
    const SMnTaskRun tiles = MnTaskRun(run.tiles, worker, run.threads);
    for (int x = static_cast<int>(tiles.first); x < tiles.end; ++x) {
        const int first = x * m_eP;
        const int count = std::min(m_eP, run.blocks - first);
        // Strides follow count, not m_eP, so a short last tile is laid out without gaps.
        const int unitStep = run.icC4 * count * 4;
        const int zStep = count * 4;

        // B^T d B of every window of the tile, laid out [alpha^2][icC4][count][4].
        int colFirst = first % run.wBlocks;
        int remain = count;
        float* cursor = tile;
        for (int h = first / run.wBlocks; remain > 0; ++h) {
            const int step = std::min(run.wBlocks - colFirst, remain);
            const int sy0 = h * m - padY();
            // The part of the window that lies on the input, end exclusive. With m 4, alpha 6,
            // padding 1 and 30 rows, h = 0 starts at -1 and covers 1 to 6; h = 7 starts at 27 and
            // covers 0 to 3.
            const int yBegin = std::max(0, sy0) - sy0, yEnd = std::min(sy0 + alpha, run.ih) - sy0;
            for (int i = 0; i < step; ++i) {
                const int sx0 = (colFirst + i) * m - padX();
                const int xBegin = std::max(0, sx0) - sx0, xEnd = std::min(sx0 + alpha, run.iw) - sx0;
                const bool inside = xEnd - xBegin == alpha && yEnd - yBegin == alpha;
                float* out = cursor + 4 * i;
                for (int z = 0; z < run.icC4; ++z) {
                    const float* window
                        = run.source + z * inputPlane + (static_cast<std::ptrdiff_t>(sy0) * run.iw + sx0) * 4;
                    if (inside) {
                        // Results of a row go into a column of mid1, so the second pass also finds
                        // its inputs 4 floats apart.
                        for (int j = 0; j < alpha; ++j)
                            m_inputTransform(window + 4 * j * run.iw, mid1 + 4 * j, 4, 4 * alpha);
                    } else {
                        // Cells off the input must count as zero, and mid0 still holds earlier
                        // data.
                        std::fill(mid0, mid0 + alpha2 * 4, 0.0f);
                        // A window can miss the input altogether; without the width test a
                        // negative width would become a huge size_t length.
                        for (int yy = yBegin; yy < yEnd && xEnd > xBegin; ++yy)
                            std::memcpy(mid0 + 4 * (yy * alpha + xBegin), window + 4 * (run.iw * yy + xBegin),
                                4 * sizeof(float) * static_cast<std::size_t>(xEnd - xBegin));
                        for (int j = 0; j < alpha; ++j)
                            m_inputTransform(mid0 + 4 * j * alpha, mid1 + 4 * j, 4, 4 * alpha);
                    }
                    // Coefficient (k, j) lands at position k * alpha + j, with the tile's blocks
                    // side by side for the matrix product.
                    for (int j = 0; j < alpha; ++j)
                        m_inputTransform(mid1 + 4 * j * alpha, out + z * zStep + j * unitStep, 4, unitStep * alpha);
                }
            }
            colFirst = 0;
            remain -= step;
            cursor += 4 * step;
        }

        // One product over the input channels per grid position, laid out [alpha^2][ocC4][count][4].
        float* products = tile + static_cast<std::size_t>(count) * alpha2 * run.icC4 * 4;
        for (int p = 0; p < alpha2; ++p) {
            kernels.packMatMulA(packed, tile + static_cast<std::size_t>(p) * run.icC4 * 4 * count,
                static_cast<std::size_t>(count), static_cast<std::size_t>(run.icC4) * 4,
                static_cast<std::size_t>(count));
            float* product = products + static_cast<std::size_t>(p) * run.ocC4 * 4 * count;
            // Only the last tile can fall short of m_eP; it passes its count to the remainder
            // kernel.
            if (count == m_eP)
                kernels.packedMatMul(
                    product, packed, weights + p * weightStride, run.fullTile.data(), nullptr, nullptr, nullptr);
            else
                kernels.packedMatMulRemain(product, packed, weights + p * weightStride, static_cast<std::size_t>(count),
                    run.tailTile.data(), nullptr, nullptr, nullptr);
        }

        // A^T M A into the output, cut at its right and bottom edges.
        const int outUnitStep = run.ocC4 * count * 4;
        colFirst = first % run.wBlocks;
        remain = count;
        cursor = products;
        for (int h = first / run.wBlocks; remain > 0; ++h) {
            const int step = std::min(run.wBlocks - colFirst, remain);
            const int dy0 = h * m;
            // With m 4 and 30 rows, h = 7 starts at row 28 and yields 2 rows.
            const int yCount = std::min(dy0 + m, run.oh) - dy0;
            for (int i = 0; i < step; ++i) {
                const int dx0 = (colFirst + i) * m;
                const int xCount = std::min(dx0 + m, run.ow) - dx0;
                float* outStart = run.destination + 4 * (dx0 + static_cast<std::size_t>(dy0) * run.ow);
                const float* in = cursor + 4 * i;
                for (int z = 0; z < run.ocC4; ++z) {
                    float* zOut = outStart + z * outputPlane;
                    const float* zIn = in + z * zStep;
                    for (int j = 0; j < alpha; ++j)
                        m_outputTransform(zIn + j * outUnitStep, mid0 + j * m * 4, alpha * outUnitStep, 4);
                    // The transform writes m pixels a row, so a narrower block goes through mid1;
                    // written directly it would spill over the right edge. Surplus rows are simply
                    // not computed.
                    if (xCount == m) {
                        for (int j = 0; j < yCount; ++j)
                            m_outputTransform(mid0 + 4 * j, zOut + 4 * j * run.ow, 4 * m, 4);
                        continue;
                    }
                    for (int j = 0; j < yCount; ++j)
                        m_outputTransform(mid0 + 4 * j, mid1 + 4 * j * m, 4 * m, 4);
                    for (int yy = 0; yy < yCount; ++yy)
                        std::memcpy(zOut + 4 * yy * run.ow, mid1 + 4 * yy * m,
                            4 * sizeof(float) * static_cast<std::size_t>(xCount));
                }
            }
            colFirst = 0;
            remain -= step;
            cursor += 4 * step;
        }
    }
}
