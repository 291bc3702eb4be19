#include "CVxPixelGapFill_p.h"

#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "VxUndrawnOutput_p.h"

namespace {

constexpr std::int32_t kPixelGapFillUniformBytes = 8;

} // namespace

CVxPixelGapFill::CVxPixelGapFill()
    : CVxSinglePassGpuEffect("PixelGapFill.frag.zvc", kPixelGapFillUniformBytes, VxResultFailure)
{
}

VxResult CVxPixelGapFill::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
{
    if (!VxHasDrawPrograms(resourceManager())) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return CVxSinglePassGpuEffect::RenderEffect(inputs, count, output, settings, context, renderFlags);
}

void CVxPixelGapFill::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings*)
{
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    const bool bottomUp = input->GetTexture()->IsFlipped() == 1;
    writer.WriteFloat(bottomUp ? -float(position.height) : float(position.height));
    writer.WriteFloat(float(position.width));
}
