/*
 * Makes "master keyer" available by name, tying this descriptor to the CVxMasterKeyer that renders
 * it, and gives each setting its id, starting value and, for the float ones, limits.
 */
#include "CVxMasterKeyerDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMasterKeyer_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMasterKeyerRegistration(
    "master keyer", VxCreateVideoEffectDescriptor<CVxMasterKeyerDesc>, VxCreateVideoEffect<CVxMasterKeyerDesc, CVxMasterKeyer>);

} // namespace

CVxMasterKeyerDesc::CVxMasterKeyerDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMasterKeyerDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxMasterKeyerDesc::DeclareParams()
{
    // The float declarations take the id, then the default, the minimum and the maximum: 800
    // starts at 90.0 and runs from 0.0 to 360.0. The ids are what the effect reads settings by, so
    // they have to stay in step with it.
    DeclareColorParam(100, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareFloatParam(200, 0.0, -1.0, 1.0);
    DeclareBooleanParam(300, 0);
    DeclareFloatParam(400, 0.25, 0.0, 1.0);
    DeclareFloatParam(500, 0.0, 0.0, 1.0);
    DeclareBooleanParam(600, 0);
    DeclareMenuParam(700, 0, 3);
    DeclareFloatParam(800, 90.0, 0.0, 360.0);
    DeclareFloatParam(900, 0.2, 0.0, 2.0);
    DeclareFloatParam(1000, 0.2, 0.0, 2.0);
    DeclareFloatParam(1100, 0.0, 0.0, 1.0);
    DeclareFloatParam(1200, 0.0, 0.0, 1.0);
    DeclareFloatParam(1300, 0.0, 0.0, 1.0);
    DeclareFloatParam(1400, 0.0, 0.0, 1.0);
}
