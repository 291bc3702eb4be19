#include "CMnCpuResize.h"

#include "MnOpParameters_p.h"
#include "VxcLog.h"

CMnCpuResize::CMnCpuResize(CMnBackend* backend, float xScale, float yScale)
    : CMnCpuResizeCommon(backend)
    , m_xScale(xScale)
    , m_yScale(yScale)
{
}

CMnErrorCode CMnCpuResize::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (!planesFit(inputs, outputs))
        return CMnErrorCode::NoExecution;
    // The shape rule has already sized the output from these scales; a zero or NaN one would give
    // infinite coordinates here.
    if (!(m_xScale > 0) || !(m_yScale > 0)) {
        VxcLogf("Resize scales %g and %g must be positive!", static_cast<double>(m_xScale), static_cast<double>(m_yScale));
        return CMnErrorCode::InvalidValue;
    }
    const float xStep = 1 / m_xScale;
    const float yStep = 1 / m_yScale;
    return planBilinear(*inputs[0], *outputs[0], [xStep](int i) { return static_cast<float>(i) * xStep; },
        [yStep](int i) { return static_cast<float>(i) * yStep; });
}

CMnErrorCode CMnCpuResize::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    bilinearC4(*inputs[0], *outputs[0]);
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuResizeCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::Resize>(op);
    if (!table)
        return nullptr;
    return new CMnCpuResize(backend, table->xScale(), table->yScale());
}
