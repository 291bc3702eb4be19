/*
 * Registers "spiral blur" during static initialisation, with one creator for the descriptor and
 * one for the effect, and declares the parameters the effect reads by number.
 */
#include "CVxSpiralBlurDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSpiralBlur_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSpiralBlurRegistration(
    "spiral blur", VxCreateVideoEffectDescriptor<CVxSpiralBlurDesc>,
    VxCreateVideoEffect<CVxSpiralBlurDesc, CVxSpiralBlur>);

} // namespace

CVxSpiralBlurDesc::CVxSpiralBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSpiralBlurDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxSpiralBlurDesc::DeclareParams()
{
    // The numbers must match those CVxSpiralBlur asks for. By default the centre is in NDC, since
    // 800 starts at 0, and the whole frame is blurred.
    DeclareFloatParam(100, 0.0, -10000.0, 10000.0);
    DeclareFloatParam(200, 0.0, -10000.0, 10000.0);
    DeclareFloatParam(300, 2000.0, 0.0, 10000.0);
    DeclareFloatParam(400, 10.0, -3600000.0, 3600000.0);
    DeclareFloatParam(500, 0.0, -3600000.0, 3600000.0);
    DeclareBooleanParam(600, 1);
    DeclareBooleanParam(700, 0);
    DeclareMenuParam(800, 0, 2);
}
