/*
 * Describes the copier to the framework as a GPU effect flagged to match position, aspect ratio
 * and proxy scale.
 */
#include "CVxHostGPUCopierDesc_p.h"

#include "SVxEffectInfo.h"

CVxHostGPUCopierDesc::CVxHostGPUCopierDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxHostGPUCopierDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchPosition | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

std::int32_t CVxHostGPUCopierDesc::GetMaxInputCount()
{
    // The second input is the alpha frame for UploadPair.
    return 2;
}
