/*
 * Adds two int8 tensors channel unit by channel unit through the backend's kernel table. The
 * creator finds three quantisations in the model, the constructor turns each into a padded scale
 * table, and OnResize checks the tensors against them. OnExecute depends on that check, because it
 * takes its geometry from input 0 alone and applies the same offsets to all three tensors.
 */
#include "CMnCpuEltwiseInt8_p.h"

#include "CMnThreadPool.h"
#include "MnInt8Geometry_p.h"
#include "MnOpParameters_p.h"
#include "SMnInt8Kernels.h"

#include <algorithm>

CMnCpuEltwiseInt8::CMnCpuEltwiseInt8(CMnBackend* backend, const MnNet::QuantizedFloatParam& input0,
    const MnNet::QuantizedFloatParam& input1, const MnNet::QuantizedFloatParam& output)
    : CMnExecution(backend)
    , m_input0Scales(backend, input0)
    , m_input1Scales(backend, input1)
    , m_outputScales(backend, output)
{
    if (!m_input0Scales.valid() || !m_input1Scales.valid() || !m_outputScales.valid())
        setInvalid();
}

CMnErrorCode CMnCpuEltwiseInt8::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    // The tensor list below indexes these entries, so they must exist first.
    if (inputs.size() < 2 || outputs.empty())
        return CMnErrorCode::SizeError;
    // The smallest table sets the limit: tables of 8, 6 and 8 scales cover 6 channels.
    const int covered = std::min({ m_input0Scales.count(), m_input1Scales.count(), m_outputScales.count() });
    return checkInt8Tensors(
        { inputs[0], inputs[1], outputs[0] }, { kInt8Element, kInt8Element, kInt8Element }, covered);
}

CMnErrorCode CMnCpuEltwiseInt8::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    auto& cpu = static_cast<CMnCpuBackend&>(*backend());
    const SMnInt8Kernels& kernels = *cpu.int8Kernels();
    SInt8Geometry g;
    int8Geometry(*inputs[0], g);
    // A tensor without units skips the loop, so the pool is not given an empty task.
    for (int b = 0; b < g.batches && g.units > 0; ++b) {
        const std::int64_t batch = b * g.batchStride;
        const std::int8_t* first = inputs[0]->host<std::int8_t>() + batch;
        const std::int8_t* second = inputs[1]->host<std::int8_t>() + batch;
        std::int8_t* destination = outputs[0]->host<std::int8_t>() + batch;
        cpu.pool().runTask({ [&](int c) {
                                // Each unit holds four channels. With a plane of 6, unit 2 starts
                                // at value 48 and uses scales 8 to 11, and the tables' padding to
                                // a multiple of 4 lets the last unit read four scales as well.
                                const std::int64_t at = c * g.plane * 4;
                                kernels.addInt8C4(destination + at, first + at, second + at,
                                    m_input0Scales.scales() + 4 * c, m_input1Scales.scales() + 4 * c,
                                    m_outputScales.scales() + 4 * c, static_cast<std::size_t>(g.plane));
                            },
            g.units });
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuEltwiseInt8Creator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* parameters = opParameters<MnNet::EltwiseInt8>(op);
    if (!parameters)
        return nullptr;
    const int channels = int8Channels(inputs);
    const auto* input0 = int8Quantization(op, parameters->inputQuan0(), channels);
    // Each lookup runs only if the one before it succeeded, so the first missing quantisation ends
    // the chain and the creator returns null.
    const auto* input1 = input0 ? int8Quantization(op, parameters->inputQuan1(), channels) : nullptr;
    const auto* output = input1 ? int8Quantization(op, parameters->outputQuan(), channels) : nullptr;
    return output ? new CMnCpuEltwiseInt8(backend, *input0, *input1, *output) : nullptr;
}
