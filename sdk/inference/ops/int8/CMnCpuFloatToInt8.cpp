/*
 * Quantises float channel units to int8 with a scale table built at construction. OnResize ensures
 * that both tensors share one shape and that the scales cover it, so OnExecute can derive every
 * offset from the input's geometry.
 */
#include "CMnCpuFloatToInt8_p.h"

#include "CMnThreadPool.h"
#include "MnInt8Geometry_p.h"
#include "MnOpParameters_p.h"
#include "SMnInt8Kernels.h"

#include <algorithm>

CMnCpuFloatToInt8::CMnCpuFloatToInt8(CMnBackend* backend, const MnNet::QuantizedFloatParam& quantization)
    : CMnExecution(backend)
    , m_scales(backend, quantization)
{
    if (!m_scales.valid())
        setInvalid();
}

CMnErrorCode CMnCpuFloatToInt8::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.empty() || outputs.empty())
        return CMnErrorCode::SizeError;
    return checkInt8Tensors({ inputs[0], outputs[0] }, { kInt8FloatElement, kInt8Element }, m_scales.count());
}

CMnErrorCode CMnCpuFloatToInt8::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    auto& cpu = static_cast<CMnCpuBackend&>(*backend());
    const SMnInt8Kernels& kernels = *cpu.int8Kernels();
    SInt8Geometry g;
    int8Geometry(*inputs[0], g);
    // No more tasks than units, so none is idle; with no units this is 0 and the batch loop does
    // not run.
    const int tasks = std::min(cpu.threadCount(), g.units);
    const float* scales = m_scales.scales();
    for (int b = 0; b < g.batches && tasks > 0; ++b) {
        // The stride counts elements, not bytes, so the same offset serves the float source and
        // the int8 destination.
        const float* source = inputs[0]->host<float>() + b * g.batchStride;
        std::int8_t* destination = outputs[0]->host<std::int8_t>() + b * g.batchStride;
        cpu.pool().runTask({ [&](int task) {
                                // With 5 units and 2 tasks, task 0 converts units 0, 2 and 4 and
                                // task 1 converts units 1 and 3; no two tasks write the same unit.
                                for (int c = task; c < g.units; c += tasks) {
                                    const std::int64_t at = c * g.plane * 4;
                                    kernels.floatToInt8C4(source + at, destination + at,
                                        static_cast<std::size_t>(g.plane), scales + 4 * c, -127, 127);
                                }
                            },
            tasks });
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuFloatToInt8Creator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    // A null table from opParameters is passed on as it is: int8Quantization logs it and returns
    // null.
    const auto* quantization = int8Quantization(op, opParameters<MnNet::QuantizedFloatParam>(op), int8Channels(inputs));
    return quantization ? new CMnCpuFloatToInt8(backend, *quantization) : nullptr;
}
