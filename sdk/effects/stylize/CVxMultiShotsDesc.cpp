/*
 * Registers "multi shots" and declares its two tile counts, across as 100 and down as 200, which
 * CVxMultiShots reads by the same numbers.
 */
#include "CVxMultiShotsDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMultiShots_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMultiShotsRegistration(
    "multi shots", VxCreateVideoEffectDescriptor<CVxMultiShotsDesc>,
    VxCreateVideoEffect<CVxMultiShotsDesc, CVxMultiShots>);

} // namespace

CVxMultiShotsDesc::CVxMultiShotsDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMultiShotsDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectNoResourceManager;
}

void CVxMultiShotsDesc::DeclareParams()
{
    // One by one, the default, gives a crop of the whole picture.
    DeclareIntParam(100, 1, 1, 3);
    DeclareIntParam(200, 1, 1, 3);
}
