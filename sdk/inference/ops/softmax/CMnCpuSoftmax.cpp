#include "CMnCpuSoftmax.h"

#include "CMnTensor.h"
#include "CMnThreadPool.h"
#include "MnChunkedTask_p.h"
#include "MnOpParameters_p.h"
#include "SMnCoreKernels.h"
#include "VxcLog.h"

namespace {

constexpr CMnElementType kSoftmaxFloat { CMnElementType::Float, 32, 1 };

// The input seen as outside blocks of channel lines of inside values along the axis.
struct SSoftmaxGeometry {
    std::int64_t outside = 1;
    std::int64_t channel = 1;
    std::int64_t inside = 1;
};

SSoftmaxGeometry softmaxGeometry(const CMnTensor& input, int axis)
{
    SSoftmaxGeometry geometry;
    for (int i = 0; i < input.dimensions(); ++i) {
        const std::int64_t extent = input.extent(i);
        if (i < axis)
            geometry.outside *= extent;
        else if (i == axis)
            geometry.channel = extent;
        else
            geometry.inside *= extent;
    }
    return geometry;
}

// Acquires dynamic storage for the run and gives it back at once, so that the memory plan reserves
// it for this execution only while it runs.
bool reserveForRun(CMnBackend& backend, CMnTensor& tensor)
{
    if (!backend.OnAcquireBuffer(&tensor, CMnStorageType::Dynamic))
        return false;
    return backend.OnReleaseBuffer(&tensor, CMnStorageType::Dynamic);
}

} // namespace

CMnCpuSoftmax::CMnCpuSoftmax(CMnBackend* backend, int axis)
    : CMnExecution(backend)
    , m_axis(axis)
    , m_denseCopy(CMnTensor::createDevice({ 0, 0 }, kSoftmaxFloat, CMnDimensionFormat::NCHW))
    , m_maxBuffer(CMnTensor::createDevice({ 0 }, kSoftmaxFloat, CMnDimensionFormat::NCHW))
    , m_sumBuffer(CMnTensor::createDevice({ 0 }, kSoftmaxFloat, CMnDimensionFormat::NCHW))
{
}

CMnErrorCode CMnCpuSoftmax::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    if (m_axis >= input.dimensions() || input.elementType() != kSoftmaxFloat || outputs.empty()
        || outputs[0]->size() != input.size()) {
        VxcLogf("Softmax axis %d is outside the rank %d, or the tensors do not match!", m_axis, input.dimensions());
        return CMnErrorCode::SizeError;
    }
    CMnBackend& storage = *backend();
    // Below two dimensions NC4HW4 pads nothing and is dense already.
    m_needsConversion = input.format() == CMnDimensionFormat::NC4HW4 && input.dimensions() >= 2;
    if (m_needsConversion) {
        m_denseCopy->setExtent(0, input.extent(0));
        m_denseCopy->setExtent(1, static_cast<int>(softmaxGeometry(input, 0).inside));
        m_denseCopy->computeStrides();
        if (!storage.OnAcquireBuffer(m_denseCopy.get(), CMnStorageType::Dynamic))
            return CMnErrorCode::OutOfMemory;
    }
    const SSoftmaxGeometry geometry = softmaxGeometry(input, m_axis);
    if (geometry.inside != 1) {
        const auto rows = static_cast<int>(geometry.inside * static_cast<CMnCpuBackend&>(storage).threadCount());
        m_maxBuffer->setExtent(0, rows);
        m_maxBuffer->computeStrides();
        m_sumBuffer->setExtent(0, rows);
        m_sumBuffer->computeStrides();
        if (!reserveForRun(storage, *m_maxBuffer) || !reserveForRun(storage, *m_sumBuffer))
            return CMnErrorCode::OutOfMemory;
    }
    if (m_needsConversion && !storage.OnReleaseBuffer(m_denseCopy.get(), CMnStorageType::Dynamic))
        return CMnErrorCode::OutOfMemory;
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuSoftmax::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    float* output = outputs[0]->host<float>();
    if (!m_needsConversion) {
        softmax(input.host<float>(), output, input);
        return CMnErrorCode::NoError;
    }
    const SMnCoreKernels& kernels = *static_cast<CMnCpuBackend&>(*backend()).floatKernels();
    const int batches = input.extent(0);
    const int channels = input.extent(1);
    const auto plane = static_cast<std::size_t>(softmaxGeometry(input, 1).inside);
    const std::size_t dense = static_cast<std::size_t>(channels) * plane;
    const auto packed = static_cast<std::size_t>(input.stride(0));
    for (int b = 0; b < batches; ++b)
        kernels.unpackC4(
            output + b * dense, input.host<float>() + b * packed, plane, static_cast<std::size_t>(channels));
    float* denseCopy = m_denseCopy->host<float>();
    softmax(output, denseCopy, input);
    for (int b = 0; b < batches; ++b)
        kernels.packC4(output + b * packed, denseCopy + b * dense, plane, static_cast<std::size_t>(channels));
    return CMnErrorCode::NoError;
}

