/*
 * Gathers whole rows by index with one memcpy per index. OnResize checks types and the output's
 * capacity, which OnExecute does not repeat; index values are checked only while copying.
 */
#include "CMnCpuGather.h"

#include "CMnTensor.h"
#include "MnGatherChecks_p.h"
#include "VxcLog.h"

#include <cstring>

namespace {

// Elements from one row to the next; OnResize refuses params without dimensions before asking.
std::int64_t gatherRow(const CMnTensor& params)
{
    return params.dimensions() > 0 ? params.stride(0) : 1;
}

} // namespace

CMnErrorCode CMnCpuGather::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.size() < 2 || outputs.empty() || inputs[0]->dimensions() == 0) {
        VxcLogf("Gather needs params of at least one dimension, indices and an output!");
        return CMnErrorCode::SizeError;
    }
    return gatherTensorsFit(*inputs[0], *inputs[1], *outputs[0], inputs[1]->elementCount(), gatherRow(*inputs[0]))
        ? CMnErrorCode::NoError
        : CMnErrorCode::SizeError;
}

CMnErrorCode CMnCpuGather::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& params = *inputs[0];
    const std::int32_t* indices = inputs[1]->host<std::int32_t>();
    const std::int64_t count = inputs[1]->elementCount();
    // For 5x3 float params a row is 12 bytes, so index 4 is read from byte 48.
    const auto rowBytes = static_cast<std::size_t>(gatherRow(params) * params.elementType().bytes());
    for (std::int64_t j = 0; j < count; ++j) {
        const std::int32_t index = indices[j];
        // This must precede the copy, which would otherwise read outside the params. A repeated
        // index simply copies its row again.
        if (index < 0 || index >= params.extent(0))
            return CMnErrorCode::InputDataError;
        std::memcpy(outputs[0]->host() + j * rowBytes, params.host() + index * rowBytes, rowBytes);
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuGatherCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuGather(backend);
}
