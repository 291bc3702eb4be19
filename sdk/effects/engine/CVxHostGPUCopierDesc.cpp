/*
 * Registers the descriptor of "host_gpu_copier" during static initialisation, with no effect
 * creator beside it.
 */
#include "CVxHostGPUCopierDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kRegistration(
    "host_gpu_copier", VxCreateVideoEffectDescriptor<CVxHostGPUCopierDesc>, nullptr);

} // namespace

CVxHostGPUCopierDesc::CVxHostGPUCopierDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxHostGPUCopierDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchPosition | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

// Only the upper limit is set here, unlike "gpu_interlacing", which also demands a minimum of two.
std::int32_t CVxHostGPUCopierDesc::GetMaxInputCount()
{
    return 2;
}
