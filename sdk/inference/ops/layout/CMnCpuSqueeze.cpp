#include "CMnCpuSqueeze.h"

#include "CMnTensor.h"
#include "VxcLog.h"

#include <cstring>

CMnErrorCode CMnCpuSqueeze::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs[0]->size() < outputs[0]->size()) {
        VxcLogf("Squeeze input of %lld bytes cannot fill %lld!", static_cast<long long>(inputs[0]->size()),
            static_cast<long long>(outputs[0]->size()));
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuSqueeze::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    std::memcpy(outputs[0]->host(), inputs[0]->host(), static_cast<std::size_t>(outputs[0]->size()));
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuSqueezeCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuSqueeze(backend);
}
