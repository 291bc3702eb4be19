/*
 * Registers the descriptor of "gpu_compositor" during static initialisation, with no effect
 * creator beside it.
 */
#include "CVxGpuCompositorDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kRegistration(
    "gpu_compositor", VxCreateVideoEffectDescriptor<CVxGpuCompositorDesc>, nullptr);

} // namespace

CVxGpuCompositorDesc::CVxGpuCompositorDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGpuCompositorDesc::GetFlags()
{
    // None of the position, aspect ratio or proxy scale matching flags is set for its up to 128
    // inputs.
    return VxVideoEffectGpu;
}

std::int32_t CVxGpuCompositorDesc::GetMaxInputCount()
{
    return 128;
}

void CVxGpuCompositorDesc::DeclareParams()
{
    DeclareIntArrayParam(-100);
    DeclareFloatArrayParam(-200);
}
