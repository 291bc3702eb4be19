/*
 * Registers the "cartoon" effect during static initialisation, pairing the descriptor with
 * CVxCartoon, and describes its flags, sub-effects and three parameters.
 */
#include "CVxCartoonDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxCartoon_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kCartoonRegistration(
    "cartoon", VxCreateVideoEffectDescriptor<CVxCartoonDesc>,
    VxCreateVideoEffect<CVxCartoonDesc, CVxCartoon>);

} // namespace

CVxCartoonDesc::CVxCartoonDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxCartoonDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxCartoonDesc::HasSubEffects()
{
    return true;
}

// The assignment replaces whatever the vector held, and the list must stay non-empty while
// HasSubEffects returns true.
void CVxCartoonDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "lut", "tangent field" };
}

void CVxCartoonDesc::DeclareParams()
{
    DeclareBooleanParam(100, 0);
    DeclareBooleanParam(200, 0);
    DeclareStringParam(300, 2, ":/videoeffect/assets/cartoon.zvlut");
}
