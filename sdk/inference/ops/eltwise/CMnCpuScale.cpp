/*
 * Builds a per-channel scale and bias table once and applies it to a float tensor on every run.
 * The creator checks that the model holds enough values, the constructor copies them into backend
 * storage, OnResize refuses tensors the table does not cover, and OnExecute relies on those checks
 * and picks its loop by the input's format.
 */
#include "CMnCpuScale.h"

#include "CMnKernels.h"
#include "CMnThreadPool.h"
#include "MnOpParameters_p.h"
#include "VxcLog.h"

#include <algorithm>

namespace {

constexpr CMnElementType kScaleFloat { CMnElementType::Float, 32, 1 };

// Rounds up to whole vectors of four: 6 becomes 8, 8 stays 8 and 0 stays 0.
int scaleRoundUp4(int count)
{
    return (count + 3) / 4 * 4;
}

} // namespace

// The table's extent calls scaleRoundUp4 again because m_table is declared before m_padded and so
// is initialised while m_padded still has no value.
CMnCpuScale::CMnCpuScale(CMnBackend* backend, const float* scales, const float* biases, int count)
    : CMnExecution(backend)
    , m_table(backend, { 2, scaleRoundUp4(count) }, kScaleFloat)
    , m_count(count)
    , m_padded(scaleRoundUp4(count))
{
    if (!m_table.valid()) {
        setInvalid();
        return;
    }
    std::copy(scales, scales + count, m_table.host<float>());
    // Row 1 starts m_padded floats in, not m_count. Without biases it keeps what the new table
    // holds, and OnExecute still adds it.
    if (biases)
        std::copy(biases, biases + count, m_table.host<float>() + m_padded);
}

int CMnCpuScale::channelCount(const CMnTensor& tensor)
{
    const int dimension = isChannelLast(tensor.format()) ? 3 : 1;
    return dimension < tensor.dimensions() ? tensor.extent(dimension) : -1;
}

CMnErrorCode CMnCpuScale::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.empty() || outputs.empty() || inputs[0]->elementType() != kScaleFloat
        || outputs[0]->elementType() != kScaleFloat || outputs[0]->size() != inputs[0]->size()) {
        VxcLogf("Scale needs a float input and an output of its size!");
        return CMnErrorCode::SizeError;
    }
    // A tensor without a channel dimension gives -1 and is refused here. Fewer channels than
    // scales are accepted, and the surplus scales go unused.
    const int channels = channelCount(*inputs[0]);
    if (channels < 0 || channels > m_count) {
        VxcLogf("Scale has %d scales for %d channels!", m_count, channels);
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuScale::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    const float* source = input.host<float>();
    float* destination = outputs[0]->host<float>();
    const float* scales = m_table.host<float>();
    const float* biases = scales + m_padded;
    const std::int64_t count = input.elementCount();
    // Leaving early also keeps the divisions below from dividing by a zero batch or channel
    // extent.
    if (count == 0)
        return CMnErrorCode::NoError;
    const int channels = channelCount(input);
    if (input.format() == CMnDimensionFormat::NC4HW4) {
        auto& cpu = static_cast<CMnCpuBackend&>(*backend());
        const int units = (channels + 3) / 4;
        const std::int64_t planeCount = input.extent(0) * static_cast<std::int64_t>(units);
        // Values per channel in one plane. The count has to include the padded channels: 1x6x2x2
        // stores 32 values in 2 planes, so 32 / 2 / 4 = 4.
        const std::int64_t plane = count / planeCount / 4;
        const int threads = cpu.threadCount();
        cpu.pool().runTask({ [&](int task) {
                                // Tasks stride over the planes of all batches. With 2 units, 2
                                // batches and 3 threads, task 0 takes planes 0 and 3; plane 3 is
                                // unit 1 of batch 1, so its scales start at 4.
                                for (std::int64_t p = task; p < planeCount; p += threads) {
                                    const std::int64_t at = p * plane * 4;
                                    const std::int64_t unit = 4 * (p % units);
                                    CMnKernels::scaleAndBiasC4(destination + at, source + at, biases + unit,
                                        scales + unit, static_cast<std::size_t>(plane), 1);
                                }
                            },
            threads });
        return CMnErrorCode::NoError;
    }
    // NCHW keeps a channel's values in one plane; NHWC interleaves them, a plane of 1.
    const std::int64_t plane = input.format() == CMnDimensionFormat::NCHW ? count / input.extent(0) / channels : 1;
    for (std::int64_t at = 0; at < count; ++at) {
        // For 1x3x2x2 in NCHW the plane is 4, so value 9 belongs to channel 2; in NHWC value 5 of
        // three channels does too.
        const std::int64_t c = (at / plane) % channels;
        destination[at] = source[at] * scales[c] + biases[c];
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuScaleCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* parameters = opParameters<MnNet::Scale>(op);
    if (!parameters || inputs.empty())
        return nullptr;
    const int channels = std::max(CMnCpuScale::channelCount(*inputs[0]), 1);
    if (!hasValues(op, parameters->scaleData(), channels, "scaleData"))
        return nullptr;
    // All the scales are kept, even beyond the input's channels, so the biases must match that
    // count: the constructor copies as many of each.
    const int count = static_cast<int>(parameters->scaleData()->size());
    if (parameters->biasData() && !hasValues(op, parameters->biasData(), count, "biasData"))
        return nullptr;
    return new CMnCpuScale(backend, parameters->scaleData()->data(),
        parameters->biasData() ? parameters->biasData()->data() : nullptr, count);
}
