#include "CMnCpuArgMax.h"

#include "MnOpParameters_p.h"
#include "VxcLog.h"

#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

namespace {

constexpr CMnElementType kArgMaxFloat { CMnElementType::Float, 32, 1 };
constexpr CMnElementType kArgMaxInt { CMnElementType::SignedInt, 32, 1 };
// The axis that asks for a whole-tensor selection, which packed inputs do not offer.
constexpr int kArgMaxWholeTensor = 10000;

std::int64_t extentProduct(const CMnTensor& tensor, int from, int to)
{
    std::int64_t product = 1;
    for (int i = from; i < to; ++i)
        product *= tensor.extent(i);
    return product;
}

bool reserveArgMaxCopy(CMnBackend& backend, CMnTensor& copy, const CMnTensor& shape)
{
    copy.setDimensions(shape.dimensions());
    for (int i = 0; i < shape.dimensions(); ++i)
        copy.setExtent(i, shape.extent(i));
    copy.computeStrides();
    return backend.OnAcquireBuffer(&copy, CMnStorageType::Dynamic)
        && backend.OnReleaseBuffer(&copy, CMnStorageType::Dynamic);
}

} // namespace

CMnCpuArgMax::CMnCpuArgMax(CMnBackend* backend, EMode mode, const SParameters& parameters)
    : CMnExecution(backend)
    , m_mode(mode)
    , m_parameters(parameters)
    , m_inputCopy(CMnTensor::createDevice({ 1, 1, 1, 1 }, kArgMaxFloat, CMnDimensionFormat::NCHW))
    , m_outputCopy(CMnTensor::createDevice({ 1, 1, 1, 1 }, kArgMaxFloat, CMnDimensionFormat::NCHW))
{
}

CMnErrorCode CMnCpuArgMax::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    const CMnTensor& output = *outputs[0];
    const int rank = input.dimensions();
    m_direct = input.format() != CMnDimensionFormat::NC4HW4;
    m_axis = m_parameters.axis < 0 ? m_parameters.axis + rank : m_parameters.axis;
    m_legacy = !m_direct && m_axis == 0;
    if (!m_direct && m_axis == kArgMaxWholeTensor) {
        VxcLogf("ArgMax: not implemented!");
        return CMnErrorCode::NotSupported;
    }
    if (m_axis < 0 || m_axis >= rank) {
        VxcLogf("ArgMax axis %d is outside the input's %d dimensions!", m_parameters.axis, rank);
        return CMnErrorCode::SizeError;
    }
    if (m_direct) {
        m_num = extentProduct(input, 0, m_axis);
        m_dim = input.extent(m_axis);
        m_keyExtent = extentProduct(input, m_axis + 1, rank);
        if (output.elementType() != kArgMaxInt || output.elementCount() != m_num * m_keyExtent) {
            VxcLogf("ArgMax needs an int32 output of %lld values!", static_cast<long long>(m_num * m_keyExtent));
            return CMnErrorCode::SizeError;
        }
        return CMnErrorCode::NoError;
    }
    return planPacked(input, output);
}

CMnErrorCode CMnCpuArgMax::planPacked(const CMnTensor& input, const CMnTensor& output)
{
    const int rank = input.dimensions();
    if (m_parameters.topK < 1) {
        VxcLogf("ArgMax of a packed input needs a positive K, not %d!", m_parameters.topK);
        return CMnErrorCode::InvalidValue;
    }
    const std::int64_t results = m_parameters.outMaxVal ? 2LL * m_parameters.topK : m_parameters.topK;
    int position = m_axis;
    if (m_legacy) {
        const int width = rank > 3 ? input.extent(3) : 1;
        const int height = rank > 2 ? input.extent(2) : 1;
        position = width > 1 ? 3 : (height > 1 ? 2 : 1);
        // Lines of the first batch only: one per channel and row.
        m_num = extentProduct(input, 1, position);
    } else {
        m_num = extentProduct(input, 0, m_axis);
    }
    m_dim = input.extent(position);
    m_keyExtent = extentProduct(input, position + 1, rank);
    // The results take the axis' place: a line's K indices, then its K values, in the output's order.
    bool fits = output.elementType() == kArgMaxFloat && output.dimensions() == rank && output.extent(position) == results;
    for (int i = 0; fits && i < rank; ++i)
        fits = i == position || output.extent(i) == input.extent(i);
    if (!fits) {
        VxcLogf("ArgMax output does not hold %lld results along axis %d!", static_cast<long long>(results), position);
        return CMnErrorCode::SizeError;
    }
    if (!reserveArgMaxCopy(*backend(), *m_inputCopy, input) || !reserveArgMaxCopy(*backend(), *m_outputCopy, output))
        return CMnErrorCode::OutOfMemory;
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuArgMax::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (m_direct) {
        selectDirect(inputs[0]->host<float>(), outputs[0]->host<std::int32_t>());
        return CMnErrorCode::NoError;
    }
    CMnBackend& cpu = *backend();
    const CMnErrorCode in = cpu.OnCopyBuffer(*inputs[0], *m_inputCopy);
    if (in != CMnErrorCode::NoError)
        return in;
    selectTopK(m_inputCopy->host<float>(), m_outputCopy->host<float>());
    return cpu.OnCopyBuffer(*m_outputCopy, *outputs[0]);
}

