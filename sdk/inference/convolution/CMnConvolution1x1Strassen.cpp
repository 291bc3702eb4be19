/*
 * Runs a 1x1 convolution as one large matrix product over pixels and channels. The constructor
 * packs the weights and pads the bias; OnResize lays out the matrices, splits the product into
 * units for the worker threads and has a Strassen computer plan each one. With batches, strides or
 * padding, the input is first gathered into one continuous matrix and the result scattered back
 * afterwards. OnExecute only replays that plan, through pointers fixed at resize, so the tensors'
 * buffers must stay where they were.
 */
#include "CMnConvolution1x1Strassen.h"

#include "CMnDynamicScratch.h"
#include "CMnThreadPool.h"
#include "MnInputTypes_p.h"
#include "MnMatMulTileShape.h"
#include "NetModel_generated.h"
#include "SMnCoreKernels.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>

namespace {

// The first output index whose window starts inside [0, extent), and the last; first > last when
// none does.
std::pair<int, int> strassen1x1InsideRange(int outputs, int stride, int pad, int extent)
{
    // With 5 outputs, stride 2, pad 1 and extent 7 the windows start at -1, 1, 3, 5 and 7; the
    // first and last fall outside, which leaves the range 1 to 3.
    int first = 0;
    while (first < outputs && first * stride - pad < 0)
        ++first;
    int last = outputs - 1;
    while (last >= first && last * stride - pad >= extent)
        --last;
    return { first, last };
}

} // namespace

// There is one bias value per output channel, so the bias count must not be zero: 2048 weights and
// 64 biases mean 32 input channels.
CMnConvolution1x1Strassen::CMnConvolution1x1Strassen(const MnNet::Convolution2DCommon* common, CMnBackend* backend,
    const float* weights, std::size_t weightCount, const float* bias, std::size_t biasCount)
    : CMnCpuConvolution(common, backend)
    , m_inputChannels(static_cast<int>(weightCount / biasCount))
    , m_outputChannels(static_cast<int>(biasCount))
    , m_packedWeight(backend,
          { (m_outputChannels + matMulTileShape(backend).h - 1) / matMulTileShape(backend).h, m_inputChannels,
              matMulTileShape(backend).h },
          kOperatorFloat)
    , m_paddedBias(backend, { (m_outputChannels + 3) / 4, 4 }, kOperatorFloat)
{
    if (!m_packedWeight.valid() || !m_paddedBias.valid()) {
        VxcLogf("Not Enough Memory");
        setInvalid();
        return;
    }
    cpuBackend()->floatKernels()->packMatMulB(m_packedWeight.host<float>(), weights,
        static_cast<std::size_t>(m_outputChannels), static_cast<std::size_t>(m_inputChannels), true);
    std::copy(bias, bias + biasCount, m_paddedBias.host<float>());
}

std::vector<const CMnStrassenMatrixComputer*> CMnConvolution1x1Strassen::unitComputers() const
{
    std::vector<const CMnStrassenMatrixComputer*> computers;
    for (const SUnit& unit : m_units)
        computers.push_back(unit.computer.get());
    return computers;
}

CMnErrorCode CMnConvolution1x1Strassen::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnCpuConvolution::OnResize(inputs, outputs);
    const CMnTensor& input = *inputs[0];
    const CMnTensor& output = *outputs[0];
    // The old plan is dropped before anything can fail, so an early return leaves no units or
    // gather step pointing at former buffers.
    m_units.clear();
    m_gather = nullptr;
    m_gatheredInput = m_gatheredOutput = nullptr;
    m_batch = input.extent(0);
    m_outputPlane = output.extent(2) * output.extent(3);
    const int icC4 = (m_inputChannels + 3) / 4;
    const int ocC4 = (m_outputChannels + 3) / 4;
    const int pixels = m_batch * m_outputPlane;
    // A single batch without stride or padding already lies in memory as channel blocks of
    // consecutive pixels, and the product can work on the tensors directly. Otherwise the pixels
    // of all batches are lined up per channel block: 2 batches of 100 pixels become 200 rows.
    const bool gatherNeeded
        = m_batch > 1 || padX() != 0 || padY() != 0 || common()->strideX() != 1 || common()->strideY() != 1;
    m_postParameters = getPostParameters();

    std::unique_ptr<CMnDynamicScratch> gatheredOutput;
    std::unique_ptr<CMnDynamicScratch> gatheredInput;
    float* matrixInput = input.host<float>();
    float* matrixOutput = output.host<float>();
    if (gatherNeeded) {
        // Both buffers are held by locals until the units are planned, while the members keep bare
        // addresses for the runs.
        gatheredOutput = std::make_unique<CMnDynamicScratch>(backend(), std::vector<int> { ocC4, pixels, 4 });
        gatheredInput = std::make_unique<CMnDynamicScratch>(backend(), std::vector<int> { icC4, pixels, 4 });
        if (!gatheredOutput->valid() || !gatheredInput->valid())
            return CMnErrorCode::OutOfMemory;
        matrixInput = m_gatheredInput = gatheredInput->data();
        matrixOutput = m_gatheredOutput = gatheredOutput->data();
        m_gather = makeGather(input, output);
    }
    CMnBufferAllocator& allocator = *cpuBackend()->GetBufferAllocator(true);
    const CMnErrorCode code = encodeUnits({ matrixInput, icC4, pixels, 4, pixels * 4 },
        { matrixOutput, ocC4, pixels, 4, pixels * 4 }, cpuBackend()->threadCount());
    // Ends the groups after a failure too, so their blocks return to the free list for the next
    // operators.
    allocator.barrierEnd();
    if (code != CMnErrorCode::NoError)
        m_units.clear();
    return code;
}

