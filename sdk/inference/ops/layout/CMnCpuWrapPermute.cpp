#include "CMnCpuWrapPermute.h"

#include "MnLayoutScratch_p.h"

CMnCpuWrapPermute::CMnCpuWrapPermute(CMnBackend* backend, const std::vector<int>& perm)
    : CMnExecution(backend)
    , m_perm(CMnTensor::create({ static_cast<int>(perm.size()) }, { CMnElementType::SignedInt, 32, 1 }, nullptr,
          CMnDimensionFormat::NCHW))
    , m_transpose(new CMnCpuTranspose(backend))
{
    if (!m_perm || !m_perm->host()) {
        setInvalid();
        return;
    }
    std::copy(perm.begin(), perm.end(), m_perm->host<std::int32_t>());
}

CMnErrorCode CMnCpuWrapPermute::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    m_inputCopy.reset();
    m_outputCopy.reset();
    m_innerInputs = { &input, m_perm.get() };
    m_innerOutputs = { &output };
    if (input.format() == CMnDimensionFormat::NC4HW4) {
        m_inputCopy.reset(new CMnTensor(input, CMnDimensionFormat::NCHW, false));
        m_outputCopy.reset(new CMnTensor(output, CMnDimensionFormat::NCHW, false));
        if (!planRunScratches(backend(), *m_inputCopy, *m_outputCopy))
            return CMnErrorCode::OutOfMemory;
        m_innerInputs[0] = m_inputCopy.get();
        m_innerOutputs[0] = m_outputCopy.get();
    }
    return m_transpose->OnResize(m_innerInputs, m_innerOutputs);
}

CMnErrorCode CMnCpuWrapPermute::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (m_inputCopy) {
        const CMnErrorCode code = backend()->OnCopyBuffer(*inputs[0], *m_inputCopy);
        if (code != CMnErrorCode::NoError)
            return code;
    }
    const CMnErrorCode code = m_transpose->OnExecute(m_innerInputs, m_innerOutputs);
    if (code != CMnErrorCode::NoError || !m_outputCopy)
        return code;
    return backend()->OnCopyBuffer(*m_outputCopy, *outputs[0]);
}
