#include "CVxMosaicEffect_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"

#include <cmath>

namespace {

constexpr std::int32_t kMosaicUniformBytes = 16;

} // namespace

// Without a pipeline or the host's draw programs the input shows and the frame fails.
CVxMosaicEffect::CVxMosaicEffect()
    : CVxSinglePassGpuEffect("Mosaic.frag.zvc", kMosaicUniformBytes, VxResultFailure)
{
}

bool CVxMosaicEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return std::fabs(float(settings->GetFloatParam(100))) <= 0.00001f;
}

void CVxMosaicEffect::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    const float size = float(settings->GetFloatParam(100));
    // Cells as high as they are wide, in pixels.
    const float unitSize[2] = { size, position.height > 0 ? size * float(position.width) / float(position.height) : size };
    const bool uploaded = !input->GetTexture() || input->GetTexture()->IsFlipped() != 1;
    writer.WriteVec2(unitSize);
    writer.WriteFloat(settings->GetBooleanParam(200) ? 1.0f : 0.0f);
    writer.WriteFloat(uploaded ? 1.0f : 0.0f);
}