CMnErrorCode CMnConvolution1x1Strassen::encodeUnits(
    const SMnPackedMatrix& input, const SMnPackedMatrix& output, int threads)
{
    const SMnMatMulTileShape tile = matMulTileShape(backend());
    const int eP = tile.e, hP = tile.h;
    const int pixels = input.rows;
    const int ocC4 = output.blocks;
    const int weightBlocks = (m_outputChannels + hP - 1) / hP;
    const SMnPackedMatrix weight { m_packedWeight.host<float>(), weightBlocks, m_inputChannels, hP,
        m_inputChannels * hP };
    const float* bias = m_paddedBias.host<float>();
    // Many pixels are split by pixel, the units sharing all weights and bias: with 4 threads and a
    // tile e of 12, more than 384 pixels are needed. 1001 pixels then give steps of 251 and a last
    // unit of 248. Offsets are 4 floats per pixel.
    if (pixels > threads * eP * 8 && pixels > ocC4) {
        const int step = (pixels + threads - 1) / threads;
        for (int i = 0; i < threads; ++i) {
            const int start = i * step;
            const int size = std::min(pixels, start + step) - start;
            if (size > 0)
                m_units.push_back({ input.part(4L * start, input.blocks, size), weight,
                    output.part(4L * start, ocC4, size), bias, nullptr });
        }
    } else {
        // Fewer pixels are split by output channel, where a unit must start on both a 4-channel
        // block and a weight block of h channels. With h of 6 that is every 3 output blocks: 10
        // blocks on 3 threads form 4 groups, so units start at 0, 3 and 6, and the last takes the
        // remaining 4.
        const int blocksPerStep = std::lcm(4, hP) / 4;
        const int groups = (ocC4 + blocksPerStep - 1) / blocksPerStep;
        const int units = std::min(threads, groups);
        const int step = (groups / units) * blocksPerStep;
        for (int i = 0; i < units; ++i) {
            const int first = i * step;
            const int size = i == units - 1 ? ocC4 - first : step;
            if (size <= 0)
                continue;
            const int weightFirst = first * 4 / hP;
            // Padding to whole output blocks can ask for too many weight blocks: 5 channels with h
            // of 3 fill 2 output blocks, whose 8 channels round up to 3 weight blocks where 2
            // exist.
            const int blocks = std::min((size * 4 + hP - 1) / hP, weightBlocks - weightFirst);
            m_units.push_back(
                { input, weight.part(static_cast<long>(weightFirst) * weight.pitch, blocks, m_inputChannels),
                    output.part(static_cast<long>(first) * output.pitch, size, pixels), bias + 4L * first, nullptr });
        }
    }
    CMnBufferAllocator& allocator = *cpuBackend()->GetBufferAllocator(true);
    for (SUnit& unit : m_units) {
        unit.computer = CMnRefPtr<CMnStrassenMatrixComputer>(new CMnStrassenMatrixComputer(cpuBackend(), false, 5));
        // The units run side by side: none may reuse memory another one planned.
        allocator.beginGroup();
        const CMnErrorCode code
            = unit.computer->encodeBlocks(unit.input, unit.weight, unit.output, unit.bias, m_postParameters.data());
        // Closed before the code is examined, so a failed unit leaves no group open.
        allocator.endGroup();
        if (code != CMnErrorCode::NoError)
            return code;
    }
    return CMnErrorCode::NoError;
}

