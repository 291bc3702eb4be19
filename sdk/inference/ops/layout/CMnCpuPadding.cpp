#include "CMnCpuPadding_p.h"

#include "CMnCpuPaddingPacked_p.h"
#include "MnElementSize_p.h"
#include "VxcLog.h"

CMnCpuPadding::CMnCpuPadding(CMnBackend* backend, MnNet::PadValueMode mode)
    : CMnExecution(backend)
    , m_mode(mode)
{
}

CMnErrorCode CMnCpuPadding::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    std::vector<int> pads;
    if (!readPaddings(inputs, *outputs[0], m_mode, pads))
        return CMnErrorCode::SizeError;
    return planPadding(inputs, *outputs[0], pads);
}

CMnErrorCode CMnCpuPadding::planPadding(
    const std::vector<CMnTensor*>& inputs, const CMnTensor& output, const std::vector<int>& pads)
{
    const CMnTensor& input = *inputs[0];
    if (output.elementType() != input.elementType() || !withElementOfSize(input.elementType().bytes(), [](auto) {})) {
        VxcLogf("Padding moves elements of 1, 2 or 4 bytes, not %d!", input.elementType().bytes());
        return CMnErrorCode::NotSupported;
    }
    if (m_mode == MnNet::PadValueMode::CONSTANT) {
        const CMnErrorCode code = checkPadFill(inputs, output);
        if (code != CMnErrorCode::NoError)
            return code;
    }
    m_plan = padPlan(input, pads, m_mode);
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuPadding::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (m_mode == MnNet::PadValueMode::CONSTANT)
        fillPadded(inputs, *outputs[0]);
    copyPadded(*inputs[0], *outputs[0], m_plan);
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuPaddingCreator::OnCreate(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    MnNet::PadValueMode mode = MnNet::PadValueMode::CONSTANT;
    if (op->main_type() == MnNet::OpParameter::PadParam && op->main_as_PadParam())
        mode = op->main_as_PadParam()->mode();
    if (mode != MnNet::PadValueMode::REFLECT && mode != MnNet::PadValueMode::SYMMETRIC)
        mode = MnNet::PadValueMode::CONSTANT;
    if (inputs.empty() || inputs[0]->format() != CMnDimensionFormat::NC4HW4)
        return new CMnCpuPadding(backend, mode);
    if (inputs[0]->dimensions() != 4) {
        VxcLogf("Currently padding only support 4 dimension for NC4HW4");
        return nullptr;
    }
    if (inputs[0]->elementType().bytes() != 4) {
        VxcLogf("Currently padding NC4HW4 only support 32 bit padding");
        return nullptr;
    }
    return new CMnCpuPaddingPacked(backend, mode);
}
