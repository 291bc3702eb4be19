#include "CMnCpuSlice.h"

#include "MnAxisJoinSplit_p.h"
#include "MnLayoutScratch_p.h"
#include "MnOpParameters_p.h"
#include "SMnCoreKernels.h"
#include "VxcLog.h"

CMnCpuSlice::CMnCpuSlice(CMnBackend* backend, int axis)
    : CMnExecution(backend)
    , m_axis(axis)
{
}

CMnErrorCode CMnCpuSlice::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    m_scratch.reset();
    const CMnTensor& input = *inputs[0];
    if (!piecesFitAxis("Slice", input, outputs, m_axis))
        return CMnErrorCode::SizeError;
    if (!isPackedLayout(input) || m_axis != 1)
        return CMnErrorCode::NoError;
    // A last piece copied by blocks would carry the channels after it in its padding lanes unless
    // it ends the input.
    bool unaligned = false;
    int channels = 0;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        channels += outputs[i]->extent(1);
        unaligned = unaligned || (i + 1 < outputs.size() && outputs[i]->extent(1) % 4 != 0);
    }
    unaligned = unaligned || (channels < input.extent(1) && outputs.back()->extent(1) % 4 != 0);
    if (!unaligned)
        return CMnErrorCode::NoError;
    std::vector<int> shape = input.shape();
    shape[0] = 1;
    m_scratch.reset(CMnTensor::createDevice(shape, { CMnElementType::Float, 32, 1 }, CMnDimensionFormat::NCHW));
    return planRunScratch(backend(), *m_scratch) ? CMnErrorCode::NoError : CMnErrorCode::OutOfMemory;
}

CMnErrorCode CMnCpuSlice::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    if (m_scratch) {
        splitUnalignedChannels(input, outputs);
        return CMnErrorCode::NoError;
    }
    const SAxisSpan whole = axisSpan(input, m_axis);
    std::int64_t offset = 0;
    for (CMnTensor* output : outputs) {
        const SAxisSpan piece = axisSpan(*output, m_axis);
        splitAxisPiece(whole, input.host(), piece, output->host(), offset);
        offset += piece.axis;
    }
    return CMnErrorCode::NoError;
}

void CMnCpuSlice::splitUnalignedChannels(const CMnTensor& input, const std::vector<CMnTensor*>& outputs) const
{
    const SMnCoreKernels& kernels = *static_cast<CMnCpuBackend*>(backend())->floatKernels();
    const std::int64_t plane = packedPlane(input);
    float* scratch = m_scratch->host<float>();
    for (int b = 0; b < input.extent(0); ++b) {
        kernels.unpackC4(scratch, input.host<float>() + b * input.stride(0), static_cast<std::size_t>(plane),
            static_cast<std::size_t>(input.extent(1)));
        const float* next = scratch;
        for (CMnTensor* output : outputs) {
            kernels.packC4(output->host<float>() + b * output->stride(0), next, static_cast<std::size_t>(plane),
                static_cast<std::size_t>(output->extent(1)));
            next += plane * output->extent(1);
        }
    }
}

CMnExecution* CMnCpuSliceCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::Slice>(op);
    if (!table || inputs.empty())
        return nullptr;
    const CMnTensor& input = *inputs[0];
    const int axis = table->axis() < 0 ? table->axis() + input.dimensions() : table->axis();
    if (axis < 0 || axis >= input.dimensions()) {
        VxcLogf("Op %s: slice axis %d is outside %d dimensions!", modelOpName(op), table->axis(), input.dimensions());
        return nullptr;
    }
    if (isPackedLayout(input) && axis == 1 && input.elementType().bytes() != 4) {
        VxcLogf("Op %s: packed channels slice in 4-byte elements only!", modelOpName(op));
        return nullptr;
    }
    return new CMnCpuSlice(backend, axis);
}
