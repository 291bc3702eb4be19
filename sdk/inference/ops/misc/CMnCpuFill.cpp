#include "CMnCpuFill.h"

#include "CMnTensor.h"
#include "VxcLog.h"

#include <cstring>

CMnErrorCode CMnCpuFill::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.size() < 2 || outputs.empty() || outputs[0]->elementType().bytes() < 1
        || inputs[1]->size() < outputs[0]->elementType().bytes()) {
        VxcLogf("Fill needs a value of the output's element size!");
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuFill::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const auto bytes = static_cast<std::size_t>(outputs[0]->elementType().bytes());
    const std::int64_t count = outputs[0]->size() / static_cast<std::int64_t>(bytes);
    std::uint8_t* destination = outputs[0]->host();
    for (std::int64_t i = 0; i < count; ++i)
        std::memcpy(destination + i * static_cast<std::int64_t>(bytes), inputs[1]->host(), bytes);
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuFillCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuFill(backend);
}
