#include "CMnCpuRank.h"

#include "CMnTensor.h"
#include "VxcLog.h"

CMnErrorCode CMnCpuRank::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.empty() || outputs.empty()
        || outputs[0]->elementType() != CMnElementType { CMnElementType::SignedInt, 32, 1 }
        || outputs[0]->elementCount() < 1) {
        VxcLogf("Rank needs an input and an int32 output!");
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuRank::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    outputs[0]->host<std::int32_t>()[0] = inputs[0]->dimensions();
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuRankCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuRank(backend);
}
