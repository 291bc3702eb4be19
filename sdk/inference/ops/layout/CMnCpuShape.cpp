#include "CMnCpuShape.h"

#include "CMnTensor.h"
#include "VxcLog.h"

namespace {

std::vector<int> reportedExtents(const CMnTensor& input, const CMnTensor& output)
{
    std::vector<int> extents = input.shape();
    if (input.format() == CMnDimensionFormat::NC4HW4 && output.format() == CMnDimensionFormat::NHWC
        && extents.size() == 4)
        extents = { extents[0], extents[2], extents[3], extents[1] };
    return extents;
}

} // namespace

CMnErrorCode CMnCpuShape::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& output = *outputs[0];
    const std::size_t count = reportedExtents(*inputs[0], output).size();
    if (output.elementType() != CMnElementType { CMnElementType::SignedInt, 32, 1 }
        || output.elementCount() < static_cast<std::int64_t>(count)) {
        VxcLogf("Shape output cannot hold %d int32 values!", static_cast<int>(count));
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuShape::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const std::vector<int> extents = reportedExtents(*inputs[0], *outputs[0]);
    std::copy(extents.begin(), extents.end(), outputs[0]->host<std::int32_t>());
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuShapeCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuShape(backend);
}
