/*
 * Supplies the format lists, the choice of output format and the renderer check that GPU effects
 * share, without creating GPU objects.
 */
#include "CVxBaseGPUVideoEffect.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"

void CVxBaseGPUVideoEffect::GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>* out)
{
    out->push_back(VxPixelFormatTextureRGBA8);
    out->push_back(VxPixelFormatTextureRGBA16F);
}

std::int32_t CVxBaseGPUVideoEffect::GetOutputPixelFormat(
    IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings*, std::int32_t)
{
    // Inputs of RGBA8, null and RGBA16F give RGBA16F; a null array, no inputs or only null entries
    // give RGBA8.
    for (std::uint32_t i = 0; inputs && i < count; ++i) {
        if (inputs[i] && inputs[i]->GetPixelFormat() == VxPixelFormatTextureRGBA16F)
            return VxPixelFormatTextureRGBA16F;
    }
    return VxPixelFormatTextureRGBA8;
}

VxResult CVxBaseGPUVideoEffect::InitRenderer()
{
    // Only looks for a context and never creates one, so the caller must have made it current.
    if (CQelContext::GetCurrent())
        return VxResultSuccess;
    CVxMessageLogger().error("QELA context is not available! video effect=%s", name().constData());
    return VxResultNoGpuContext;
}
