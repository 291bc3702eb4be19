#include "CVxWaterRipple_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxRectF.h"
#include "VxWarpTime_p.h"

namespace {

constexpr std::int32_t kHeartRiverUniformBytes = 16;
// The ripples refract the picture from beyond its edges into view.
constexpr float kGrowth = 1.36f;

} // namespace

CVxWaterRipple::CVxWaterRipple()
    : CVxSinglePassGpuEffect("WaterRippleHeartRiver.frag.zvc", kHeartRiverUniformBytes, VxResultFailure)
{
}

VxResult CVxWaterRipple::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const auto grow = [](const SVxInputGeometry& input, SVxRectF& grown) {
        const SVxRectF& r = input.displayRect;
        const float mx = (r.right - r.left) * 0.5f * (kGrowth - 1.0f);
        const float my = (r.top - r.bottom) * 0.5f * (kGrowth - 1.0f);
        VxOffsetRectF(r, -mx, mx, -my, my, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxSinglePassGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

SVxInputSampling CVxWaterRipple::InputSampling(IVxVideoFrame*, IVxEffectSettings*)
{
    return { QelFilterLinear, QelWrapClampToEdge, QelWrapClampToEdge };
}

void CVxWaterRipple::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const SVxImagePosition position = VxFramePosition(output);
    const float resolution[2] = { float(position.width), float(position.height) };
    const bool rendered = input->GetTexture() && input->GetTexture()->IsFlipped() == 1;
    writer.WriteVec2(resolution);
    writer.WriteFloat(VxWarpAnimationTime(settings));
    writer.WriteFloat(rendered ? 0.0f : 1.0f);
}
