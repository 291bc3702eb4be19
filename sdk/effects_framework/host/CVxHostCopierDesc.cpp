/*
 * Registers "host_copier" during static initialisation and asks for inputs matched to the output's
 * geometry; the GPU flag is left out, in contrast to CVxGPUInterlacingDesc, because the frames are
 * converted on the CPU.
 */
#include "CVxHostCopierDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxHostCopier_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kHostCopierRegistration("host_copier",
    VxCreateVideoEffectDescriptor<CVxHostCopierDesc>, VxCreateVideoEffect<CVxHostCopierDesc, CVxHostCopier>);

} // namespace

CVxHostCopierDesc::CVxHostCopierDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxHostCopierDesc::GetFlags()
{
    return VxVideoEffectMatchPosition | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}
