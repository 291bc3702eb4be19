/*
 * Describes "gpu_interlacing" as a GPU effect with exactly two inputs matched to the output's
 * geometry, the same count that CVxGPUInterlacing::RenderEffect insists on.
 */
#include "CVxGPUInterlacingDesc_p.h"

#include "SVxEffectInfo.h"

CVxGPUInterlacingDesc::CVxGPUInterlacingDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGPUInterlacingDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchPosition | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

std::int32_t CVxGPUInterlacingDesc::GetMinInputCount()
{
    return 2;
}

std::int32_t CVxGPUInterlacingDesc::GetMaxInputCount()
{
    return 2;
}
