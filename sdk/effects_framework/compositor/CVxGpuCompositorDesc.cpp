/*
 * Marks the effect as a GPU effect, caps its inputs at 128 and declares the two per-input arrays,
 * integer modes and float opacities.
 */
#include "CVxGpuCompositorDesc_p.h"

#include "SVxEffectInfo.h"

CVxGpuCompositorDesc::CVxGpuCompositorDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGpuCompositorDesc::GetFlags()
{
    return VxVideoEffectGpu;
}

std::int32_t CVxGpuCompositorDesc::GetMaxInputCount()
{
    return kVxCompositorMaxInputs;
}

void CVxGpuCompositorDesc::DeclareParams()
{
    DeclareIntArrayParam(kVxCompositorModesParam);
    DeclareFloatArrayParam(kVxCompositorOpacitiesParam);
}
