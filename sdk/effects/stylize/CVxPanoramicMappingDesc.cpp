/*
 * Registers "panoramic mapping" during static initialization, pairing the creator of this
 * descriptor with the creator of the effect it describes. The descriptor only answers questions
 * about the effect, namely its flags, input counts and parameters; the drawing is left to
 * CVxPanoramicMapping.
 */
#include "CVxPanoramicMappingDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxPanoramicMapping_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kPanoramicMappingRegistration(
    "panoramic mapping", VxCreateVideoEffectDescriptor<CVxPanoramicMappingDesc>,
    VxCreateVideoEffect<CVxPanoramicMappingDesc, CVxPanoramicMapping>);

} // namespace

CVxPanoramicMappingDesc::CVxPanoramicMappingDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxPanoramicMappingDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

std::int32_t CVxPanoramicMappingDesc::GetMinInputCount()
{
    // Equal minimum and maximum make both the panorama and the flat picture mandatory.
    return 2;
}

std::int32_t CVxPanoramicMappingDesc::GetMaxInputCount()
{
    return 2;
}

void CVxPanoramicMappingDesc::DeclareParams()
{
    // After the id come the default, the lower and the upper bound: id 500 starts at 90 and runs
    // from 0 to 180.
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
    DeclareFloatParam(200, 0.0, 0.0, 1.0);
    DeclareFloatParam(300, 1.0, 0.0, 1.0);
    DeclareFloatParam(400, 1.0, 0.0, 1.0);
    DeclareFloatParam(500, 90.0, 0.0, 180.0);
    DeclareFloatParam(600, 180.0, -180.0, 180.0);
    DeclareFloatParam(700, 30.0, 0.0, 179.0);
    DeclareFloatParam(800, 30.0, 0.0, 3600000.0);
    DeclareFloatParam(900, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1000, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1100, 0.0, -3600000.0, 3600000.0);
}