void CMnCpuSoftmax::softmax(const float* source, float* destination, const CMnTensor& input)
{
    auto& cpu = static_cast<CMnCpuBackend&>(*backend());
    const SMnCoreKernels& kernels = *cpu.floatKernels();
    const int threads = cpu.threadCount();
    const SSoftmaxGeometry g = softmaxGeometry(input, m_axis);
    const std::int64_t block = g.channel * g.inside;
    if (g.inside == 1) {
        // Each task takes one run of consecutive lines: lines dealt out in turn put the end of one
        // task's line and the start of the other's in one cache line at almost every boundary.
        cpu.pool().runTask({ [&](int task) {
                                const SMnTaskRun lines = MnTaskRun(g.outside, task, threads);
                                for (std::int64_t k = lines.first; k < lines.end; ++k)
                                    kernels.softmax(destination + k * block, source + k * block,
                                        static_cast<std::size_t>(g.channel));
                            },
            threads });
        return;
    }
    // Pass 1 stores max - x, so that the exponential of the negated value gives e^(x - max).
    float* maxRows = m_maxBuffer->host<float>();
    cpu.pool().runTask({ [&](int task) {
                            float* m = maxRows + task * g.inside;
                            for (std::int64_t k = task; k < g.outside; k += threads) {
                                const float* line = source + k * block;
                                std::copy(line, line + g.inside, m);
                                for (std::int64_t c = 1; c < g.channel; ++c) {
                                    for (std::int64_t j = 0; j < g.inside; ++j) {
                                        const float x = line[c * g.inside + j];
                                        if (x > m[j])
                                            m[j] = x;
                                    }
                                }
                                for (std::int64_t c = 0; c < g.channel; ++c)
                                    for (std::int64_t j = 0; j < g.inside; ++j)
                                        destination[k * block + c * g.inside + j] = m[j] - line[c * g.inside + j];
                            }
                        },
        threads });
    const int total = static_cast<int>(g.outside * block);
    runChunked(cpu, total,
        [&](int start, std::size_t length) { kernels.expNegative(destination + start, destination + start, length); });
    float* sumRows = m_sumBuffer->host<float>();
    cpu.pool().runTask({ [&](int task) {
                            float* sum = sumRows + task * g.inside;
                            for (std::int64_t k = task; k < g.outside; k += threads) {
                                float* line = destination + k * block;
                                std::fill(sum, sum + g.inside, 0.0f);
                                for (std::int64_t c = 0; c < g.channel; ++c)
                                    for (std::int64_t j = 0; j < g.inside; ++j)
                                        sum[j] += line[c * g.inside + j];
                                for (std::int64_t c = 0; c < g.channel; ++c)
                                    for (std::int64_t j = 0; j < g.inside; ++j)
                                        line[c * g.inside + j] /= sum[j];
                            }
                        },
        threads });
}

CMnExecution* CMnCpuSoftmaxCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* parameters = opParameters<MnNet::Axis>(op);
    if (!parameters || inputs.empty())
        return nullptr;
    const int rank = inputs[0]->dimensions();
    const int axis = parameters->axis() < 0 ? parameters->axis() + rank : parameters->axis();
    if (axis < 0 || axis >= rank) {
        VxcLogf("Softmax axis %d is outside the rank %d of %s!", parameters->axis(), rank, modelOpName(op));
        return nullptr;
    }
    return new CMnCpuSoftmax(backend, axis);
}
