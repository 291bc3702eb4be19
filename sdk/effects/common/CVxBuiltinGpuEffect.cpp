#include "CVxBuiltinGpuEffect_p.h"

#include "CQelContext.h"

VxResult CVxBuiltinGpuEffect::InitRenderer()
{
    const VxResult result = CVxBaseGPUVideoEffect::InitRenderer();
    if (result < 0)
        return result;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return VxResultFailure;
    return InitGpuObjects(*context);
}