void CMnCpuArgMax::selectDirect(const float* input, std::int32_t* output) const
{
    const bool max = m_mode == EMode::Max;
    for (std::int64_t i = 0; i < m_num; ++i) {
        for (std::int64_t k = 0; k < m_keyExtent; ++k) {
            const float* line = input + i * m_dim * m_keyExtent + k;
            float best = max ? -FLT_MAX : FLT_MAX;
            std::int32_t index = 0;
            for (std::int64_t j = 0; j < m_dim; ++j) {
                const float value = line[j * m_keyExtent];
                if (max ? value > best : value < best) {
                    best = value;
                    index = static_cast<std::int32_t>(j);
                }
            }
            output[i * m_keyExtent + k] = index;
        }
    }
}

void CMnCpuArgMax::selectTopK(const float* input, float* output) const
{
    const bool max = m_mode == EMode::Max;
    const float threshold = m_parameters.softmaxThreshold ? 1.0F / static_cast<float>(m_dim) : -FLT_MAX;
    const std::int64_t k = m_parameters.topK;
    const std::int64_t results = m_parameters.outMaxVal ? 2 * k : k;
    // NaN fails the threshold test, so the ordering below never meets it.
    const auto better = [max](const std::pair<float, std::int64_t>& a, const std::pair<float, std::int64_t>& b) {
        if (a.first != b.first)
            return max ? a.first > b.first : a.first < b.first;
        return a.second < b.second;
    };
    std::vector<std::pair<float, std::int64_t>> candidates;
    for (std::int64_t i = 0; i < m_num; ++i) {
        for (std::int64_t key = 0; key < m_keyExtent; ++key) {
            candidates.clear();
            const float* line = input + i * m_dim * m_keyExtent + key;
            for (std::int64_t j = 0; j < m_dim; ++j) {
                if (line[j * m_keyExtent] >= threshold)
                    candidates.emplace_back(line[j * m_keyExtent], j);
            }
            const auto taken = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(k, candidates.size()));
            std::partial_sort(candidates.begin(), candidates.begin() + taken, candidates.end(), better);
            float* target = output + i * results * m_keyExtent + key;
            for (std::int64_t r = 0; r < k; ++r) {
                const bool held = r < taken;
                target[r * m_keyExtent] = held ? static_cast<float>(candidates[static_cast<std::size_t>(r)].second) : 0.0F;
                if (m_parameters.outMaxVal)
                    target[(k + r) * m_keyExtent] = held ? candidates[static_cast<std::size_t>(r)].first : 0.0F;
            }
        }
    }
}

CMnExecution* CMnCpuArgMaxCreator::OnCreate(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::ArgMax>(op);
    if (!table)
        return nullptr;
    if (inputs.empty() || inputs[0]->elementType() != kArgMaxFloat) {
        VxcLogf("Op %s: ArgMax reads float inputs only!", modelOpName(op));
        return nullptr;
    }
    const auto mode = op->type() == MnNet::OpType::ArgMin ? CMnCpuArgMax::EMode::Min : CMnCpuArgMax::EMode::Max;
    return new CMnCpuArgMax(
        backend, mode, { table->outMaxVal(), table->topK(), table->axis(), table->softmaxThreshold() });
}
