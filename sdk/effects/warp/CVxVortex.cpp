#include "CVxVortex_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxRectF.h"

namespace {

constexpr std::int32_t kVortexUniformBytes = 8;

} // namespace

CVxVortex::CVxVortex()
    : CVxSinglePassGpuEffect("Vortex.frag.zvc", kVortexUniformBytes, VxResultFailure)
{
}

bool CVxVortex::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return float(settings->GetFloatParam(100)) <= 0.001f;
}

VxResult CVxVortex::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const float radius = float(settings->GetFloatParam(100));
    const auto grow = [radius](const SVxInputGeometry& input, SVxRectF& grown) {
        if (radius < 0.5f)
            return false;
        // A radius r reaches (r - 0.5) of the frame beyond each edge, in full-resolution pixels.
        const float reach = radius - 0.5f;
        const float proxyInverse = float(input.proxyScale.den) / float(input.proxyScale.num);
        const float mx = float(input.imagePosition.width) * proxyInverse * reach;
        const float my = float(input.imagePosition.height) * proxyInverse * reach;
        VxOffsetRectF(input.displayRect, -mx, mx, -my, my, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxSinglePassGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

void CVxVortex::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame*, IVxEffectSettings* settings)
{
    const float radius = float(settings->GetFloatParam(100));
    const float angle = float(settings->GetFloatParam(200));
    // An upload's rows run the other way, so the same turn on screen is the opposite turn in it.
    const bool uploaded = !input->GetTexture() || input->GetTexture()->IsFlipped() != 1;
    writer.WriteFloat(radius);
    writer.WriteFloat(uploaded ? -angle : angle);
}
