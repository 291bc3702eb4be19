#include "CMnCpuPaddingPacked_p.h"

#include "MnLayoutScratch_p.h"

namespace {

// The packed tensor's stored order as a dense tensor: batch, channel blocks, height, width, lanes.
CMnRefPtr<CMnTensor> storedOrderView(const CMnTensor& packed)
{
    return CMnRefPtr<CMnTensor>(CMnTensor::createDevice(
        { packed.extent(0), (packed.extent(1) + 3) / 4, packed.extent(2), packed.extent(3), 4 }, packed.elementType(),
        CMnDimensionFormat::NCHW));
}

} // namespace

CMnCpuPaddingPacked::CMnCpuPaddingPacked(CMnBackend* backend, MnNet::PadValueMode mode)
    : CMnExecution(backend)
    , m_mode(mode)
    , m_dense(new CMnCpuPadding(backend, mode))
{
}

CMnErrorCode CMnCpuPaddingPacked::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnTensor& output = *outputs[0];
    std::vector<int> pads;
    if (!readPaddings(inputs, output, m_mode, pads) || output.format() != CMnDimensionFormat::NC4HW4)
        return CMnErrorCode::SizeError;
    m_converts = m_converts || pads[2] != 0 || pads[3] != 0;
    if (m_converts)
        return resizeConverted(inputs, output);
    m_inputCopy = storedOrderView(*inputs[0]);
    m_outputCopy = storedOrderView(output);
    m_denseInputs = inputs;
    m_denseInputs[0] = m_inputCopy.get();
    m_denseOutputs = { m_outputCopy.get() };
    m_inputCopy->setHost(inputs[0]->host());
    m_outputCopy->setHost(output.host());
    // The lanes are not padded.
    pads.insert(pads.end(), { 0, 0 });
    return m_dense->planPadding(m_denseInputs, *m_outputCopy, pads);
}

CMnErrorCode CMnCpuPaddingPacked::resizeConverted(const std::vector<CMnTensor*>& inputs, CMnTensor& output)
{
    m_inputCopy.reset(new CMnTensor(*inputs[0], CMnDimensionFormat::NCHW, false));
    m_outputCopy.reset(new CMnTensor(output, CMnDimensionFormat::NCHW, false));
    m_denseInputs = inputs;
    m_denseInputs[0] = m_inputCopy.get();
    m_denseOutputs = { m_outputCopy.get() };
    if (!planRunScratches(backend(), *m_inputCopy, *m_outputCopy))
        return CMnErrorCode::OutOfMemory;
    return m_dense->OnResize(m_denseInputs, m_denseOutputs);
}

CMnErrorCode CMnCpuPaddingPacked::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (!m_converts)
        return m_dense->OnExecute(m_denseInputs, m_denseOutputs);
    CMnErrorCode code = backend()->OnCopyBuffer(*inputs[0], *m_inputCopy);
    if (code == CMnErrorCode::NoError)
        code = m_dense->OnExecute(m_denseInputs, m_denseOutputs);
    if (code == CMnErrorCode::NoError)
        code = backend()->OnCopyBuffer(*m_outputCopy, *outputs[0]);
    return code;
}
