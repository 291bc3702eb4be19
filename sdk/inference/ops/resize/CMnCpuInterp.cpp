#include "CMnCpuInterp.h"

#include "MnOpParameters_p.h"

namespace {

float interpScale(int in, int out, bool alignCorners)
{
    if (alignCorners)
        return out == 1 ? 0.0F : static_cast<float>(in - 1) / static_cast<float>(out - 1);
    return static_cast<float>(in) / static_cast<float>(out);
}

} // namespace

CMnCpuInterp::CMnCpuInterp(CMnBackend* backend, int resizeType, bool alignCorners, bool halfPixelCenters)
    : CMnCpuResizeCommon(backend)
    , m_resizeType(resizeType)
    , m_alignCorners(alignCorners)
    , m_halfPixelCenters(halfPixelCenters)
{
}

CMnErrorCode CMnCpuInterp::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (!planesFit(inputs, outputs))
        return CMnErrorCode::NoExecution;
    const CMnTensor& input = *inputs[0];
    const CMnTensor& output = *outputs[0];
    m_heightScale = interpScale(input.extent(2), output.extent(2), m_alignCorners);
    m_widthScale = interpScale(input.extent(3), output.extent(3), m_alignCorners);
    const auto rule = [this](float scale) -> CoordinateRule {
        if (m_halfPixelCenters)
            return [scale](int i) { return static_cast<float>((i + 0.5) * scale - 0.5); };
        return [scale](int i) { return static_cast<float>(i) * scale; };
    };
    return planBilinear(input, output, rule(m_widthScale), rule(m_heightScale));
}

CMnErrorCode CMnCpuInterp::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    switch (m_resizeType) {
    case 1:
        nearestC4(*inputs[0], *outputs[0], m_widthScale, m_heightScale);
        return CMnErrorCode::NoError;
    case 2:
        bilinearC4(*inputs[0], *outputs[0]);
        return CMnErrorCode::NoError;
    case 3:
        cubicC4(*inputs[0], *outputs[0]);
        return CMnErrorCode::NoError;
    default:
        return CMnErrorCode::NotSupported;
    }
}

CMnExecution* CMnCpuInterpCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::Interp>(op);
    if (!table)
        return nullptr;
    return new CMnCpuInterp(backend, table->resizeType(), table->alignCorners(), table->halfPixelCenters());
}
