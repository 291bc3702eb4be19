#include "CMnCpuRelu6.h"

#include "MnContiguousUnits.h"
#include "MnInputTypes_p.h"
#include "SMnCoreKernels.h"

CMnErrorCode CMnCpuRelu6::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    auto* cpu = static_cast<CMnCpuBackend*>(backend());
    runOverUnits(*cpu, *inputs[0], *outputs[0], cpu->floatKernels()->relu6,
        [](float x) { return x < 0.0f ? 0.0f : (x < 6.0f ? x : 6.0f); });
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuRelu6Creator::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& /*outputs*/, const MnNet::Op* op, CMnBackend* backend) const
{
    return hasInputOfType(op, inputs, kOperatorFloat) ? new CMnCpuRelu6(backend) : nullptr;
}
