#include "CMnCpuSigmoid.h"

#include "CMnTensor.h"
#include "MnInputTypes_p.h"
#include "SMnCoreKernels.h"

CMnErrorCode CMnCpuSigmoid::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const auto* cpu = static_cast<CMnCpuBackend*>(backend());
    CMnTensor& output = *outputs[0];
    const std::size_t count = static_cast<std::size_t>(output.elementCount());
    float* dst = output.host<float>();
    cpu->floatKernels()->expNegative(dst, inputs[0]->host<float>(), count);
    for (std::size_t i = 0; i < count; ++i)
        dst[i] = 1.0f / (1.0f + dst[i]);
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuSigmoidCreator::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& /*outputs*/, const MnNet::Op* op, CMnBackend* backend) const
{
    return hasInputOfType(op, inputs, kOperatorFloat) ? new CMnCpuSigmoid(backend) : nullptr;
}
