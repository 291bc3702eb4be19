/*
 * Maps wrap names to sampler constants and reduces a wrap to what the device supports. The two
 * functions are independent, so a wrap from VxWrapByName still has to pass through
 * VxSupportedWrap.
 */
#include "VxWarpWrap_p.h"

#include "CQelContext.h"
#include "CQelSampler.h"

std::int32_t VxWrapByName(const CVxString& name, std::int32_t otherwise)
{
    if (name.compare(CVxLatin1String("clamp"), Vx::IgnoreCase) == 0)
        return QelWrapClampToEdge;
    if (name.compare(CVxLatin1String("repeat"), Vx::IgnoreCase) == 0)
        return QelWrapRepeat;
    if (name.compare(CVxLatin1String("mirror"), Vx::IgnoreCase) == 0)
        return QelWrapMirroredRepeat;
    return otherwise;
}

std::int32_t VxSupportedWrap(std::int32_t wrap)
{
    const CQelContext* context = CQelContext::GetCurrent();
    // Without a current context the support is unknown, and the wrap falls back to clamping.
    if (wrap == QelWrapClampToEdge || !context || !context->IsFeatureSupported(QelFeatureFullNonPowerOfTwo))
        return QelWrapClampToEdge;
    return wrap;
}
