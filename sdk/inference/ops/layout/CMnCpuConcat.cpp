#include "CMnCpuConcat.h"

#include "MnAxisJoinSplit_p.h"
#include "MnLayoutScratch_p.h"
#include "NetModel_generated.h"
#include "SMnCoreKernels.h"
#include "VxcLog.h"

CMnCpuConcat::CMnCpuConcat(CMnBackend* backend, int axis)
    : CMnExecution(backend)
    , m_axis(axis)
{
}

CMnErrorCode CMnCpuConcat::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    m_unaligned = false;
    m_scratch.reset();
    const CMnTensor& output = *outputs[0];
    if (!piecesFitAxis("Concat", output, inputs, m_axis))
        return CMnErrorCode::SizeError;
    if (!isPackedLayout(output) || m_axis != 1)
        return CMnErrorCode::NoError;
    std::int64_t channels = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        channels += inputs[i]->extent(1);
        m_unaligned = m_unaligned || (i + 1 < inputs.size() && inputs[i]->extent(1) % 4 != 0);
    }
    if (channels != output.extent(1)) {
        VxcLogf("Concat of %lld channels into %d!", static_cast<long long>(channels), output.extent(1));
        return CMnErrorCode::SizeError;
    }
    if (!m_unaligned)
        return CMnErrorCode::NoError;
    if (output.elementType().bytes() != 4) {
        VxcLogf("Concat of channels not in blocks of 4 needs 4-byte elements, not %d!", output.elementType().bytes());
        return CMnErrorCode::NotSupported;
    }
    std::vector<int> shape = output.shape();
    shape[0] = 1;
    m_scratch.reset(CMnTensor::createDevice(shape, { CMnElementType::Float, 32, 1 }, CMnDimensionFormat::NHWC));
    return planRunScratch(backend(), *m_scratch) ? CMnErrorCode::NoError : CMnErrorCode::OutOfMemory;
}

CMnErrorCode CMnCpuConcat::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnTensor& output = *outputs[0];
    if (m_unaligned) {
        joinUnalignedChannels(inputs, output);
        return CMnErrorCode::NoError;
    }
    const SAxisSpan whole = axisSpan(output, m_axis);
    std::int64_t offset = 0;
    for (const CMnTensor* input : inputs) {
        if (input->dimensions() == 0)
            continue;
        const SAxisSpan piece = axisSpan(*input, m_axis);
        joinAxisPiece(whole, output.host(), piece, input->host(), offset);
        offset += piece.axis;
    }
    return CMnErrorCode::NoError;
}

void CMnCpuConcat::joinUnalignedChannels(const std::vector<CMnTensor*>& inputs, CMnTensor& output) const
{
    const SMnCoreKernels& kernels = *static_cast<CMnCpuBackend*>(backend())->floatKernels();
    const std::int64_t plane = packedPlane(output);
    float* scratch = m_scratch->host<float>();
    for (int b = 0; b < output.extent(0); ++b) {
        float* next = scratch;
        for (const CMnTensor* input : inputs) {
            kernels.unpackC4(next, input->host<float>() + b * input->stride(0), static_cast<std::size_t>(plane),
                static_cast<std::size_t>(input->extent(1)));
            next += plane * input->extent(1);
        }
        kernels.packC4(output.host<float>() + b * output.stride(0), scratch, static_cast<std::size_t>(plane),
            static_cast<std::size_t>(output.extent(1)));
    }
}

CMnExecution* CMnCpuConcatCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    int axis = 0;
    if (op->main_type() == MnNet::OpParameter::Axis && op->main_as_Axis())
        axis = op->main_as_Axis()->axis();
    if (axis < 0 && !inputs.empty())
        axis += inputs[0]->dimensions();
    return new CMnCpuConcat(backend, axis);
}
