#include "CVxScaleWipe_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"

#include <cmath>

namespace {

// The block is 36 bytes of members; std140 rounds the block to 48.
constexpr std::int32_t kScaleWipeUniformBytes = 48;

} // namespace

CVxScaleWipe::CVxScaleWipe()
    : CVxSinglePassGpuEffect("ScaleWipe.frag.zvc", kScaleWipeUniformBytes, VxResultFailure)
{
}

bool CVxScaleWipe::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    if (float(settings->GetFloatParam(100)) > 0.001f)
        return false;
    *passIndex = 0;
    return true;
}

void CVxScaleWipe::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const float stretch = float(settings->GetFloatParam(100));
    const float angle = float(settings->GetFloatParam(400));
    const bool timeline = settings->GetMenuParam(500) == 1;
    float cx = float(settings->GetFloatParam(200));
    float cy = float(settings->GetFloatParam(300));
    SVxImagePosition position {};
    input->GetImagePosition(&position);
    SVxRational proxy { 1, 1 };
    output->GetProxyScale(&proxy);
    const float width = float(position.width);
    const float height = float(position.height);
    if (timeline) {
        // Full-resolution pixels from the frame's centre, y up.
        cx /= width * float(proxy.den) / float(proxy.num) * 0.5f;
        cy /= height * float(proxy.den) / float(proxy.num) * 0.5f;
    }
    const float centre[2] = { (cx + 1) * 0.5f, (cy + 1) * 0.5f };

    float g = std::fmod(angle + 360.0f, 360.0f);
    if ((g > 90 && g < 180) || (g > 270 && g < 360))
        g = std::fmod(g + 180.0f, 360.0f);
    const bool horizontal = g == 0 || g == 180;
    const bool vertical = g == 90 || g == 270;
    const bool mirrored = g == 180 || g == 270;
    writer.WriteFloat(mirrored ? -stretch : stretch);
    writer.WriteFloat(-g / 180.0f * 3.1415927f);
    writer.WriteVec2(centre);
    writer.WriteFloat(width / height);
    writer.WriteFloat(g >= 180 && g < 360 ? -1.0f : 1.0f);
    writer.WriteFloat(horizontal ? 1.0f : 0.0f);
    writer.WriteFloat(vertical ? 1.0f : 0.0f);
    // The shader works in the picture's coordinates and turns them into an upload's rows itself.
    writer.WriteFloat(input->GetTexture() && input->GetTexture()->IsFlipped() == 1 ? 0.0f : 1.0f);
}
