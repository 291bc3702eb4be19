#include "CVxPixelGapFill_p.h"

#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"

namespace {

constexpr std::int32_t kPixelGapFillUniformBytes = 8;

} // namespace

// Without a pipeline or the host's draw programs the input shows and the frame fails.
CVxPixelGapFill::CVxPixelGapFill()
    : CVxSinglePassGpuEffect("PixelGapFill.frag.zvc", kPixelGapFillUniformBytes, VxResultFailure)
{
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
