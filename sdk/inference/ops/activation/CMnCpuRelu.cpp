#include "CMnCpuRelu.h"

#include "CMnThreadPool.h"
#include "MnContiguousUnits.h"
#include "MnInputTypes_p.h"
#include "MnOpParameters_p.h"
#include "SMnCoreKernels.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CMnCpuRelu::CMnCpuRelu(CMnBackend* backend, float slope)
    : CMnExecution(backend)
    , m_slope(slope)
{
}

CMnErrorCode CMnCpuRelu::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    auto* cpu = static_cast<CMnCpuBackend*>(backend());
    const auto leakyRelu = cpu->floatKernels()->leakyRelu;
    const float slope = m_slope;
    runOverUnits(*cpu, *inputs[0], *outputs[0],
        [leakyRelu, slope](float* dst, const float* src, std::size_t units) { leakyRelu(dst, src, units, slope); },
        [slope](float x) { return x < 0.0f ? x * slope : x; });
    return CMnErrorCode::NoError;
}

CMnCpuPRelu::CMnCpuPRelu(CMnBackend* backend, const float* slopes, int slopeCount)
    : CMnExecution(backend)
    , m_slopes(nullptr)
    , m_slopeCount(slopeCount)
{
    const std::size_t rounded = (static_cast<std::size_t>(slopeCount) + 3) / 4 * 4;
    m_slopes = static_cast<float*>(std::aligned_alloc(64, (rounded * sizeof(float) + 63) / 64 * 64));
    if (!m_slopes) {
        setInvalid();
        return;
    }
    std::fill(m_slopes, m_slopes + rounded, 0.0f);
    std::copy(slopes, slopes + slopeCount, m_slopes);
}

CMnCpuPRelu::~CMnCpuPRelu()
{
    std::free(m_slopes);
}

CMnErrorCode CMnCpuPRelu::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& /*outputs*/)
{
    if (inputs[0]->extent(1) <= m_slopeCount)
        return CMnErrorCode::NoError;
    VxcLogf("PReLU has %d slopes for %d channels!", m_slopeCount, inputs[0]->extent(1));
    return CMnErrorCode::InvalidValue;
}

CMnErrorCode CMnCpuPRelu::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    auto* cpu = static_cast<CMnCpuBackend*>(backend());
    const CMnTensor& input = *inputs[0];
    const int groups = (input.extent(1) + 3) / 4;
    const int planes = input.extent(0) * groups;
    const std::size_t planeSize = static_cast<std::size_t>(input.extent(2)) * input.extent(3);
    const int threads = cpu->threadCount();
    const auto preluC4 = cpu->floatKernels()->preluC4;
    const float* src = input.host<float>();
    float* dst = outputs[0]->host<float>();
    const float* slopes = m_slopes;
    cpu->pool().runTask({ [=](int task) {
                             for (int p = task; p < planes; p += threads) {
                                 const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(p) * planeSize * 4;
                                 preluC4(dst + offset, src + offset, slopes + 4 * (p % groups), planeSize, 1);
                             }
                         },
        threads });
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuReluCreator::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& /*outputs*/, const MnNet::Op* op, CMnBackend* backend) const
{
    if (!hasInputOfType(op, inputs, kOperatorFloat))
        return nullptr;
    if (op->type() == MnNet::OpType::ReLU) {
        const auto* relu = op->main_as_Relu();
        return new CMnCpuRelu(backend, relu ? relu->slope() : 0.0f);
    }
    const auto* prelu = opParameters<MnNet::PRelu>(op);
    if (!prelu || !hasValues(op, prelu->slope(), std::max(prelu->slopeCount(), 1), "slope"))
        return nullptr;
    if (prelu->slopeCount() == 1)
        return new CMnCpuRelu(backend, prelu->slope()->Get(0));
    const int channels = inputs.empty() || inputs[0]->dimensions() < 4 ? -1 : inputs[0]->extent(1);
    if (channels < 0 || inputs[0]->format() != CMnDimensionFormat::NC4HW4 || prelu->slopeCount() < channels) {
        VxcLogf("Op %s has %d slopes for %d channels!", modelOpName(op), prelu->slopeCount(), channels);
        return nullptr;
    }
    return new CMnCpuPRelu(backend, prelu->slope()->data(), prelu->slopeCount());
}
