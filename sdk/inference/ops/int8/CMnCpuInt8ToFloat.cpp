/*
 * Scales int8 channel units back to floats, with the table built at construction and the tensors
 * checked in OnResize. OnExecute walks the batches in order and hands the units of each to the
 * pool.
 */
#include "CMnCpuInt8ToFloat_p.h"

#include "CMnThreadPool.h"
#include "MnInt8Geometry_p.h"
#include "MnOpParameters_p.h"
#include "SMnInt8Kernels.h"

CMnCpuInt8ToFloat::CMnCpuInt8ToFloat(CMnBackend* backend, const MnNet::QuantizedFloatParam& quantization)
    : CMnExecution(backend)
    , m_scales(backend, quantization)
{
    if (!m_scales.valid())
        setInvalid();
}

CMnErrorCode CMnCpuInt8ToFloat::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.empty() || outputs.empty())
        return CMnErrorCode::SizeError;
    // The element types are listed in tensor order, int8 in and float out.
    return checkInt8Tensors({ inputs[0], outputs[0] }, { kInt8Element, kInt8FloatElement }, m_scales.count());
}

CMnErrorCode CMnCpuInt8ToFloat::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    auto& cpu = static_cast<CMnCpuBackend&>(*backend());
    const SMnInt8Kernels& kernels = *cpu.int8Kernels();
    SInt8Geometry g;
    int8Geometry(*inputs[0], g);
    const float* scales = m_scales.scales();
    for (int b = 0; b < g.batches && g.units > 0; ++b) {
        const std::int8_t* source = inputs[0]->host<std::int8_t>() + b * g.batchStride;
        float* destination = outputs[0]->host<float>() + b * g.batchStride;
        // The pool gets one index per unit rather than per thread. The lambda refers to this
        // iteration's source and destination, so runTask has to finish all indices before it
        // returns.
        cpu.pool().runTask({ [&](int c) {
                                // With a plane of 10, unit 3 starts at value 120 and uses scales
                                // 12 to 15.
                                const std::int64_t at = c * g.plane * 4;
                                kernels.int8ToFloatC4(
                                    destination + at, source + at, scales + 4 * c, static_cast<std::size_t>(g.plane));
                            },
            g.units });
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuInt8ToFloatCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    // The scales are checked against input 0's channels here, and OnResize checks them again for
    // the tensors it is given.
    const auto* quantization = int8Quantization(op, opParameters<MnNet::QuantizedFloatParam>(op), int8Channels(inputs));
    return quantization ? new CMnCpuInt8ToFloat(backend, *quantization) : nullptr;
}