std::function<void(const float*, float*)> CMnConvolution1x1Strassen::makeGather(
    const CMnTensor& input, const CMnTensor& output) const
{
    const int icC4 = (m_inputChannels + 3) / 4;
    const int batch = m_batch;
    const int ih = input.extent(2), iw = input.extent(3);
    const int oh = output.extent(2), ow = output.extent(3);
    const int strideX = common()->strideX(), strideY = common()->strideY();
    const SMnCoreKernels* kernels = cpuBackend()->floatKernels();
    CMnThreadPool* pool = &cpuBackend()->pool();
    // Only the order of the planes changes here. With 2 batches and 3 channel blocks, block 1 of
    // batch 1 moves from plane 1 * 3 + 1 = 4 to plane 1 * 2 + 1 = 3.
    if (padX() == 0 && padY() == 0 && strideX == 1 && strideY == 1) {
        const long plane = static_cast<long>(ih) * iw * 4;
        return [=](const float* source, float* destination) {
            const auto copyBlock = [=](int z) {
                for (int b = 0; b < batch; ++b)
                    std::memcpy(
                        destination + (z * batch + b) * plane, source + (b * icC4 + z) * plane, plane * sizeof(float));
            };
            // By reference: a task holding the copy's captures would allocate at every run.
            pool->runTask({ std::ref(copyBlock), icC4 });
        };
    }
    // Bounds fixed here keep every read inside the input, whatever the sign of the padding.
    const auto rows = strassen1x1InsideRange(oh, strideY, padY(), ih);
    const auto columns = strassen1x1InsideRange(ow, strideX, padX(), iw);
    const int rowCount = rows.second - rows.first + 1;
    const int columnCount = columns.second - columns.first + 1;
    // The input row and column read for the first inside output; with stride 2, pad 1 and first
    // index 1 this is 1.
    const int syFirst = rows.first * strideY - padY();
    const int sxFirst = columns.first * strideX - padX();
    const long inputPlane = static_cast<long>(ih) * iw * 4;
    const long outputPlane = static_cast<long>(oh) * ow * 4;
    return [=](const float* source, float* destination) {
        const auto gatherBlock = [=](int z) {
            float* block = destination + z * batch * outputPlane;
            // Outputs whose window starts in the padding are not visited below, so they must
            // already be zero; reused memory would otherwise leak old values into the product.
            std::fill(block, block + batch * outputPlane, 0.0f);
            if (rowCount <= 0 || columnCount <= 0)
                return;
            for (int b = 0; b < batch; ++b)
                for (int y = 0; y < rowCount; ++y)
                    kernels->copyC4(source + (b * icC4 + z) * inputPlane
                            + ((static_cast<long>(syFirst) + y * strideY) * iw + sxFirst) * 4,
                        block + b * outputPlane + ((static_cast<long>(rows.first) + y) * ow + columns.first) * 4,
                        static_cast<std::size_t>(strideX) * 4, 4, static_cast<std::size_t>(columnCount));
        };
        // The task refers to a local, so runTask must not return before the last block is done.
        pool->runTask({ std::ref(gatherBlock), icC4 });
    };
}

CMnErrorCode CMnConvolution1x1Strassen::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (m_gather)
        m_gather(inputs[0]->host<float>(), m_gatheredInput);
    // Each unit writes its own part of the output matrix and has its own planned memory, so the
    // units need no order among themselves.
    cpuBackend()->pool().runTask(
        { [this](int unit) { m_units[unit].computer->OnExecute(); }, static_cast<int>(m_units.size()) });
    if (m_gather) {
        const int batch = m_batch;
        const long plane = static_cast<long>(m_outputPlane) * 4;
        const int ocC4 = (m_outputChannels + 3) / 4;
        const float* gathered = m_gatheredOutput;
        float* destination = outputs[0]->host<float>();
        // Undoes the gathered order: with 2 batches and 3 output blocks, plane 3 of the result,
        // block 1 of batch 1, goes back to plane 4 of the tensor.
        const auto scatterBlock = [=](int z) {
            for (int b = 0; b < batch; ++b)
                std::memcpy(
                    destination + (b * ocC4 + z) * plane, gathered + (z * batch + b) * plane, plane * sizeof(float));
        };
        cpuBackend()->pool().runTask({ std::ref(scatterBlock), ocC4 });
    }
    return CMnErrorCode::NoError;
}
