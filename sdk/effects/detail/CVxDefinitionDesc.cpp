/*
 * Registers "definition" under its name and describes it to the host: common GPU flags, two
 * amounts and one dependency.
 */
#include "CVxDefinitionDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxDefinition_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

// Constructed at static initialisation; one creator makes the descriptor alone, the other pairs it
// with CVxDefinition.
const CVxBuiltinVideoEffectRegistration kDefinitionRegistration(
    "definition", VxCreateVideoEffectDescriptor<CVxDefinitionDesc>,
    VxCreateVideoEffect<CVxDefinitionDesc, CVxDefinition>);

} // namespace

CVxDefinitionDesc::CVxDefinitionDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxDefinitionDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

// Has to agree with GetSubEffectNames, which lists the filter.
bool CVxDefinitionDesc::HasSubEffects()
{
    return true;
}

void CVxDefinitionDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "bilateral filter" };
}

void CVxDefinitionDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.5, 0.0, 1.0);
    DeclareFloatParam(110, 0.5, 0.0, 1.0);
}
