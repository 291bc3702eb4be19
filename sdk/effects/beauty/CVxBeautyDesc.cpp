/*
 * Registers "beauty" with its descriptor and effect, and declares its parameters and the
 * sub-effects it is built from.
 */
#include "CVxBeautyDesc_p.h"

#include "CVxBeauty_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kBeautyRegistration(
    "beauty", VxCreateVideoEffectDescriptor<CVxBeautyDesc>,
    VxCreateVideoEffect<CVxBeautyDesc, CVxBeauty>);

} // namespace

CVxBeautyDesc::CVxBeautyDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxBeautyDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxBeautyDesc::HasSubEffects()
{
    return true;
}

// These are the names CVxBeauty::InitGpuObjects asks for, so the two lists have to change
// together.
void CVxBeautyDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "basic cc", "neat", "lut", "sharpen" };
}

void CVxBeautyDesc::DeclareParams()
{
    // By default smoothing runs at 0.5 and the default table at 1.0, while whitening, reddening
    // and sharpening stay off.
    DeclareFloatParam(100, 0.5, 0.0, 1.0);
    DeclareFloatParam(200, 0.0, 0.0, 1.0);
    DeclareFloatParam(300, 0.0, 0.0, 1.0);
    DeclareBooleanParam(400, 1);
    DeclareFloatParam(500, 1.0, 0.0, 1.0);
    DeclareBooleanParam(600, 0);
    DeclareStringParam(700, 2, CVxString());
    DeclareStringParam(800, 2, CVxString());
    DeclareStringParam(900, 2, CVxString());
    DeclareBooleanParam(1000, 0);
    DeclareBooleanParam(1100, 0);
}
